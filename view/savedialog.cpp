/*
 * Sends a request for a save name to the installed function or, while none is set, to Qt's file
 * dialog.
 */
#include "view/savedialog.h"

#include <QFileDialog>

namespace orvix {

namespace {

// Built on first use, so it exists however early an answer is installed.
SaveNameAnswer &installedAnswer()
{
    static SaveNameAnswer answer;
    return answer;
}

}  // namespace

QString askSaveFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    const SaveNameAnswer &answer = installedAnswer();
    if (answer)
        return answer(parent, caption, folder, filter);
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

void installSaveNameAnswer(SaveNameAnswer answer)
{
    installedAnswer() = std::move(answer);
}

}  // namespace orvix
