// Pictures of the view: raster files through the oversampled grab, vector
// drawings through gl2ps checked by outside readers, and printing.
#include "view/export_fixture.h"
#include "common/casename.h"

#include <QImage>
#include <QImageReader>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>

#include <GL/gl.h>

using namespace orvix::test;

namespace {

// Pixels that differ from the black background.
int litPixels(const QImage &image)
{
    // RGB32 gives one 32-bit QRgb per pixel whatever the source format, which the row cast below
    // relies on. The top byte is not colour, so the mask drops it: 0xFF000000 counts as black, not
    // lit.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int lit = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            lit += (row[x] & 0xFFFFFF) != 0;
    }
    return lit;
}

// Returns at most n bytes. A shorter file gives fewer, and one that cannot be opened gives an
// empty array, so a prefix check on it fails without a crash.
QByteArray head(const QString &path, int n)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.read(n);
}

// Puts a 4 by 4 sheet, 32 triangles, into the view before each test. The base SetUp has to run
// first, since show() needs the window it makes.
class ExportTest : public ExportFixture
{
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        show(triangleSheet(4));
    }
};

// ---- raster ----------------------------------------------------------------

struct RasterCase {
    const char *name;
    // Multiplies both sides of the picture, so 2 gives four times the pixels.
    int quality;
    const char *format;  // as QImageReader reads it back
};

class RasterExportTest : public ExportTest, public ::testing::WithParamInterface<RasterCase>
{
};

// Another grab just before must not leave the oversampled one black.
TEST_P(RasterExportTest, PictureIsQualityTimesTheViewAndShowsTheModel)
{
    const RasterCase c = GetParam();
    GLWidget *v = view();
    v->settings.printingQuality = c.quality;
    const QSize size = v->size();
    ASSERT_GT(litPixels(v->grabFrameBuffer()), 0);

    const QString path = pathOf(QString::fromUtf8(c.name));
    const QStringList before = entries(home);
    ASSERT_EQ(v->saveView(path), 0);
    // Exactly one new entry, so a temporary file left beside the picture would fail here.
    EXPECT_EQ(entries(home).size(), before.size() + 1);

    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray(c.format));
    const QImage picture = reader.read();
    EXPECT_EQ(picture.size(), size * c.quality);
    // More than a twentieth of the picture has to be lit: a 1000 by 600 picture needs over 30000
    // lit pixels.
    EXPECT_GT(litPixels(picture), picture.width() * picture.height() / 20);
    // The larger picture must not leave the widget itself resized.
    EXPECT_EQ(v->size(), size);
}

// The mixed-case suffixes check that case does not matter when the format is chosen, and the
// Cyrillic name checks a path outside ASCII.
INSTANTIATE_TEST_SUITE_P(Suffixes, RasterExportTest,
                         ::testing::Values(RasterCase{"pic.png", 1, "png"}, RasterCase{"pic.png", 2, "png"},
                                           RasterCase{"pic.PNG", 2, "png"}, RasterCase{"pic.jpg", 1, "jpeg"},
                                           RasterCase{"pic.Jpeg", 2, "jpeg"}, RasterCase{"pic.bmp", 1, "bmp"},
                                           RasterCase{"снимок.png", 2, "png"}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(c.name, c.quality, c.format);
    });

TEST_F(ExportTest, GrabThickensLinesAndPointsAndPutsTheSettingsBack)
{
    GLWidget *v = view();
    v->settings.colors.edges = QStringLiteral("#FFFFFF");
    v->applyColors();
    // With faces and points off and edges in white, the lit pixels come from lines, so their count
    // follows line width.
    model->setFaceMode(0);
    model->setEdgeMode(2);
    model->setShowPoints(false);
    // Display lists belong to a GL context, so the view's context must be current before they are
    // built.
    v->makeCurrent();
    model->buildDisplayLists();
    const ViewSettings before = v->settings;

    v->settings.printingQuality = 1;
    const int thin = litPixels(v->grabOversampled());
    v->settings.printingQuality = 3;
    const int thick = litPixels(v->grabOversampled());

    // Three times the length at once; three times the width only if the
    // widths grew with the picture.
    ASSERT_GT(thin, 0);
    // If thin is 1000, a picture three times larger with unchanged widths lights about 3000
    // pixels, and one with widths scaled too about 9000. The limit of 6000 lies between them.
    EXPECT_GT(thick, 6 * thin);
    // The grab works with the view's live settings, so every thickness must be back to its value
    // from before, or the screen would go on drawing thick lines.
    EXPECT_EQ(v->settings.lineThickness, before.lineThickness);
    EXPECT_EQ(v->settings.pointThickness, before.pointThickness);
    EXPECT_EQ(v->settings.boundLineThickness, before.boundLineThickness);
    EXPECT_EQ(v->settings.axisThickness, before.axisThickness);
    EXPECT_EQ(v->settings.selPointThickness, before.selPointThickness);
    EXPECT_EQ(v->settings.isoline_width, before.isoline_width);
}

