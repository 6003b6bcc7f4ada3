// The "Save As" commands of the main window.
#include "app/orvix.h"

// unfinished
void Orvix::saveAsMESH() {}
// unfinished
void Orvix::saveAsOFF() {}
// unfinished
void Orvix::saveAsVTK() {}
// unfinished
void Orvix::saveAsOBJ() {}
// unfinished
void Orvix::saveAsPLY() {}
// unfinished
void Orvix::saveAsDAT() {}
// unfinished
void Orvix::saveAsStarCD() {}
// unfinished
void Orvix::saveAsBinarySTL() {}
// unfinished
void Orvix::saveAsTextSTL() {}
// unfinished
void Orvix::saveAs(QString filter, bool binary)
{
    Q_UNUSED(filter)
    Q_UNUSED(binary)
}
// unfinished
void Orvix::saveAs(QString filter)
{
    Q_UNUSED(filter)
}
