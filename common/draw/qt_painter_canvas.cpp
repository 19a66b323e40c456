#include "common/draw/qt_painter_canvas.h"

#include "common/draw/qt_string.h"

#include <QFontMetricsF>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr int DEFAULT_FONT_HEIGHT = 16;

QColor qcolour(Rgb c) { return QColor(c.r, c.g, c.b); }

// The box whose outline passes through the corners' pixels: right and bottom are
// outside a window-system rectangle, inside a painter's.
QRectF inclusive_box(const Rect& r) {
    const int left = std::min(r.left, r.right), right = std::max(r.left, r.right);
    const int top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
    return QRectF(left, top, std::max(0, right - left - 1), std::max(0, bottom - top - 1));
}

// The painter's angle (degrees, counter-clockwise on the device, 0 at 3 o'clock) of p.
double device_angle(QPointF centre, Point p, const Mapping& m) {
    const double dx = (p.x - centre.x()) * m.scale_x();
    const double dy = (p.y - centre.y()) * m.scale_y();
    return std::atan2(-dy, dx) * 180.0 / M_PI;
}

// The average character width of a face: that of the letters and digits, so that a
// text of n characters takes about n times it, as the layout counts.
const QString WIDTH_SAMPLE = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

double average_width(const QFont& font, QPaintDevice* device) {
    return QFontMetricsF(font, device).horizontalAdvance(WIDTH_SAMPLE) / WIDTH_SAMPLE.size();
}

// A font description made real: the height asked for is the character height
// (ascent + descent), the width the average character width.
QFont realise(const Font& f, QPaintDevice* device) {
    QFont q(qs(stand_in_face(f.face)));
    q.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight > 0 ? f.weight : 400, 1, 1000)));
    const int height = f.height > 0 ? f.height : DEFAULT_FONT_HEIGHT;
    q.setPixelSize(height);
    const QFontMetricsF probe(q, device);
    const double cell = probe.ascent() + probe.descent();
    if (cell > 0) q.setPixelSize(std::max(1, static_cast<int>(std::lround(height * height / cell))));
    if (f.width > 0) {
        const double natural = average_width(q, device);
        if (natural > 0) q.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * f.width / natural)), 1, 4000));
    }
    return q;
}

}  // namespace

std::string stand_in_face(const std::string& face) { return face == "Tms Rmn" ? "DejaVu Serif" : face; }

QtPainterCanvas::QtPainterCanvas(QPainter& painter) : painter_(painter), base_(painter.transform()) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    select_pen(Pen{});
    select_brush(Brush{});
    select_font(Font{});
    apply_mapping();
}

void QtPainterCanvas::apply_mapping() {
    painter_.setTransform(QTransform(mapping_.scale_x(), 0, 0, mapping_.scale_y(), mapping_.viewport_origin.x,
                                     mapping_.viewport_origin.y) *
                          base_);
}

void QtPainterCanvas::set_isotropic(Size window_ext, Size viewport_ext) {
    mapping_ = Mapping{window_ext, viewport_ext, {}};
    apply_mapping();
}

void QtPainterCanvas::set_viewport_origin(Point device) {
    mapping_.viewport_origin = device;
    apply_mapping();
}

void QtPainterCanvas::select_pen(const Pen& pen) {
    if (pen.style == PenStyle::Null) {
        painter_.setPen(Qt::NoPen);
        return;
    }
    QPen q(qcolour(pen.colour));
    q.setWidth(std::max(1, pen.width));
    q.setCapStyle(pen.width > 1 ? Qt::RoundCap : Qt::SquareCap);
    q.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(q);
}

void QtPainterCanvas::select_brush(const Brush& brush) {
    painter_.setBrush(brush.style == BrushStyle::Hollow ? QBrush(Qt::NoBrush) : QBrush(qcolour(brush.colour)));
}

namespace {

FontMetrics metrics_of(const QFont& font, QPaintDevice* device) {
    const QFontMetrics fm(font, device);
    return {fm.ascent() + fm.descent(), fm.leading(),
            std::max(1, static_cast<int>(std::lround(average_width(font, device))))};
}

}  // namespace

FontMetrics font_metrics_on(const Font& f, QPaintDevice* device) { return metrics_of(realise(f, device), device); }

void QtPainterCanvas::select_font(const Font& font) {
    font_ = realise(font, painter_.device());
    metrics_ = metrics_of(font_, painter_.device());
}

FontMetrics QtPainterCanvas::font_metrics() { return metrics_; }