TEST_F(ExportTest, OversamplingStaysWithinWhatGlAndQImageHold)
{
    // glGetIntegerv needs a current context; without one the limits would not be filled in.
    view()->makeCurrent();
    GLint dims[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    struct Case {
        int wanted, w, h;
    };
    // The first request is small enough to be granted, the 64s ask for more than fits, and 0 and
    // -3 must come out as 1.
    for (const Case c : {Case{4, 100, 80}, Case{64, 1000, 700}, Case{64, 2000, 100}, Case{0, 100, 100},
                         Case{-3, 100, 100}, Case{64, 20000, 20000}}) {
        const int k = GLWidget::oversamplingFactor(c.wanted, c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.wanted << " at " << c.w << "x" << c.h << " gives " << k);
        EXPECT_GE(k, 1);
        EXPECT_LE(k, qMax(c.wanted, 1));
        // A factor of 1 is the floor even when the view alone passes a limit, as 20000 by 20000
        // may, so the limits bind only above it.
        if (k > 1) {
            EXPECT_LE(qint64(k) * c.w, dims[0]);
            EXPECT_LE(qint64(k) * c.h, dims[1]);
            // Bytes of a 32-bit image, kept under 2^31. A 1000 by 700 view takes 2,800,000 bytes,
            // so 27 fits with 2,041,200,000 and 28 does not with 2,195,200,000. The qint64 casts
            // keep the product from overflowing an int.
            EXPECT_LT(qint64(k) * c.w * 4 * qint64(k) * c.h, qint64(1) << 31);
        }
    }
    // A function that returned 1 every time would pass the loop; this demands that an affordable
    // request is met in full.
    EXPECT_EQ(GLWidget::oversamplingFactor(4, 100, 80), 4);
}

// ---- vector ----------------------------------------------------------------

struct VectorCase {
    const char *name;
    // The bytes the file must begin with. The PostScript entry ends in a newline so that an EPSF
    // header cannot match it.
    const char *magic;
    QStringList (*checks)(const QString &path);  // outside programs, first word the program
    bool bsp = false;                             // the sort asked for
};

// The test splits these command lines at spaces, so the path must not contain one. With --noout
// xmllint only parses, and a parse error shows in its exit code.
QStringList svgChecks(const QString &p)
{
    return {"xmllint --noout " + p};
}
// qpdf examines the file's structure, while pdftoppm has to render the pages, at a coarse 10 dpi,
// into files whose names begin with the drawing's path.
QStringList pdfChecks(const QString &p)
{
    return {"qpdf --check " + p, "pdftoppm -r 10 -png " + p + " " + p + ".page"};
}
// The nullpage device makes Ghostscript run the whole program without producing a picture.
// -dNOPAUSE and -dBATCH keep it from waiting for input between pages or at the end.
QStringList psChecks(const QString &p)
{
    return {"gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage " + p};
}

class VectorExportTest : public ExportTest, public ::testing::WithParamInterface<VectorCase>
{
};

TEST_P(VectorExportTest, DrawingIsReadByAnOutsideReader)
{
    const VectorCase c = GetParam();
    view()->settings.isBSPenable = c.bsp;
    const QString path = pathOf(QString::fromUtf8(c.name));
    ASSERT_EQ(view()->saveView(path), 0);
    EXPECT_TRUE(head(path, 64).startsWith(c.magic)) << head(path, 64).constData();
    for (const QString &check : c.checks(path)) {
        QStringList words = check.split(' ');
        // Taking the program off the front leaves just its arguments in the list.
        const QString program = words.takeFirst();
        QString output;
        EXPECT_EQ(runProgram(program, words, &output, 60000), 0) << check.toStdString() << "\n"
                                                                  << output.toStdString();
    }
    // saveView() has to lower the recording flag before it returns.
    EXPECT_FALSE(view()->recordingVectorPage);
}

// The last three rows repeat one name per format with the BSP sort asked for; the flag goes into
// the test name as well.
INSTANTIATE_TEST_SUITE_P(Suffixes, VectorExportTest,
                         ::testing::Values(VectorCase{"view.svg", "<?xml", svgChecks},
                                           VectorCase{"view.SVG", "<?xml", svgChecks},
                                           VectorCase{"view.pdf", "%PDF", pdfChecks},
                                           VectorCase{"вид.Pdf", "%PDF", pdfChecks},
                                           VectorCase{"view.ps", "%!PS-Adobe-3.0\n", psChecks},
                                           VectorCase{"view.eps", "%!PS-Adobe-3.0 EPSF", psChecks},
                                           VectorCase{"view.EPS", "%!PS-Adobe-3.0 EPSF", psChecks},
                                           VectorCase{"bsp.svg", "<?xml", svgChecks, true},
                                           VectorCase{"bsp.pdf", "%PDF", pdfChecks, true},
                                           VectorCase{"bsp.eps", "%!PS-Adobe-3.0 EPSF", psChecks, true}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(c.name, orvix::test::flag(c.bsp, "bsp"));
    });

TEST_F(ExportTest, EpsCarriesTheViewAsItsBoundingBox)
{
    const QString path = pathOf("box.eps");
    ASSERT_EQ(view()->saveView(path), 0);
    const QByteArray text = head(path, 4096);
    // The box runs from the origin to the view's size, one unit per pixel: a 700 by 500 view gives
    // "0 0 700 500". The closing newline keeps 500 from matching 5000.
    const QByteArray box = "%%BoundingBox: 0 0 " + QByteArray::number(view()->width()) + " " +
                           QByteArray::number(view()->height()) + "\n";
    EXPECT_TRUE(text.contains(box)) << text.left(400).constData();
}

// Large views overflow gl2ps's first buffer and are too big for the BSP sort.
TEST_F(ExportTest, SixHundredThousandTrianglesGiveAValidEpsEvenWithBspAsked)
{
    view()->settings.isBSPenable = true;
    // Alone in the view: a model already shown would place the large sheet
    // by its own scale, and most of it would fall outside the page.
    view()->makeCurrent();
    view()->models.remove(1);
    // 2 x 548 x 548 is 600608 triangles; 547 would give 598418 and miss the 600000 asserted next.
    show(triangleSheet(548));
    // Three vertices make a triangle. Checking here separates a sheet that was not fully
    // triangulated from a faulty export.
    ASSERT_GE(model->meshes.at(0)->triangleVertexCount / 3, 600000);
    const QString path = pathOf("large.eps");
    ASSERT_EQ(view()->saveView(path), 0);
    // Some 30 bytes a triangle; an overflowed or culled page is far smaller.
    EXPECT_GT(QFileInfo(path).size(), 600000 * 20);
    QString output;
    EXPECT_EQ(runProgram("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", path}, &output,
                         240000),
              0)
        << output.toStdString();
}

