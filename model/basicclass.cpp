#include "model/basicclass.h"

// unfinished
BasicClass::BasicClass() { initMembers(); zoneColor[0] = zoneColor[1] = zoneColor[2] = -1; displayListBase = 0; }
BasicClass::~BasicClass() {}
int BasicClass::initMembers() { return 0; }
void BasicClass::freeMembers() {}
int BasicClass::computeSize() { return 0; }
void BasicClass::copyHeaderTo(BasicClass *) const {}
void BasicClass::copyTo(BasicClass *) const {}
void BasicClass::buildDisplayLists(int, const double *, int, bool) {}
void BasicClass::draw(ColorScale *, int, const ViewSettings *) {}
void BasicClass::setAlpha(double) {}
void BasicClass::applyColors(const ColorSettings *, QString) {}
void BasicClass::clearSelectedTriangles() {}
void BasicClass::generateLines(int, int, float, float) {}
void BasicClass::generateIsoLine(double) {}
int rankValues(int *, const double *, int) { return 0; }
double minValue(const double *v, int) { return v[0]; }
double maxValue(const double *v, int) { return v[0]; }
void parseColor(QString, float *) {}
