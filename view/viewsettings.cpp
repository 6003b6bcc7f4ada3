/*
 * Reading leaves the settings object unchanged, and writing stores nothing.
 */
#include "view/viewsettings.h"

// unfinished
void ViewSettings::read(QSettings *) {}
void ViewSettings::write(QSettings *) const {}
