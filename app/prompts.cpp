/*
 * Hands out the object that asks the user: an installed replacement if there is one, else a
 * default that opens Qt's modal dialogs.
 */
#include "app/prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {
// Not owned, so install null before destroying the object, or current() returns a dangling
// reference.
Prompts *installed = nullptr;
}

Prompts::~Prompts() = default;

void Prompts::message(const QString &text)
{
    QMessageBox box;
    box.setText(text);
    box.exec();
}

bool Prompts::question(QWidget *parent, const QString &title, const QString &text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

QColor Prompts::color(const QColor &initial, QWidget *parent)
{
    return QColorDialog::getColor(initial, parent);
}

QStringList Prompts::openFileNames(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
}

Prompts &Prompts::current()
{
    // Built on the first call and kept, so install(nullptr) always has something to fall back to.
    static Prompts real;
    return installed ? *installed : real;
}

void Prompts::install(Prompts *p)
{
    installed = p;
}
