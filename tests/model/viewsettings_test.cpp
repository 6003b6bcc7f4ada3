/*
 * Sends view settings through INI files and compares the outcome with tables of keys and values
 * written out here. iniFile makes a new file from given text, ViewSettings reads or writes it
 * through QSettings, and the raw values are then looked up under the Config and Colors groups. Two
 * starting states are kept apart: a block that was never read, and one read from a file that lacks
 * the keys. Each QSettings that writes lives in an inner scope, so its changes are saved before
 * the file is opened for reading.
 */
#include "model/viewsettings.h"

#include "common/glcontext.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QVariant>

namespace {

// The settings as the product defines them, written out independently of
// the code: key, value of a view whose settings were never read, and the
// default for a missing key.
struct KeyCase
{
    const char *key;
    // The type held by these values matters: it decides how expectWritten converts what it finds
    // in the file.
    QVariant constructed, fallback;
};

// The two values differ in just two rows, selVisiblePrims and isBSPenable, which are false in a
// new block but true when the key is missing from a file.
const KeyCase configKeys[] = {
    {"pointThickness", 4, 4},         {"selPointThickness", 8, 8},       {"lineThickness", 1, 1},
    {"boundLineThickness", 3, 3},     {"axisThickness", 1, 1},           {"printingQuality", 4, 4},
    {"selActiveMat", false, false},   {"selAllPoints", true, true},      {"selVisiblePrims", false, true},
    {"saveColorAsMat", true, true},   {"isBSPenable", false, true},      {"visOnlyOneModel", false, false},
    {"drawAllPoints", false, false},  {"shade_type", false, false},      {"saveMatInOFF", true, true},
    {"scaleToScreen", true, true},    {"language", 1, 1},                {"autocenter", true, true},
    {"tmatrix", false, false},        {"neighOnFly", false, false},      {"loadAsCellFunc", true, true},
    {"onlyIntersectPlane", true, true}, {"join", 0, 0},                  {"func_isolines", true, true},
    {"isoline_V", 0.8f, 0.8f},        {"isoline_width", 1, 1},           {"grayScaleTexture", false, false},
};

// Key and missing-key default. A block that was never read holds empty strings instead.
const char *const colorKeys[][2] = {
    {"points", "#000000"},     {"edges", "#000000"},         {"background", "#000000"},
    {"frontFaces", "#0000DD"}, {"backFaces", "#00DD00"},     {"boundaryEdges", "#FF0000"},
    {"selection", "#FFFFFF"},  {"axis", "#FFFFFF"},          {"clipPlane", "#A0A0A0"},
    {"selectionEdges", "#000000"}, {"pointCell", "#000000"}, {"isolines", "#000000"},
};

QString iniFile(const QByteArray &text)
{
    // The counter gives each call a new file name, so values of one case cannot turn up in the
    // next.
    static int n = 0;
    const QString path = orvix::test::tempDir() + QStringLiteral("/config%1.ini").arg(++n);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

// What write() puts into a file, read back as plain values.
void expectWritten(const ViewSettings &s, bool constructed, const char *what)
{
    const QString path = iniFile("");
    {
        QSettings out(path, QSettings::IniFormat);
        s.write(&out);
    }
    QSettings in(path, QSettings::IniFormat);
    in.beginGroup(QStringLiteral("Config"));
    // Catches a key that write() adds beyond the table, which the loop below would not notice.
    EXPECT_EQ(int(sizeof configKeys / sizeof configKeys[0]), in.childKeys().size()) << what;
    for (const KeyCase &k : configKeys) {
        const QVariant expected = constructed ? k.constructed : k.fallback;
        ASSERT_TRUE(in.contains(QLatin1String(k.key))) << what << " " << k.key;
        const QVariant v = in.value(QLatin1String(k.key));
        // An INI file holds text, so the expected type picks the conversion; 0.8f is neither Bool
        // nor Int and falls to the float comparison.
        if (expected.type() == QVariant::Bool)
            EXPECT_EQ(expected.toBool(), v.toBool()) << what << " " << k.key;
        else if (expected.type() == QVariant::Int)
            EXPECT_EQ(expected.toInt(), v.toInt()) << what << " " << k.key;
        else
            EXPECT_FLOAT_EQ(expected.toFloat(), v.toFloat()) << what << " " << k.key;
    }
    in.endGroup();
    in.beginGroup(QStringLiteral("Colors"));
    for (const auto &c : colorKeys)
        EXPECT_EQ(constructed ? QString() : QString::fromLatin1(c[1]), in.value(QLatin1String(c[0])).toString())
            << what << " " << c[0];
}

TEST(ViewSettings, ConstructorValues)
{
    const ViewSettings s;
    expectWritten(s, true, "never read");
    // The fields are looked at directly as well, for the two settings whose constructed value is
    // not the missing-key default.
    EXPECT_FALSE(s.selVisiblePrims);
    EXPECT_FALSE(s.isBSPenable);
    EXPECT_TRUE(s.colors.frontFaces.isEmpty());
}

TEST(ViewSettings, MissingGroupsGiveTheDefaults)
{
    ViewSettings s;
    // The file is not empty but has neither a Config nor a Colors group.
    QSettings in(iniFile("[Window]\nMaximized=false\n"), QSettings::IniFormat);
    s.read(&in);
    expectWritten(s, false, "empty file");
    // Both were false before the read, so this shows that read() stores the defaults and does not
    // just skip missing keys.
    EXPECT_TRUE(s.selVisiblePrims);
    EXPECT_TRUE(s.isBSPenable);
    EXPECT_EQ(QStringLiteral("#0000DD"), s.colors.frontFaces);
    EXPECT_EQ(QStringLiteral("#A0A0A0"), s.colors.clipPlane);
}

// Every field away from its default, through a file and back: a key that
// fed the wrong field would show here.
TEST(ViewSettings, RoundTripKeepsEveryField)
{
    ViewSettings a;
    a.pointThickness = 7;
    a.selPointThickness = 9;
    a.lineThickness = 2;
    a.boundLineThickness = 5;
    a.axisThickness = 3;
    a.printingQuality = 6;
    a.selActiveMat = true;
    a.selAllPoints = false;
    a.selVisiblePrims = true;
    a.saveColorAsMat = false;
    a.isBSPenable = true;
    a.visOnlyOneModel = true;
    a.drawAllPoints = true;
    a.shade_type = true;
    a.saveMatInOFF = false;
    a.scaleToScreen = false;
    // The default is 1, so 0 is the value that shows a change.
    a.language = 0;
    a.autocenter = false;
    a.tmatrix = true;
    a.neighOnFly = true;
    a.loadAsCellFunc = false;
    a.onlyIntersectPlane = false;
    a.join = 2;
    a.func_isolines = false;
    a.isoline_V = 0.25f;
    a.isoline_width = 4;
    a.grayScaleTexture = true;
    // Pointers to the fields, so that the loop can give each colour its own value.
    QString *colours[] = {&a.colors.points, &a.colors.edges, &a.colors.background, &a.colors.frontFaces,
                          &a.colors.backFaces, &a.colors.boundaryEdges, &a.colors.selection, &a.colors.axis,
                          &a.colors.clipPlane, &a.colors.selectionEdges, &a.colors.pointCell, &a.colors.isolines};
    // Two hex digits repeated three times: index 0 gives #101010 and index 11 gives #1b1b1b. The
    // values differ from field to field, so two swapped keys would show, and they have the
    // six-digit form that read() accepts.
    for (int i = 0; i < 12; ++i)
        *colours[i] = QStringLiteral("#%1%1%1").arg(i + 16, 2, 16);

    const QString path = iniFile("");
    {
        QSettings out(path, QSettings::IniFormat);
        a.write(&out);
    }
    // A new block, so what it holds after read() has not come from a directly.
    ViewSettings b;
    QSettings in(path, QSettings::IniFormat);
    b.read(&in);
// #f puts the field name into the failure message.
#define SAME(f) EXPECT_EQ(a.f, b.f) << #f
    SAME(pointThickness); SAME(selPointThickness); SAME(lineThickness); SAME(boundLineThickness);
    SAME(axisThickness); SAME(printingQuality); SAME(selActiveMat); SAME(selAllPoints); SAME(selVisiblePrims);
    SAME(saveColorAsMat); SAME(isBSPenable); SAME(visOnlyOneModel); SAME(drawAllPoints); SAME(shade_type);
    SAME(saveMatInOFF); SAME(scaleToScreen); SAME(language); SAME(autocenter); SAME(tmatrix); SAME(neighOnFly);
    SAME(loadAsCellFunc); SAME(onlyIntersectPlane); SAME(join); SAME(func_isolines); SAME(isoline_V);
    SAME(isoline_width); SAME(grayScaleTexture);
    SAME(colors.points); SAME(colors.edges); SAME(colors.background); SAME(colors.frontFaces);
    SAME(colors.backFaces); SAME(colors.boundaryEdges); SAME(colors.selection); SAME(colors.axis);
    SAME(colors.clipPlane); SAME(colors.selectionEdges); SAME(colors.pointCell); SAME(colors.isolines);
#undef SAME
}

struct BadValue
{
    // A raw line placed under [Config]; the expected value is what write() stores after that line
    // was read.
    const char *line;
    const char *key;
    QVariant expected;
};

// Hand-edited or foreign files: a value that does not read takes the
// default rather than 0, and numbers are kept to the ranges the preferences
// dialog offers.
TEST(ViewSettings, UnreadableValuesFallBack)
{
    // Numbers outside a range go to its nearest end: 500 to 30, 0 and -3 to 1, join 7 to 2. Text
    // that is no number takes the default, and so does nan, although it can be parsed as a float.
    // The comma value is quoted because QSettings splits an unquoted one into a list. Good values
    // are mixed in: isBSPenable=0 must give false, not its default true.
    const BadValue cases[] = {
        {"pointThickness=", "pointThickness", 4},
        {"pointThickness=500", "pointThickness", 30},
        {"lineThickness=abc", "lineThickness", 1},
        {"boundLineThickness=0", "boundLineThickness", 1},
        {"isoline_V=\"0,25\"", "isoline_V", 0.8f},
        {"isoline_V=0.25", "isoline_V", 0.25f},
        {"isoline_V=nan", "isoline_V", 0.8f},
        {"isoline_width=-3", "isoline_width", 1},
        {"selAllPoints=maybe", "selAllPoints", true},
        {"isBSPenable=0", "isBSPenable", false},
        {"selActiveMat=true", "selActiveMat", true},
        {"join=7", "join", 2},
    };
    for (const BadValue &c : cases) {
        ViewSettings s;
        QSettings in(iniFile(QByteArray("[Config]\n") + c.line + "\n"), QSettings::IniFormat);
        s.read(&in);
        const QString path = iniFile("");
        {
            // Going through write() shows that the corrected value, not the text first read, is
            // what a later save stores.
            QSettings out(path, QSettings::IniFormat);
            s.write(&out);
        }
        QSettings back(path, QSettings::IniFormat);
        const QVariant v = back.value(QStringLiteral("Config/") + QLatin1String(c.key));
        if (c.expected.type() == QVariant::Bool)
            EXPECT_EQ(c.expected.toBool(), v.toBool()) << c.line;
        else if (c.expected.type() == QVariant::Int)
            EXPECT_EQ(c.expected.toInt(), v.toInt()) << c.line;
        else
            EXPECT_FLOAT_EQ(c.expected.toFloat(), v.toFloat()) << c.line;
    }

    ViewSettings s;
    // A colour name and a five-digit value take their defaults; a six-digit value is kept, lower
    // case included.
    QSettings in(iniFile("[Colors]\nfrontFaces=blue\nbackFaces=#12345\naxis=#abcdef\n"), QSettings::IniFormat);
    s.read(&in);
    EXPECT_EQ(QStringLiteral("#0000DD"), s.colors.frontFaces);
    EXPECT_EQ(QStringLiteral("#00DD00"), s.colors.backFaces);
    EXPECT_EQ(QStringLiteral("#abcdef"), s.colors.axis);
}

}  // namespace
