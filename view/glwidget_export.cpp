// Raster and vector export of the view, and printing.
#include "view/glwidget.h"

// unfinished
void GLWidget::save2pic() {}

// unfinished
void GLWidget::printGLpreview() {}

// unfinished
void GLWidget::printGLprint(QPrinter *printer)
{
    Q_UNUSED(printer)
}
