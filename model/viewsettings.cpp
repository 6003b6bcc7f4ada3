/*
 * Moves the view's settings between a ViewSettings object and the "Config" and "Colors" groups of
 * a QSettings. Tables tie key names to member pointers and defaults, so read() and write() walk
 * the same rows; isoline_V is the one value handled apart from them. Reading goes table by table
 * and replaces or clamps bad values before they reach a field. Writing follows configOrder, which
 * points into the tables by kind and position, and stores the fields as they are, without a range
 * check.
 */
#include "model/viewsettings.h"

#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// One key of group "Config": the field, its default when the key is missing
// or unreadable, and the range the preferences dialog allows.
struct IntKey
{
    const char *key;
    int ViewSettings::*field;
    int fallback, lo, hi;
};
struct BoolKey
{
    const char *key;
    bool ViewSettings::*field;
    bool fallback;
};

// Selects the table that a Key's index refers to. Float has a single value, so its index is not
// looked up.
enum class Kind { Int, Bool, Float };
struct Key
{
    Kind kind;
    int index;  // into the table of its kind
};

// configOrder refers to these rows by position. A row inserted in the middle shifts the ones below
// it and makes their indexes there name other keys; a new row at the end needs its own entry in
// configOrder, or it is read but not written.
const IntKey intKeys[] = {
    {"pointThickness", &ViewSettings::pointThickness, 4, 1, 30},
    {"selPointThickness", &ViewSettings::selPointThickness, 8, 1, 30},
    {"lineThickness", &ViewSettings::lineThickness, 1, 1, 20},
    {"boundLineThickness", &ViewSettings::boundLineThickness, 3, 1, 20},
    {"axisThickness", &ViewSettings::axisThickness, 1, 1, 20},
    {"printingQuality", &ViewSettings::printingQuality, 4, 1, 64},
    {"language", &ViewSettings::language, 1, 0, 1},
    {"join", &ViewSettings::join, 0, 0, 2},
    {"isoline_width", &ViewSettings::isoline_width, 1, 1, 10},
};

// These defaults serve read() and need not equal the member initialisers: selVisiblePrims and
// isBSPenable are false in a fresh object but become true when read() finds no such key.
const BoolKey boolKeys[] = {
    {"selActiveMat", &ViewSettings::selActiveMat, false},
    {"selAllPoints", &ViewSettings::selAllPoints, true},
    {"selVisiblePrims", &ViewSettings::selVisiblePrims, true},
    {"saveColorAsMat", &ViewSettings::saveColorAsMat, true},
    {"isBSPenable", &ViewSettings::isBSPenable, true},
    {"visOnlyOneModel", &ViewSettings::visOnlyOneModel, false},
    {"drawAllPoints", &ViewSettings::drawAllPoints, false},
    {"shade_type", &ViewSettings::shade_type, false},
    {"saveMatInOFF", &ViewSettings::saveMatInOFF, true},
    {"scaleToScreen", &ViewSettings::scaleToScreen, true},
    {"autocenter", &ViewSettings::autocenter, true},
    {"tmatrix", &ViewSettings::tmatrix, false},
    {"neighOnFly", &ViewSettings::neighOnFly, false},
    {"loadAsCellFunc", &ViewSettings::loadAsCellFunc, true},
    {"onlyIntersectPlane", &ViewSettings::onlyIntersectPlane, true},
    {"func_isolines", &ViewSettings::func_isolines, true},
    {"grayScaleTexture", &ViewSettings::grayScaleTexture, false},
};

// The keys in field order, which is the order they are written in.
const Key configOrder[] = {
    {Kind::Int, 0},   {Kind::Int, 1},   {Kind::Int, 2},   {Kind::Int, 3},   {Kind::Int, 4},
    {Kind::Int, 5},   {Kind::Bool, 0},  {Kind::Bool, 1},  {Kind::Bool, 2},  {Kind::Bool, 3},
    {Kind::Bool, 4},  {Kind::Bool, 5},  {Kind::Bool, 6},  {Kind::Bool, 7},  {Kind::Bool, 8},
    {Kind::Bool, 9},  {Kind::Int, 6},   {Kind::Bool, 10}, {Kind::Bool, 11}, {Kind::Bool, 12},
    {Kind::Bool, 13}, {Kind::Bool, 14}, {Kind::Int, 7},   {Kind::Bool, 15}, {Kind::Float, 0},
    {Kind::Int, 8},   {Kind::Bool, 16},
};

const char *const isolineKey = "isoline_V";
const float isolineDefault = 0.8f;

