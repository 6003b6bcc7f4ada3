// Draws the tool-bar icons of the viewer as 64 x 64 PNG files.
// Build and run (the PNGs are committed; run again only to change them):
//   g++ -std=c++17 -fPIC draw-icons.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw-icons
//   QT_QPA_PLATFORM=offscreen /tmp/draw-icons resources/icons
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <map>

namespace {

// Palette shared by the drawing functions below, so changing a value recolours every icon that
// uses it. QColor is a plain value type and can be constructed before the application object
// exists.
const QColor ink(0x26, 0x34, 0x44);
const QColor blue(0x2a, 0x7f, 0xd4);
const QColor lightBlue(0x9c, 0xc8, 0xf2);
const QColor green(0x3c, 0xa5, 0x4a);
const QColor red(0xd2, 0x3b, 0x32);
const QColor orange(0xf0, 0x9a, 0x24);
const QColor yellow(0xf5, 0xc8, 0x42);
const QColor grey(0xb8, 0xc2, 0xcc);

QPen pen(const QColor &c, double w = 3.0) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The cube seen from above right: front square, top and side parallelograms.
struct Cube {
    QPointF f[4], b[4];  // front face tl,tr,br,bl; back face the same
    Cube(double x = 10, double y = 20, double s = 32, double d = 12)
    {
        // Coordinates are image pixels with y growing downwards. By default the front face runs
        // from (10, 20) to (42, 52).
        f[0] = {x, y}; f[1] = {x + s, y}; f[2] = {x + s, y + s}; f[3] = {x, y + s};
        // The back face is the front one moved right and up by d. With the defaults it runs from
        // (22, 8) to (54, 40), so the whole cube stays inside the 64-pixel image.
        for (int i = 0; i < 4; ++i) b[i] = f[i] + QPointF(d, -d);
    }
    QPolygonF front() const { return QPolygonF({f[0], f[1], f[2], f[3]}); }
    QPolygonF top() const { return QPolygonF({f[0], f[1], b[1], b[0]}); }
    QPolygonF side() const { return QPolygonF({f[1], b[1], b[2], f[2]}); }
    // The silhouette visits six corners. It leaves out f[1], where the three visible faces meet,
    // and b[3], which is hidden behind the front face.
    QPolygonF outline() const { return QPolygonF({f[0], b[0], b[1], b[2], f[2], f[3]}); }
};

// Paints the three visible faces in the given colours. They share edges, so the outline of a later
// face lies over that of an earlier one; without edges the faces are filled only.
void solidCube(QPainter &p, const Cube &c, QColor front, QColor top, QColor side, bool edges = true)
{
    p.setPen(edges ? pen(ink, 2) : Qt::NoPen);
    p.setBrush(front); p.drawPolygon(c.front());
    p.setBrush(top); p.drawPolygon(c.top());
    p.setBrush(side); p.drawPolygon(c.side());
}

void shadedCube(QPainter &p, const Cube &c, QColor base, bool edges = true)
{
    // Derives all three faces from one colour: lighter(135) raises the brightness by 35 percent
    // for the top, and darker(130) divides it by 1.3 for the side. The cube therefore looks lit
    // from above.
    solidCube(p, c, base, base.lighter(135), base.darker(130), edges);
}

// Fills a triangle whose tip points along angle, given in radians with y downwards as atan2 yields
// it for image points. The other two corners lie 2.6 radians, about 149 degrees, to either side of
// that direction. For size 11 they end up about 9.4 pixels behind the tip and 5.7 to each side.
void arrowHead(QPainter &p, QPointF tip, double angle, double size, QColor c)
{
    QPolygonF h;
    h << tip << tip + QPointF(std::cos(angle + 2.6) * size, std::sin(angle + 2.6) * size)
      << tip + QPointF(std::cos(angle - 2.6) * size, std::sin(angle - 2.6) * size);
    p.setPen(Qt::NoPen); p.setBrush(c); p.drawPolygon(h);
}

void arrow(QPainter &p, QPointF a, QPointF b, QColor c, double w = 3.5)
{
    p.setPen(pen(c, w));
    const double ang = std::atan2(b.y() - a.y(), b.x() - a.x());
    // The shaft stops 5 pixels short of b, so that its round cap does not stick out past the tip.
    // The head reaches about 9.4 pixels back and covers the end of the shaft.
    p.drawLine(a, b - QPointF(std::cos(ang) * 5, std::sin(ang) * 5));
    arrowHead(p, b, ang, 11, c);
}

// A circular arrow (degrees, Qt's counter-clockwise convention).
void turnArrow(QPainter &p, QRectF r, double startDeg, double spanDeg, QColor c, double w = 4.5)
{
    p.setPen(pen(c, w)); p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, so a span of 150 degrees is passed as 2400.
    p.drawArc(r, int(startDeg * 16), int(spanDeg * 16));
    const double end = (startDeg + spanDeg) * M_PI / 180.0;
    const QPointF ctr = r.center();
    // The sine is subtracted because the angle runs counter-clockwise while y grows downwards. For
    // a 44-pixel square centred on (32, 32) and an end angle of 240 degrees, this gives about (21,
    // 51).
    const QPointF tip(ctr.x() + r.width() / 2 * std::cos(end), ctr.y() - r.height() / 2 * std::sin(end));
    const double dir = spanDeg > 0 ? -1 : 1;  // tangent direction on screen
    const double tang = std::atan2(-std::cos(end) * dir, -std::sin(end) * dir);
    arrowHead(p, tip + QPointF(std::cos(tang) * 4, std::sin(tang) * 4), tang, 12, c);
}

void letter(QPainter &p, QRectF r, const QString &t, QColor c, int px = 22)
{
    // A pixel size keeps the letters equally large whatever the resolution setting. If the named
    // font is not installed, Qt substitutes another one, so letters can look different when the
    // icons are drawn on another machine.
    QFont f("DejaVu Sans"); f.setBold(true); f.setPixelSize(px);
    p.setFont(f); p.setPen(c); p.drawText(r, Qt::AlignCenter, t);
}

// Draws a translucent square with two arrows from a common corner at (12, 52). The first label and
// colour belong to the horizontal arrow, the second to the vertical one, so the order of the
// arguments matters.
void plane(QPainter &p, const QString &a, const QString &b, QColor ca, QColor cb)
{
    p.setPen(pen(ink, 2)); p.setBrush(QColor(0x9c, 0xc8, 0xf2, 200));
    p.drawRect(QRectF(16, 8, 40, 40));
    arrow(p, {12, 52}, {58, 52}, ca, 3);
    arrow(p, {12, 52}, {12, 6}, cb, 3);
    letter(p, QRectF(36, 10, 20, 20), a, ca, 16);
    letter(p, QRectF(18, 26, 20, 20), b, cb, 16);
}

void rotateAbout(QPainter &p, const QString &axis, QColor c)
{
    // Sweeping 280 degrees from 120 ends at 400, which is 40 degrees; the gap of 80 degrees is at
    // the top.
    turnArrow(p, QRectF(8, 8, 48, 48), 120, 280, c);
    letter(p, QRectF(14, 14, 36, 36), axis, ink, 24);
}

// An open eye, for the visibility column of the model tree.
void eye(QPainter &p)
{
    QPainterPath lid;
    // Two quadratic curves join the corners at x 4 and 60. Such a curve gets only halfway to its
    // control point, so the lid spans y 18 to 46 and the iris, from 21 to 43, fits inside.
    lid.moveTo(4, 32); lid.quadTo(32, 4, 60, 32); lid.quadTo(32, 60, 4, 32);
    p.setPen(pen(ink, 3)); p.setBrush(Qt::white); p.drawPath(lid);
    p.setBrush(blue); p.drawEllipse(QPointF(32, 32), 11, 11);
    p.setBrush(ink); p.drawEllipse(QPointF(32, 32), 5, 5);
}

using Draw = std::function<void(QPainter &)>;

// Maps each icon's file name, without extension, to the function that draws it. The functions use
// absolute coordinates in a 64 x 64 image and are called with a new painter each, so pen and brush
// settings do not carry over between icons. Within one function they do, so the order of
// statements matters: later shapes cover earlier ones. Assigning to a name twice would replace the
// first drawing.
std::map<QString, Draw> icons()
{
    std::map<QString, Draw> m;
    m["open"] = [](QPainter &p) {
        p.setPen(pen(ink, 2)); p.setBrush(orange.darker(110));
        p.drawPolygon(QPolygonF({{6, 16}, {24, 16}, {28, 22}, {56, 22}, {56, 52}, {6, 52}}));
        p.setBrush(yellow);
        p.drawPolygon(QPolygonF({{12, 28}, {62, 28}, {54, 52}, {4, 52}}));
        arrow(p, {40, 18}, {40, 2}, blue, 4);
    };
    m["refresh"] = [](QPainter &p) {
        // Two arcs of 150 degrees that start half a turn apart, from 90 to 240 and from 270 to 60,
        // leaving two gaps of 30 degrees.
        turnArrow(p, QRectF(10, 10, 44, 44), 90, 150, green, 5);
        turnArrow(p, QRectF(10, 10, 44, 44), 270, 150, green, 5);
    };
    m["save"] = [](QPainter &p) {
        p.setPen(pen(ink, 2)); p.setBrush(blue);
        p.drawPolygon(QPolygonF({{8, 8}, {48, 8}, {56, 16}, {56, 56}, {8, 56}}));
        p.setBrush(Qt::white); p.drawRect(QRectF(16, 8, 28, 16));
        p.setBrush(ink); p.drawRect(QRectF(34, 11, 6, 10));
        p.setBrush(QColor(0xee, 0xf2, 0xf6)); p.drawRect(QRectF(14, 34, 36, 22));
        p.setPen(pen(grey, 2)); p.drawLine(QPointF(19, 41), QPointF(45, 41)); p.drawLine(QPointF(19, 48), QPointF(45, 48));
    };
    m["delete"] = [](QPainter &p) {
        shadedCube(p, Cube(8, 22, 30, 11), grey);
        p.setPen(pen(red, 7)); p.drawLine(QPointF(34, 30), QPointF(58, 56)); p.drawLine(QPointF(58, 30), QPointF(34, 56));
    };
    m["print"] = [](QPainter &p) {
        p.setPen(pen(ink, 2)); p.setBrush(Qt::white); p.drawRect(QRectF(18, 6, 28, 20));
        p.setBrush(grey); p.drawRoundedRect(QRectF(6, 22, 52, 24), 4, 4);
        p.setBrush(Qt::white); p.drawRect(QRectF(16, 38, 32, 20));
        p.setPen(pen(grey, 2)); p.drawLine(QPointF(21, 45), QPointF(43, 45)); p.drawLine(QPointF(21, 51), QPointF(43, 51));
        p.setPen(Qt::NoPen); p.setBrush(green); p.drawEllipse(QRectF(48, 27, 6, 6));
    };
    m["ac_exit"] = [](QPainter &p) {
        p.setPen(pen(red, 6)); p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree. The arc runs from 120 degrees through 300 to end
        // at 60, which leaves the top open for the vertical bar.
        p.drawArc(QRectF(10, 12, 44, 44), 120 * 16, 300 * 16);
        p.drawLine(QPointF(32, 6), QPointF(32, 32));
    };
    m["startposition"] = [](QPainter &p) {
        p.setPen(pen(ink, 2)); p.setBrush(orange);
        p.drawPolygon(QPolygonF({{32, 6}, {60, 32}, {4, 32}}));
        p.setBrush(Qt::white); p.drawRect(QRectF(12, 32, 40, 24));
        p.setBrush(blue); p.drawRect(QRectF(27, 40, 10, 16));
    };
    m["view_points"] = [](QPainter &p) {
        Cube c; p.setPen(Qt::NoPen); p.setBrush(ink);
        // Back corner 3 is the one hidden by the front face. It is skipped here and added below as
        // a smaller grey dot.
        for (int i = 0; i < 4; ++i) { p.drawEllipse(c.f[i], 4.5, 4.5); if (i != 3) p.drawEllipse(c.b[i], 4.5, 4.5); }
        p.setBrush(grey); p.drawEllipse(c.b[3], 3.5, 3.5);
    };
    m["view_contour_edges"] = [](QPainter &p) {
        Cube c; p.setPen(pen(ink, 3.5)); p.setBrush(Qt::NoBrush); p.drawPolygon(c.outline());
    };
    m["view_surface_edges"] = [](QPainter &p) {
        Cube c; p.setPen(pen(ink, 2.5)); p.setBrush(Qt::NoBrush);
        p.drawPolygon(c.front()); p.drawPolygon(c.top()); p.drawPolygon(c.side());
        // The offset 16 is half the default cube side of 32, so the two grey lines quarter the
        // front face. It has to change along with that default.
        p.setPen(pen(grey, 1.5)); p.drawLine(c.f[0] + QPointF(16, 0), c.f[3] + QPointF(16, 0));
        p.drawLine(c.f[0] + QPointF(0, 16), c.f[1] + QPointF(0, 16));
    };
    m["view_faces_normal"] = [](QPainter &p) { shadedCube(p, Cube(), blue); };
    m["view_faces_surface"] = [](QPainter &p) {
        Cube c; solidCube(p, c, blue, blue.lighter(135), green);
    };
    m["view_faces_hidden"] = [](QPainter &p) {
        solidCube(p, Cube(), Qt::white, QColor(0xee, 0xee, 0xee), QColor(0xcc, 0xcc, 0xcc));
    };
    m["view_faces_material"] = [](QPainter &p) { solidCube(p, Cube(), red, yellow, green); };
    m["view_faces_function"] = [](QPainter &p) {
        // The gradient is fixed to image coordinates, from the lower left front corner (10, 52) to
        // the upper right back corner (54, 8). All three faces use the same brush, so the colours
        // run on across the edges.
        Cube c; QLinearGradient g(c.f[3], c.b[1]);
        g.setColorAt(0, blue); g.setColorAt(0.35, QColor(0x20, 0xc0, 0xc0)); g.setColorAt(0.6, yellow); g.setColorAt(1, red);
        p.setPen(pen(ink, 2)); p.setBrush(g);
        p.drawPolygon(c.front()); p.drawPolygon(c.top()); p.drawPolygon(c.side());
    };
    m["view_iso"] = [](QPainter &p) {
        p.setPen(pen(ink, 2));
        const QColor cs[3] = {blue, green, orange};
        // The radii are 26, 18 and 10. The largest ellipse comes first, because the fills are
        // opaque and would otherwise hide the smaller ones.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(cs[i]); const double r = 26 - i * 8;
            p.drawEllipse(QPointF(32 + i * 2, 34 - i * 2), r, r * 0.8);
        }
    };
    m["view_intersect"] = [](QPainter &p) {
        Cube c(10, 22, 30, 12); shadedCube(p, c, grey);
        // The alpha of 150 lets the cube, which has to be drawn first, show through the cutting
        // plane.
        p.setPen(pen(red.darker(120), 2)); p.setBrush(QColor(0xd2, 0x3b, 0x32, 150));
        p.drawPolygon(QPolygonF({{24, 4}, {38, 4}, {38, 54}, {24, 62}}));
    };
    m["view_color_lines"] = [](QPainter &p) {
        const QColor cs[4] = {blue, green, orange, red};
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 4; ++i) {
            QPainterPath path; const double y = 14 + i * 12;
            path.moveTo(6, y); path.cubicTo(20, y - 10, 40, y + 10, 58, y);
            p.setPen(pen(cs[i], 4)); p.drawPath(path);
        }
    };
    m["view_transparent"] = [](QPainter &p) {
        shadedCube(p, Cube(6, 26, 26, 10), orange);
        // An alpha of 120 out of 255 is a little under half opaque, so the orange cube painted
        // first remains visible behind this one.
        QColor b = blue; b.setAlpha(120);
        QColor t = b.lighter(135); t.setAlpha(120); QColor s = b.darker(130); s.setAlpha(120);
        solidCube(p, Cube(22, 24, 30, 11), b, t, s);
    };
    m["show_axes"] = [](QPainter &p) {
        const QPointF o(20, 44);
        arrow(p, o, {60, 44}, red); arrow(p, o, {20, 4}, green); arrow(p, o, {4, 60}, blue);
    };
    m["boundarybox"] = [](QPainter &p) {
        // The gradient is centred up and to the left of the ball's own centre, which makes the
        // highlight look off-centre. Beyond its radius of 18 the last colour, blue, continues.
        QRadialGradient g(QPointF(28, 30), 18); g.setColorAt(0, lightBlue); g.setColorAt(1, blue);
        p.setPen(Qt::NoPen); p.setBrush(g); p.drawEllipse(QPointF(32, 34), 16, 16);
        QPen d = pen(ink, 2.5); d.setStyle(Qt::DashLine); p.setPen(d); p.setBrush(Qt::NoBrush);
        Cube c(8, 20, 36, 12); p.drawPolygon(c.front()); p.drawPolygon(c.top()); p.drawPolygon(c.side());
    };
    m["move_center"] = [](QPainter &p) {
        p.setPen(pen(red, 3.5)); p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(32, 32), 20, 20); p.drawEllipse(QPointF(32, 32), 9, 9);
        // The cross lines stop 12 pixels from the centre, outside the inner circle's radius of 9.
        p.setPen(pen(ink, 3)); p.drawLine(QPointF(32, 2), QPointF(32, 20)); p.drawLine(QPointF(32, 44), QPointF(32, 62));
        p.drawLine(QPointF(2, 32), QPointF(20, 32)); p.drawLine(QPointF(44, 32), QPointF(62, 32));
    };
    m["rotateX"] = [](QPainter &p) { rotateAbout(p, "X", red); };
    m["rotateY"] = [](QPainter &p) { rotateAbout(p, "Y", green); };
    m["rotateZ"] = [](QPainter &p) { rotateAbout(p, "Z", blue); };
    m["3d_stereo"] = [](QPainter &p) {
        p.setPen(pen(ink, 3)); p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(4, 28), QPointF(10, 22)); p.drawLine(QPointF(60, 28), QPointF(54, 22));
        p.setBrush(QColor(0xe0, 0x30, 0x30, 220)); p.drawRoundedRect(QRectF(4, 26, 24, 18), 5, 5);
        p.setBrush(QColor(0x20, 0xc8, 0xe0, 220)); p.drawRoundedRect(QRectF(36, 26, 24, 18), 5, 5);
        p.drawLine(QPointF(28, 32), QPointF(36, 32));
    };
    m["fullscreen"] = [](QPainter &p) {
        p.setPen(pen(grey, 2)); p.setBrush(QColor(0xee, 0xf2, 0xf6)); p.drawRect(QRectF(18, 18, 28, 28));
        arrow(p, {24, 24}, {6, 6}, ink); arrow(p, {40, 24}, {58, 6}, ink);
        arrow(p, {24, 40}, {6, 58}, ink); arrow(p, {40, 40}, {58, 58}, ink);
    };
    m["ruler"] = [](QPainter &p) {
        // Moves the origin to the image centre, so the shape is given around (0, 0) and turns
        // about its middle. A negative angle turns counter-clockwise on screen. The matching
        // restore puts the coordinates back.
        p.save(); p.translate(32, 32); p.rotate(-35);
        p.setPen(pen(ink, 2)); p.setBrush(yellow); p.drawRect(QRectF(-28, -9, 56, 18));
        // Eleven ticks at steps of 4.8 run from -24 to 24. Those with an even index are 9 pixels
        // long, the odd ones 5.
        for (int i = 0; i < 11; ++i) { const double x = -24 + i * 4.8; p.drawLine(QPointF(x, -9), QPointF(x, i % 2 ? -4 : 0)); }
        p.restore();
    };
    m["select"] = [](QPainter &p) {
        QPen d = pen(blue, 3); d.setStyle(Qt::DashLine); p.setPen(d); p.setBrush(QColor(0x2a, 0x7f, 0xd4, 50));
        p.drawRect(QRectF(6, 6, 40, 34));
        p.setPen(pen(ink, 2)); p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({{34, 28}, {34, 60}, {42, 52}, {48, 62}, {53, 59}, {47, 50}, {58, 50}}));
    };
    m["splice"] = [](QPainter &p) {
        arrow(p, {6, 12}, {26, 29}, ink, 3); arrow(p, {6, 52}, {26, 35}, ink, 3);
        // The dots are painted after the arrows so that they cover the blunt starts of the shafts.
        p.setPen(pen(ink, 2)); p.setBrush(blue); p.drawEllipse(QPointF(6, 12), 5, 5); p.drawEllipse(QPointF(6, 52), 5, 5);
        p.setBrush(red); p.drawEllipse(QPointF(40, 32), 10, 10);
        p.setPen(pen(ink, 3)); p.drawLine(QPointF(50, 32), QPointF(62, 32));
    };
    m["fmz"] = [](QPainter &p) {
        p.setPen(pen(ink, 2)); p.setBrush(grey);
        p.drawPolygon(QPolygonF({{8, 26}, {28, 10}, {46, 30}, {26, 46}}));
        p.setPen(Qt::NoPen); p.setBrush(blue);
        p.drawEllipse(QPointF(50, 46), 6, 9);
        letter(p, QRectF(6, 38, 26, 24), "0", red, 22);
    };
    m["edit"] = [](QPainter &p) {
        p.save(); p.translate(32, 32); p.rotate(45);
        p.setPen(pen(ink, 2)); p.setBrush(orange); p.drawRect(QRectF(-8, -28, 16, 40));
        p.setBrush(QColor(0xf5, 0xd6, 0xa8)); p.drawPolygon(QPolygonF({{-8, 12}, {8, 12}, {0, 28}}));
        p.setBrush(red.lighter(130)); p.drawRect(QRectF(-8, -28, 16, 8));
        p.restore();
        // Drawn after restore, in plain image coordinates. The pencil tip at (0, 28), turned by 45
        // degrees about (32, 32), lands at about (12, 52), which is where this dot is centred.
        p.setPen(Qt::NoPen); p.setBrush(red); p.drawEllipse(QPointF(12, 52), 4, 4);
    };
    m["rescale"] = [](QPainter &p) {
        p.setPen(pen(grey, 2)); p.setBrush(Qt::NoBrush); p.drawRect(QRectF(4, 4, 56, 56));
        shadedCube(p, Cube(16, 26, 20, 8), blue);
        arrow(p, {18, 18}, {6, 6}, red, 3); arrow(p, {46, 46}, {58, 58}, red, 3);
    };
    // In these three icons the axis colours match the rotation icons: X red, Y green, Z blue.
    m["setPlaneXY"] = [](QPainter &p) { plane(p, "X", "Y", red, green); };
    m["setPlaneXZ"] = [](QPainter &p) { plane(p, "X", "Z", red, blue); };
    m["setPlaneYZ"] = [](QPainter &p) { plane(p, "Y", "Z", green, blue); };
    m["changeBackColor"] = [](QPainter &p) {
        p.setPen(pen(ink, 2)); p.setBrush(QColor(0xf2, 0xe0, 0xc0));
        QPainterPath pal; pal.addEllipse(QRectF(4, 8, 56, 48));
        QPainterPath hole; hole.addEllipse(QRectF(36, 34, 12, 12));
        // Subtracting the path cuts a real hole: the thumb opening stays transparent instead of
        // being painted in a background colour.
        p.drawPath(pal.subtracted(hole));
        const QColor cs[4] = {red, yellow, green, blue};
        const QPointF at[4] = {{18, 22}, {32, 16}, {46, 22}, {16, 38}};
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) { p.setBrush(cs[i]); p.drawEllipse(at[i], 6, 6); }
    };
    m["massc"] = [](QPainter &p) {
        p.setPen(pen(ink, 2));
        // Squares of side 22 are stepped 14 right and 14 up, so neighbours overlap by 8 pixels and
        // the later one lies on top.
        for (int i = 0; i < 3; ++i) { p.setBrush(i == 1 ? grey : orange); p.drawRect(QRectF(6 + i * 14, 34 - i * 14, 22, 22)); }
        p.setPen(pen(green, 5)); p.drawLine(QPointF(46, 48), QPointF(62, 48)); p.drawLine(QPointF(54, 40), QPointF(54, 56));
    };
    m["clean"] = [](QPainter &p) {
        p.save(); p.translate(30, 34); p.rotate(-40);
        p.setPen(pen(ink, 2)); p.setBrush(QColor(0xf0, 0x8a, 0xa8)); p.drawRect(QRectF(-8, -22, 16, 26));
        p.setBrush(lightBlue); p.drawRect(QRectF(-8, 4, 16, 14));
        p.restore();
        p.setPen(pen(grey, 3)); p.drawLine(QPointF(30, 58), QPointF(60, 58));
    };
    m["editMat"] = [](QPainter &p) {
        QPen d = pen(blue, 3); d.setStyle(Qt::DashLine); p.setPen(d); p.setBrush(QColor(0x3c, 0xa5, 0x4a, 90));
        p.drawRect(QRectF(4, 4, 38, 38));
        p.save(); p.translate(44, 40); p.rotate(40);
        p.setPen(pen(ink, 2)); p.setBrush(orange.darker(120)); p.drawRect(QRectF(-3, -2, 6, 22));
        p.setBrush(green); p.drawRoundedRect(QRectF(-6, -16, 12, 15), 4, 4);
        p.restore();
    };
    m["gradient"] = [](QPainter &p) {
        QLinearGradient g(0, 6, 0, 58);
        g.setColorAt(0, red); g.setColorAt(0.33, yellow); g.setColorAt(0.66, QColor(0x20, 0xc0, 0xc0)); g.setColorAt(1, blue);
        p.setPen(pen(ink, 2)); p.setBrush(g); p.drawRect(QRectF(20, 6, 18, 52));
        // Five ticks 13 pixels apart span 52 pixels, the height of the bar, so the first and last
        // line up with its ends.
        for (int i = 0; i < 5; ++i) p.drawLine(QPointF(40, 6 + i * 13), QPointF(48, 6 + i * 13));
    };
    m["show"] = [](QPainter &p) { eye(p); };
    m["hide"] = [](QPainter &p) {
        // Reuses the open eye so that both states keep the same shape; the slash must follow it to
        // lie on top.
        eye(p);
        p.setPen(pen(red, 5)); p.drawLine(QPointF(12, 54), QPointF(52, 10));
    };
    m["draw"] = [](QPainter &p) {  // drawing preferences: a shaded cube under a pencil
        shadedCube(p, Cube(6, 26, 26, 10), blue);
        p.save(); p.translate(44, 30); p.rotate(45);
        p.setPen(pen(ink, 2)); p.setBrush(yellow); p.drawRect(QRectF(-5, -24, 10, 30));
        // The tip at (0, 16) lands near (33, 41) after the turn, at the right edge of the cube's
        // front face.
        p.setBrush(QColor(0xf0, 0xd8, 0xb0)); p.drawPolygon(QPolygonF({{-5, 6}, {5, 6}, {0, 16}}));
        p.restore();
    };
    m["selection"] = [](QPainter &p) {  // a dashed band with a pointer in it
        QPen dash = pen(ink, 2); dash.setStyle(Qt::DashLine);
        p.setPen(dash); p.setBrush(lightBlue); p.drawRect(QRectF(6, 8, 40, 32));
        p.setPen(pen(ink, 2)); p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({{30, 24}, {30, 58}, {38, 50}, {44, 62}, {50, 59}, {44, 47}, {55, 47}}));
    };
    m["settings"] = [](QPainter &p) {  // a gear
        p.setPen(pen(ink, 2)); p.setBrush(grey);
        QPolygonF gear;
        for (int i = 0; i < 32; ++i) {
            // Points come in pairs: i of 0 and 1 give radius 26, 2 and 3 give 18, and so on.
            // Thirty-two points, 11.25 degrees apart, therefore make eight flat-topped teeth.
            const double a = i * M_PI / 16, r = (i / 2) % 2 ? 18 : 26;
            gear << QPointF(32 + r * std::cos(a), 32 + r * std::sin(a));
        }
        p.drawPolygon(gear);
        p.setBrush(Qt::white); p.drawEllipse(QPointF(32, 32), 8, 8);
    };
    m["colors"] = [](QPainter &p) {  // three overlapping colour discs
        p.setPen(pen(ink, 2));
        // The discs are opaque, so colours do not mix where they overlap: green covers red, and
        // blue covers both.
        p.setBrush(red); p.drawEllipse(QPointF(24, 24), 15, 15);
        p.setBrush(green); p.drawEllipse(QPointF(40, 24), 15, 15);
        p.setBrush(blue); p.drawEllipse(QPointF(32, 40), 15, 15);
    };
    return m;
}

}  // namespace

int main(int argc, char **argv)
{
    // Fonts need the application object, so it has to exist before any icon with a letter is
    // drawn.
    QGuiApplication app(argc, argv);
    // Without an argument the files go into the current directory.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    for (const auto &[name, draw] : icons()) {
        QImage img(64, 64, QImage::Format_ARGB32);
        // A new QImage has undefined pixels. They are cleared to transparent before painting,
        // since the icons leave much of the area untouched.
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        // Ends the painting before the image is saved, so that everything drawn is in it.
        p.end();
        // The file format follows from the .png suffix. The directory must already exist, because
        // save does not create it. The first failure ends the program with status 1, and the icons
        // saved before it remain; the map is sorted, so those are the names that come earlier in
        // order.
        if (!img.save(dir + "/" + name + ".png"))
            return 1;
    }
    return 0;
}