TEST_F(ExportTest, ExistingFileIsReplacedWhole)
{
    const QString path = pathOf("again.svg");
    ASSERT_EQ(view()->saveView(path), 0);
    const qint64 first = QFileInfo(path).size();
    ASSERT_EQ(view()->saveView(path), 0);
    // An equal size shows that the second save replaced the content and did not append to it.
    EXPECT_EQ(QFileInfo(path).size(), first);
    // The filter matches any name containing "again", so a backup or temporary copy would show up
    // too.
    EXPECT_EQ(entries(home).filter(QStringLiteral("again")), QStringList{"again.svg"});
}

// ---- the command with its dialog -------------------------------------------

TEST_F(ExportTest, DialogAsksForAnImageNameInTheLastFolder)
{
    window->lastFolder = home + "/shots";
    const QStringList before = entries(home);
    view()->save2pic();
    EXPECT_EQ(dialog.calls, 1);
    EXPECT_EQ(dialog.caption, "Save image As...");
    EXPECT_EQ(dialog.folder, home + "/shots");
    EXPECT_EQ(dialog.filter,
              "JPG - JPEG(*.jpg *.jpeg);;PNG - portable network graphics(*.png);;BMP - Bitmap Picture(*.bmp);;"
              "SVG - Scalable Vector Graphics(*.svg);;PDF - Portable Document Format (*.pdf);;"
              "PS - PostScript(*.ps);;EPS - Encapsulated PostScript(*.eps);;");
    // Cancelled: nothing written, nothing said.
    EXPECT_EQ(entries(home), before);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

struct RefusedCase {
    const char *name;  // under the home folder
    // Expected after the full path and a colon, as the only message.
    const char *message;
};

class RefusedExportTest : public ExportTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedExportTest, WritesNothingAndSaysSo)
{
    const QStringList before = entries(home);
    dialog.answer = pathOf(QString::fromUtf8(GetParam().name));
    view()->save2pic();
    EXPECT_EQ(entries(home), before);
    EXPECT_EQ(prompts.messages, QStringList{dialog.answer + ": " + GetParam().message});
}

// "view.svg.bak" shows that a known suffix in the middle of a name does not count. The "missing/"
// names have good suffixes but no folder, so opening fails, once for a raster and once for a
// vector format.
INSTANTIATE_TEST_SUITE_P(Names, RefusedExportTest,
                         ::testing::Values(RefusedCase{"view.txt", "Error filetype."},
                                           RefusedCase{"view", "Error filetype."},
                                           RefusedCase{"view.svg.bak", "Error filetype."},
                                           RefusedCase{"missing/view.png", "Error opening file."},
                                           RefusedCase{"missing/view.eps", "Error opening file."}),
    orvix::test::NameBy<&RefusedCase::name>());