struct ColorKey
{
    const char *key;
    QString ColorSettings::*field;
    const char *fallback;
};

// In the order the file is read and written.
const ColorKey colorKeys[] = {
    {"axis", &ColorSettings::axis, "#FFFFFF"},
    {"backFaces", &ColorSettings::backFaces, "#00DD00"},
    {"background", &ColorSettings::background, "#000000"},
    {"boundaryEdges", &ColorSettings::boundaryEdges, "#FF0000"},
    {"clipPlane", &ColorSettings::clipPlane, "#A0A0A0"},
    {"frontFaces", &ColorSettings::frontFaces, "#0000DD"},
    {"edges", &ColorSettings::edges, "#000000"},
    {"points", &ColorSettings::points, "#000000"},
    {"selection", &ColorSettings::selection, "#FFFFFF"},
    {"selectionEdges", &ColorSettings::selectionEdges, "#000000"},
    {"pointCell", &ColorSettings::pointCell, "#000000"},
    {"isolines", &ColorSettings::isolines, "#000000"},
};

// A present but unreadable value ("pointThickness=" or "0,25") falls back to
// the default instead of reading as 0.
int readInt(QSettings *s, const IntKey &k)
{
    bool ok = false;
    const int v = s->value(QLatin1String(k.key), k.fallback).toInt(&ok);
    if (!ok)
        return k.fallback;
    // Out-of-range numbers move to the nearest limit instead of the default: pointThickness=50
    // gives 30 and pointThickness=0 gives 1.
    return std::min(std::max(v, k.lo), k.hi);
}

bool readBool(QSettings *s, const BoolKey &k)
{
    const QVariant v = s->value(QLatin1String(k.key), k.fallback);
    // A missing key yields the bool default itself and leaves here; values from an INI file arrive
    // as text and go on to the parsing below.
    if (v.type() == QVariant::Bool)
        return v.toBool();
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    // Numbers count as flags too: "0" is false and "2" is true, while other text such as "yes"
    // takes the default.
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n != 0 : k.fallback;
}

float readIsoline(QSettings *s)
{
    bool ok = false;
    const float v = s->value(QLatin1String(isolineKey), isolineDefault).toFloat(&ok);
    // toFloat accepts "nan" and "inf" as valid text. NaN has to be caught here because its
    // comparisons are false, so the min/max below would pass it through unchanged.
    if (!ok || !std::isfinite(v))
        return isolineDefault;
    return std::min(std::max(v, 0.0f), 1.0f);
}

bool isColorText(const QString &c)
{
    // Exactly "#" and six digits pass. "#F00" and "red" take the default, and the configuration
    // dialog relies on this length when it reads digit pairs at 1, 3 and 5.
    if (c.size() != 7 || c[0] != QLatin1Char('#'))
        return false;
    bool ok = false;
    c.mid(1).toUInt(&ok, 16);
    return ok;
}

}  // namespace

void ViewSettings::read(QSettings *s)
{
    s->beginGroup(QStringLiteral("Config"));
    for (const IntKey &k : intKeys)
        this->*k.field = readInt(s, k);
    for (const BoolKey &k : boolKeys)
        this->*k.field = readBool(s, k);
    isoline_V = readIsoline(s);
    // The group must be closed before the next one opens, or the colours would be looked up under
    // "Config/Colors".
    s->endGroup();

    s->beginGroup(QStringLiteral("Colors"));
    for (const ColorKey &k : colorKeys) {
        const QString v = s->value(QLatin1String(k.key), QLatin1String(k.fallback)).toString();
        colors.*k.field = isColorText(v) ? v : QString::fromLatin1(k.fallback);
    }
    s->endGroup();
}

void ViewSettings::write(QSettings *s) const
{
    s->beginGroup(QStringLiteral("Config"));
    for (const Key &k : configOrder) {
        // The index counts within one table: {Kind::Int, 6} is language, and the {Kind::Bool, 10}
        // after it is autocenter.
        if (k.kind == Kind::Int)
            s->setValue(QLatin1String(intKeys[k.index].key), this->*intKeys[k.index].field);
        else if (k.kind == Kind::Bool)
            s->setValue(QLatin1String(boolKeys[k.index].key), this->*boolKeys[k.index].field);
        else
            s->setValue(QLatin1String(isolineKey), QVariant::fromValue(isoline_V));
    }
    s->endGroup();

    s->beginGroup(QStringLiteral("Colors"));
    for (const ColorKey &k : colorKeys)
        s->setValue(QLatin1String(k.key), colors.*k.field);
    s->endGroup();
}