void QtPainterCanvas::set_text_colour(Rgb colour) { text_colour_ = qcolour(colour); }

void QtPainterCanvas::set_bk_colour(Rgb colour) { bk_colour_ = qcolour(colour); }

void QtPainterCanvas::set_bk_mode(BkMode mode) { bk_mode_ = mode; }

void QtPainterCanvas::move_to(Point p) { position_ = p; }

void QtPainterCanvas::line_to(Point p) {
    painter_.drawLine(QPoint(position_.x, position_.y), QPoint(p.x, p.y));
    position_ = p;
}

// With a thin pen the rectangle is made of plain fills, the window system's pixels
// exactly: the pen's colour on the first and last rows and columns, the brush inside.
// Plain fills are many times faster than painted outlines, and bars cover much of a graph.
void QtPainterCanvas::rectangle(const Rect& r) {
    const QPen pen = painter_.pen();
    if (pen.style() != Qt::NoPen && pen.widthF() > 1) {
        painter_.drawRect(inclusive_box(r));
        return;
    }
    const QRect box(std::min(r.left, r.right), std::min(r.top, r.bottom), std::abs(r.right - r.left),
                    std::abs(r.bottom - r.top));
    if (box.isEmpty()) return;
    const QBrush brush = painter_.brush();
    if (pen.style() == Qt::NoPen) {
        if (brush.style() != Qt::NoBrush) painter_.fillRect(box.adjusted(0, 0, -1, -1), brush);
        return;
    }
    if (brush.style() == Qt::NoBrush) {
        const QColor c = pen.color();
        painter_.fillRect(QRect(box.left(), box.top(), box.width(), 1), c);
        painter_.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), c);
        painter_.fillRect(QRect(box.left(), box.top(), 1, box.height()), c);
        painter_.fillRect(QRect(box.right(), box.top(), 1, box.height()), c);
        return;
    }
    painter_.fillRect(box, pen.color());
    painter_.fillRect(box.adjusted(1, 1, -1, -1), brush);
}

void QtPainterCanvas::fill_rect(const Rect& r, Rgb colour) {
    painter_.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), qcolour(colour));
}

void QtPainterCanvas::ellipse(const Rect& bounds) {
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.drawEllipse(inclusive_box(bounds));
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

void QtPainterCanvas::pie(const Rect& bounds, Point start, Point end) {
    const QRectF box = inclusive_box(bounds);
    const double from = device_angle(box.center(), start, mapping_);
    double span = device_angle(box.center(), end, mapping_) - from;
    while (span <= 0) span += 360.0;
    int span16 = static_cast<int>(std::lround(span * 16));
    if (span16 <= 0 || span16 > 360 * 16) span16 = 360 * 16;
    // The painter measures angles in logical units; a mirrored mapping turns the sense.
    const bool mirrored = mapping_.scale_x() * mapping_.scale_y() < 0;
    const int from16 = static_cast<int>(std::lround(from * 16));
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.drawPie(box, mirrored ? -from16 : from16, mirrored ? -span16 : span16);
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

// Writes text whose cell is `cell`, its baseline `ascent` below the cell's top.
void QtPainterCanvas::write_text(const QRectF& cell, double ascent, const QString& text) {
    if (bk_mode_ == BkMode::Opaque) painter_.fillRect(cell, bk_colour_);
    const QPen pen = painter_.pen();
    painter_.setPen(text_colour_);
    painter_.setFont(font_);
    painter_.drawText(QPointF(cell.left(), cell.top() + ascent), text);
    painter_.setPen(pen);
}

void QtPainterCanvas::text_out(Point top_left, const std::string& text) {
    const QString q = qs(text);
    const QFontMetricsF fm(font_, painter_.device());
    write_text(QRectF(top_left.x, top_left.y, fm.horizontalAdvance(q), fm.ascent() + fm.descent()), fm.ascent(), q);
}

void QtPainterCanvas::draw_text(const Rect& r, const std::string& text, unsigned flags) {
    int qt_flags = Qt::TextSingleLine;
    qt_flags |= (flags & DT_CENTER) ? Qt::AlignHCenter : (flags & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    qt_flags |= (flags & DT_VCENTER) ? Qt::AlignVCenter : (flags & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    const QString q = qs(text);
    const QFontMetricsF fm(font_, painter_.device());
    const QRectF area(r.left, r.top, r.right - r.left, r.bottom - r.top);
    write_text(fm.boundingRect(area, qt_flags, q), fm.ascent(), q);
}

}  // namespace qm