TEST_F(ExportTest, ChosenNameIsWrittenWithoutMessage)
{
    dialog.answer = pathOf("chosen.pdf");
    view()->save2pic();
    EXPECT_TRUE(head(dialog.answer, 4).startsWith("%PDF"));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// ---- printing --------------------------------------------------------------

// The bounding box of the non-white pixels of a page image.
QRect inkBox(const QImage &page)
{
    // Starts as a null rectangle, which uniting ignores, so the first dark pixel sets the box. A
    // page without ink returns it invalid, and the caller asserts on that.
    QRect box;
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (qGray(rgb.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

struct PrintCase {
    int w, h;  // the view
    QPageLayout::Orientation orientation;
};

class PrintTest : public ExportTest, public ::testing::WithParamInterface<PrintCase>
{
};

// The black view is the ink on the white page; its margins must match on
// the side where it does not fill the page.
TEST_P(PrintTest, PictureIsCentredOnThePage)
{
    const PrintCase c = GetParam();
    GLWidget *v = view();
    v->settings.printingQuality = 1;
    // Equal minimum and maximum sizes stop the window's layout from choosing another size; the
    // events processed next let the resize arrive.
    v->setMinimumSize(c.w, c.h);
    v->setMaximumSize(c.w, c.h);
    QCoreApplication::processEvents();
    ASSERT_EQ(v->size(), QSize(c.w, c.h));

    const QString pdf = pathOf("printed.pdf");
    {
        // The printer lives only in this block, so it is gone before the PDF is read.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(c.orientation);
        v->printGLprint(&printer);
    }
    EXPECT_EQ(v->size(), QSize(c.w, c.h));
    QString output;
    // At 50 dpi an A4 page is roughly 413 by 585 pixels. -singlefile leaves out the page number,
    // giving the "printed.png" loaded below.
    ASSERT_EQ(runProgram("pdftoppm", {"-r", "50", "-png", "-singlefile", pdf, pathOf("printed")}, &output), 0)
        << output.toStdString();
    const QImage page(pathOf("printed.png"));
    ASSERT_FALSE(page.isNull());
    const QRect ink = inkBox(page);
    ASSERT_TRUE(ink.isValid());
    // QRect::right() is the last column inside the box, hence the extra 1: on a page 413 wide, ink
    // from column 10 to 402 leaves 10 on both sides.
    const int left = ink.left(), right = page.width() - 1 - ink.right();
    const int top = ink.top(), bottom = page.height() - 1 - ink.bottom();
    EXPECT_NEAR(left, right, 2) << left << " " << right;
    EXPECT_NEAR(top, bottom, 2) << top << " " << bottom;
    // The picture must keep the view's proportions, for example 3.0 for 600 by 200.
    EXPECT_NEAR(double(ink.width()) / ink.height(), double(c.w) / c.h, 0.03);
}

// The first and last shapes are wider than the portrait page and leave bands above and below; the
// second is narrower than the landscape page and leaves them at the sides.
INSTANTIATE_TEST_SUITE_P(Shapes, PrintTest,
                         ::testing::Values(PrintCase{600, 200, QPageLayout::Portrait},
                                           PrintCase{200, 500, QPageLayout::Landscape},
                                           PrintCase{500, 400, QPageLayout::Portrait}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(std::to_string(c.w) + "x" + std::to_string(c.h));
    });

TEST_F(ExportTest, PreviewRunsOnALandscapePrinterAndCloses)
{
    bool seen = false;
    // Starts as the opposite of what is expected, so the last check passes only if the timer
    // really read the printer.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        // The dialog may not be up at the first tick, so wait for a later one.
        if (!preview || !preview->isVisible())
            return;
        seen = true;
        orientation = preview->printer()->pageLayout().orientation();
        // printGLpreview() blocks in the modal dialog, whose event loop fires this timer.
        // Rejecting lets the call return; the printer has to be read before that.
        preview->reject();
    });
    poll.start(50);
    view()->printGLpreview();
    poll.stop();
    EXPECT_TRUE(seen);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
}

}  // namespace

// Axis labels are bitmap text on screen; in a vector drawing they must be real
// text, not filled boxes.
TEST_F(ExportTest, AxisLabelsAreTextInAVectorDrawing)
{
    model->viewState.showAxes = true;
    const QString path = pathOf("axes.svg");
    ASSERT_EQ(view()->saveView(path), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    // An SVG text element holds its label between tags, so a real X appears as ">X<", while a
    // filled box contains no letter.
    EXPECT_TRUE(svg.contains(">X<")) << "no X label";
    EXPECT_TRUE(svg.contains(">Y<")) << "no Y label";
    EXPECT_TRUE(svg.contains(">Z<")) << "no Z label";
}
