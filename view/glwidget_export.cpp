// Raster and vector pictures of the view, and printing.
#include "view/glwidget.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>

#include <gl2ps.h>

#include <unistd.h>

#include <cstdio>

#include "app/orvix.h"
#include "app/prompts.h"
#include "formats/loadentry.h"
#include "model/errors.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "view/savedialog.h"

namespace {

const char imageFilter[] =
    "JPG - JPEG(*.jpg *.jpeg);;PNG - portable network graphics(*.png);;BMP - Bitmap Picture(*.bmp);;"
    "SVG - Scalable Vector Graphics(*.svg);;PDF - Portable Document Format (*.pdf);;PS - PostScript(*.ps);;"
    "EPS - Encapsulated PostScript(*.eps);;";

struct RasterRow {
    const char *suffix;
    const char *format;
};

const RasterRow rasterRows[] = {
    {".jpg", "JPG"}, {".jpeg", "JPG"}, {".png", "PNG"}, {".bmp", "BMP"},
};

struct VectorRow {
    const char *suffix;
    GLint format;
};

// ".eps" comes before ".ps", which also ends every EPS name.
const VectorRow vectorRows[] = {
    {".svg", GL2PS_SVG}, {".pdf", GL2PS_PDF}, {".eps", GL2PS_EPS}, {".ps", GL2PS_PS},
};

template <typename Row, size_t N>
const Row *rowFor(const Row (&rows)[N], const QString &name)
{
    for (const Row &row : rows)
        if (name.endsWith(QLatin1String(row.suffix), Qt::CaseInsensitive))
            return &row;
    return nullptr;
}

// The models draw their own line widths and point sizes from the settings,
// so the grab thickens those, and puts them back when it is done.
class ThickerStrokes
{
public:
    ThickerStrokes(ViewSettings &settings, int factor) : settings(settings), saved(settings)
    {
        for (int ViewSettings::*field : fields)
            settings.*field *= factor;
    }
    ~ThickerStrokes()
    {
        for (int ViewSettings::*field : fields)
            settings.*field = saved.*field;
    }
    ThickerStrokes(const ThickerStrokes &) = delete;
    ThickerStrokes &operator=(const ThickerStrokes &) = delete;

private:
    static constexpr int ViewSettings::*fields[] = {
        &ViewSettings::pointThickness, &ViewSettings::selPointThickness, &ViewSettings::lineThickness,
        &ViewSettings::boundLineThickness, &ViewSettings::axisThickness, &ViewSettings::isoline_width,
    };
    ViewSettings &settings;
    const ViewSettings saved;
};

// What one zone hands to OpenGL when it draws, counted in primitives.
qint64 zonePrimitives(const BasicClass *zone)
{
    const ViewState &v = zone->viewState;
    qint64 n = 0;
    if (v.faceMode != 0)
        n += zone->triangleVertexCount / 3;
    if (v.edgeMode != 0)
        n += zone->edgeVertexCount / 2;
    if (v.showPoints)
        n += zone->CountOfVertices;
    if (v.showColorLines)
        n += zone->colorLineVertexCount / 2;
    return n;
}

qint64 viewPrimitives(const ModelListClass &models)
{
    qint64 n = 0;
    for (int i = 0; i < models.count(); ++i) {
        const ModelClass *m = models.at(i);
        if (!m || !m->visible)
            continue;
        for (const MeshClass *mesh : m->meshes)
            n += zonePrimitives(mesh);
        for (const GridClass *grid : m->grids)
            n += zonePrimitives(grid);
    }
    return n;
}

// The BSP sort grows much faster than the primitive count and has failed on
// views near 100,000 triangles, and occlusion culling also grows faster
// (half a minute for 600,000 triangles, against two seconds without).
// Above this size the simple sort is used without culling: its back-to-front
// order paints the hidden parts over, the file only grows.
constexpr qint64 largeViewPrimitives = 20000;

// gl2ps feedback buffers in floats: the first try, and the bound of the
// doubled buffers tried after overflows (512 MB).
constexpr GLint firstFeedbackBuffer = 9999999;
constexpr GLint lastFeedbackBuffer = GLint(1) << 27;

struct SortChoice {
    GLint sort;
    GLint options;
};

SortChoice sortChoice(bool bspWanted, qint64 primitives)
{
    const bool large = primitives > largeViewPrimitives;
    if (bspWanted && !large)
        return {GL2PS_BSP_SORT,
                GL2PS_SIMPLE_LINE_OFFSET | GL2PS_BEST_ROOT | GL2PS_OCCLUSION_CULL | GL2PS_USE_CURRENT_VIEWPORT};
    return {GL2PS_SIMPLE_SORT, (large ? 0 : GL2PS_OCCLUSION_CULL) | GL2PS_USE_CURRENT_VIEWPORT};
}

int codeOfPage(GLint page)
{
    switch (page) {
    case GL2PS_SUCCESS:
    case GL2PS_NO_FEEDBACK:  // an empty view still gives a complete, empty page
        return 0;
    case GL2PS_OVERFLOW:
        return errNoMemory;
    default:
        return errUnknown;
    }
}

QString codeMessage(int code)
{
    return QCoreApplication::translate("Orvix", orvix::formats::errorText(code));
}

// A QImage must stay below 2 GB; the grab also holds a mirrored copy of the
// frame, and the window system the grown back buffer.  256 MB a picture
// keeps all of them within an ordinary machine's memory.
constexpr qint64 grabPixelBudget = qint64(1) << 26;

}  // namespace

