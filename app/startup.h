#pragma once
// The steps of start-up that come before the main window exists.

class QTranslator;

// "Config"/"language" of "~/.Orvix/config.ini": 1 (Russian) when the file or
// the key is missing or the value is not a number.
int readStartLanguage();

// Language 1 installs Qt's and the program's Russian translations (each
// installed even when it failed to load, which leaves English texts);
// any other value installs nothing.
void installTranslations(int language, QTranslator &qtTranslator, QTranslator &appTranslator);
