/*
 * Draws the graph off screen, encodes it in memory as PNG, SVG or PDF, and puts the finished bytes
 * in a file. The command-line run reads its options first, then has an offscreen Qt application
 * made, then writes the picture. PNG goes through a raster image while SVG and PDF are painted
 * straight into the buffer, but all three share one painting routine. Failures come back as false
 * with a reason, which the run prints before returning 2.
 */
#include "plotter/qt_plot_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cstdio>

#include "common/base/atomic_file.h"
#include "common/draw/qt_painter_canvas.h"
#include "common/winsys/qt_app.h"
#include "plotter/plotutil.h"

namespace qm {

namespace {

// Paints the graph on a device whose painter could be opened.
bool paint_on(QPaintDevice& device, int width, int height) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    QtPainterCanvas canvas(painter);
    paint_plot_window(canvas, Rect{0, 0, width, height});
    // Ending the painter completes the output on the device, so its result decides success.
    return painter.end();
}

// The whole picture in the format's bytes; false when its back end could not make it.
bool render_picture(PictureFormat format, int width, int height, QByteArray& bytes) {
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    bool made = false;
    switch (format) {
        case PictureFormat::Png: made = render_plot_image(width, height).save(&buffer, "PNG"); break;
        case PictureFormat::Svg: {
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            svg.setSize(QSize(width, height));
            svg.setViewBox(QRect(0, 0, width, height));
            svg.setTitle("Quillgraph");
            made = paint_on(svg, width, height);
            break;
        }
        case PictureFormat::Pdf: {
            // One point per pixel: the page is the window's size.
            QPdfWriter pdf(&buffer);
            // At 72 dots per inch one device unit is one point: a width of 800 fills a page 800
            // points wide. Qt's finer default would shrink the drawing into a corner.
            pdf.setResolution(72);
            pdf.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf.setTitle("Quillgraph");
            made = paint_on(pdf, width, height);
            break;
        }
    }
    // The SVG and PDF writers are local to their cases, so they are gone before the buffer they
    // write to closes.
    buffer.close();
    return made && !bytes.isEmpty();
}

}  // namespace

QImage render_plot_image(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the background is filled before painting.
    image.fill(Qt::white);
    paint_on(image, width, height);
    return image;
}

bool write_plot_picture(const std::string& path, PictureFormat format, int width, int height, std::string& error) {
    QByteArray bytes;
    if (!render_picture(format, width, height, bytes)) {
        error = "cannot write " + path + ": the picture could not be drawn";
        return false;
    }
    // The old picture is replaced only by a whole new one.
    std::string why;
    if (write_file_atomically(path, std::vector<uint8_t>(bytes.begin(), bytes.end()), USER_FILE, nullptr, &why))
        return true;
    error = "cannot write " + path + ": " + why;
    return false;
}

int run_export(int argc, char** argv) {
    ExportOptions opts;
    if (!prepare_plot_command(std::vector<std::string>(argv + 1, argv + argc), opts)) return 2;
    // Held until the function returns, because Qt needs a living application object to draw text.
    const auto app = ensure_offscreen_qt_app(argc, argv);
    std::string error;
    if (!write_plot_picture(opts.output, opts.format, opts.width, opts.height, error)) {
        std::fprintf(stderr, "quillgrf: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

}  // namespace qm