constexpr int ViewSettings::*ThickerStrokes::fields[];

int GLWidget::oversamplingFactor(int wanted, int w, int h)
{
    GLint dims[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    int k = qMax(wanted, 1);
    while (k > 1 && (qint64(k) * w > dims[0] || qint64(k) * h > dims[1] ||
                     qint64(k) * w * qint64(k) * h > grabPixelBudget))
        --k;
    return k;
}

QImage GLWidget::grabOversampled()
{
    const QSize size = this->size();
    makeCurrent();
    const int k = oversamplingFactor(settings.printingQuality, size.width(), size.height());
    const auto resizeTo = [this](const QSize &s) {
        resize(s);
        // The window system has to see the new size before GL draws into it,
        // or a grab that follows another one reads an empty frame.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        makeCurrent();
    };
    QImage picture;
    {
        const ThickerStrokes thicker(settings, k);
        resizeTo(size * k);
        glLineWidth(GLfloat(settings.lineThickness));
        glPointSize(GLfloat(settings.pointThickness));
        resizeGL(width(), height());
        paintGL();
        picture = grabFrameBuffer(false);
    }
    resizeTo(size);
    glLineWidth(GLfloat(settings.lineThickness));
    glPointSize(GLfloat(settings.pointThickness));
    resizeGL(width(), height());
    paintGL();
    return picture;
}

namespace {

// QSaveFile keeps the old file until the new one is complete.
int writeRaster(const QImage &picture, const QString &name, const char *format)
{
    if (picture.isNull())
        return errUnknown;
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return errOpenFile;
    if (!picture.save(&file, format, 95))
        return errUnknown;
    return file.commit() ? 0 : errOpenFile;
}

}  // namespace

int GLWidget::saveView(QString name)
{
    if (const RasterRow *raster = rowFor(rasterRows, name))
        return writeRaster(grabOversampled(), name, raster->format);
    const VectorRow *vector = rowFor(vectorRows, name);
    if (!vector)
        return errFileType;

    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return errOpenFile;
    const int fd = dup(file.handle());
    FILE *stream = fd < 0 ? nullptr : fdopen(fd, "wb");
    if (!stream) {
        if (fd >= 0)
            ::close(fd);
        return errOpenFile;
    }
    makeCurrent();
    paintGL();
    const SortChoice choice = sortChoice(settings.isBSPenable, viewPrimitives(models));
    const QByteArray fileName = QFile::encodeName(name);
    // Each try starts from an empty file, so an overflowed page leaves nothing behind.
    const auto recordPage = [&](GLint buffer) -> GLint {
        rewind(stream);
        if (ftruncate(fileno(stream), 0) != 0)
            return GL2PS_ERROR;
        const GLint begun = gl2psBeginPage("ScreenShot", "Orvix", nullptr, vector->format, choice.sort,
                                           choice.options, GL_RGBA, 0, nullptr, 0, 0, 0, buffer, stream,
                                           fileName.constData());
        if (begun != GL2PS_SUCCESS)
            return begun;
        paintGL();
        return gl2psEndPage();
    };
    GLint page = GL2PS_OVERFLOW;
    recordingVectorPage = true;
    for (GLint buffer = firstFeedbackBuffer; page == GL2PS_OVERFLOW && buffer <= lastFeedbackBuffer; buffer *= 2)
        page = recordPage(buffer);
    recordingVectorPage = false;
    const bool flushed = fflush(stream) == 0 && !ferror(stream);
    fclose(stream);
    makeCurrent();
    paintGL();
    const int code = codeOfPage(page);
    if (code != 0)
        return code;
    return flushed && file.commit() ? 0 : errOpenFile;
}

void GLWidget::save2pic()
{
    const QString folder = mainWindow ? mainWindow->lastFolder : QString();
    const QString name = orvix::askSaveFileName(this, tr("Save image As..."), folder, QLatin1String(imageFilter));
    if (name.isEmpty())
        return;
    const int code = saveView(name);
    if (code != 0)
        Prompts::current().message(name + QStringLiteral(": ") + codeMessage(code));
}

void GLWidget::printGLpreview()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog dialog(&printer, this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &GLWidget::printGLprint);
    dialog.exec();
}

void GLWidget::printGLprint(QPrinter *printer)
{
    const QImage picture = grabOversampled();
    if (picture.isNull() || !printer)
        return;
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    QSize fitted = picture.size();
    fitted.scale(page.size(), Qt::KeepAspectRatio);
    QPainter painter;
    if (!painter.begin(printer))
        return;
    painter.setViewport((page.width() - fitted.width()) / 2, (page.height() - fitted.height()) / 2,
                        fitted.width(), fitted.height());
    painter.setWindow(picture.rect());
    painter.drawImage(QPointF(0, 0), picture);
    painter.end();
}
