#pragma once
// The canvas on a QPainter. It serves whatever the painter is open on: a widget in its
// paint event, a QImage, an SVG file (QSvgGenerator), a PDF file (QPdfWriter) or the
// printer. Text cells, rectangles and wedges follow the window system's conventions
// (a text's point is its cell's top left, right and bottom edges lie just outside).
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QTransform>
#include <string>

#include "common/draw/canvas.h"

namespace qm {

// The face drawn for a face name: a serif face of the machine for "Tms Rmn".
std::string stand_in_face(const std::string& face);

// The metrics that font f has when selected on a canvas painting on device.
FontMetrics font_metrics_on(const Font& f, QPaintDevice* device);

class QtPainterCanvas : public Canvas {
public:
    // The painter must be active; its transform at this moment is kept under the mapping.
    explicit QtPainterCanvas(QPainter& painter);

    void set_isotropic(Size window_ext, Size viewport_ext) override;
    void set_viewport_origin(Point device) override;
    void select_pen(const Pen& pen) override;
    void select_brush(const Brush& brush) override;
    void select_font(const Font& font) override;
    FontMetrics font_metrics() override;
    void set_text_colour(Rgb colour) override;
    void set_bk_colour(Rgb colour) override;
    void set_bk_mode(BkMode mode) override;
    void move_to(Point p) override;
    void line_to(Point p) override;
    void rectangle(const Rect& r) override;
    void fill_rect(const Rect& r, Rgb colour) override;
    void ellipse(const Rect& bounds) override;
    void pie(const Rect& bounds, Point start, Point end) override;
    void text_out(Point top_left, const std::string& text) override;
    void draw_text(const Rect& r, const std::string& text, unsigned flags) override;

private:
    void apply_mapping();
    void write_text(const QRectF& cell, double ascent, const QString& text);

    QPainter& painter_;
    QTransform base_;
    Mapping mapping_;
    QFont font_;
    FontMetrics metrics_;
    QColor text_colour_{Qt::black};
    QColor bk_colour_{Qt::white};
    BkMode bk_mode_ = BkMode::Opaque;
    Point position_;
};

}  // namespace qm
