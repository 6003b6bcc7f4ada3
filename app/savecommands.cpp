// The "Save As" commands of the main window.
#include "app/orvix.h"

#include <QStatusBar>

#include "app/prompts.h"
#include "formats/loadentry.h"
#include "view/glwidget.h"
#include "view/savedialog.h"

// The wait cursor belongs to GLWidget::saveModel, which also restores it:
// the slots restore nothing, or an outer cursor would be popped as well.
void Orvix::saveAsMESH()
{
    saveAs(QStringLiteral("MESH(*.mesh)"), false);
}

void Orvix::saveAsOFF()
{
    saveAs(QStringLiteral("OFF(*.off)"), false);
}

void Orvix::saveAsVTK()
{
    saveAs(QStringLiteral("VTK(*.vtk)"), false);
}

void Orvix::saveAsOBJ()
{
    saveAs(QStringLiteral("OBJ(*.obj)"), false);
}

void Orvix::saveAsPLY()
{
    saveAs(QStringLiteral("PLY(*.ply)"), false);
}

void Orvix::saveAsDAT()
{
    saveAs(QStringLiteral("DAT(*.dat)"), false);
}

void Orvix::saveAsStarCD()
{
    saveAs(QStringLiteral("StarCD(*.vrt)"), false);
}

void Orvix::saveAsBinarySTL()
{
    saveAs(QStringLiteral("STL(*.stl)"), true);
}

void Orvix::saveAsTextSTL()
{
    saveAs(QStringLiteral("STL(*.stl)"), false);
}

void Orvix::saveAs(QString filter, bool binary)
{
    ui.statusbar->showMessage(tr("Saving file"));
    const QString name = orvix::askSaveFileName(this, tr("Save file As..."), lastFolder, filter);
    int code = 0;
    if (!name.isEmpty() && ui.glWidget)
        code = ui.glWidget->saveModel(name, filter, binary);
    ui.statusbar->clearMessage();
    if (code != 0)
        Prompts::current().message(name + QStringLiteral(": ") + tr(orvix::formats::errorText(code)));
}

void Orvix::saveAs(QString filter)
{
    saveAs(filter, false);
}
