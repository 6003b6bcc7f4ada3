#pragma once
// Every modal question the program asks goes through one replaceable object,
// so tests can answer instead of a person and never block on a dialog.

#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

class Prompts
{
public:
    virtual ~Prompts();

    // A modal message box without parent holding text.
    virtual void message(const QString &text);
    // Yes/No question, Yes being the default button; true for Yes.
    virtual bool question(QWidget *parent, const QString &title, const QString &text);
    // Colour dialog; an invalid colour when cancelled.
    virtual QColor color(const QColor &initial, QWidget *parent);
    // Open-file dialog allowing several files; empty when cancelled.
    virtual QStringList openFileNames(QWidget *parent, const QString &caption, const QString &folder,
                                      const QString &filter);

    // The object in use (the real dialogs unless a test installed another).
    static Prompts &current();
    // Installs p (not owned) in place of the real dialogs; null restores them.
    static void install(Prompts *p);
};
