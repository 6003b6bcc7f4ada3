#pragma once
// The save-file dialog shared by the image export and the model save
// commands.  Tests put an answer in its place so no dialog ever blocks them.

#include <QString>

#include <functional>

class QWidget;

namespace orvix {

using SaveNameAnswer =
    std::function<QString(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)>;

// QFileDialog::getSaveFileName, or the installed answer; empty when cancelled.
QString askSaveFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);

// Replaces the dialog by `answer`; an empty function brings the dialog back.
void installSaveNameAnswer(SaveNameAnswer answer);

}  // namespace orvix
