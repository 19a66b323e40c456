#pragma once
// A canvas that draws nothing and remembers every call, with its points in logical
// and in device units and the pen, brush, font and text settings in effect, so that
// drawing code can be checked exactly. Its fonts have fixed metrics (see font_metrics).
#include <optional>
#include <vector>

#include "common/draw/canvas.h"

namespace qm {

enum class DrawOp {
    SetIsotropic,
    SetViewportOrigin,
    SelectPen,
    SelectBrush,
    SelectFont,
    SetTextColour,
    SetBkColour,
    SetBkMode,
    MoveTo,
    LineTo,
    Rectangle,
    FillRect,
    Ellipse,
    Pie,
    TextOut,
    DrawText,
};

struct DrawCall {
    DrawOp op = DrawOp::SetIsotropic;
    // MoveTo, TextOut: the point. LineTo: from, to. Rectangle, FillRect, Ellipse, DrawText:
    // top left, bottom right. Pie: top left, bottom right, start, end.
    std::vector<Point> logical;
    std::vector<Point> device;
    std::string text;
    unsigned flags = 0;
    Rgb fill;  // FillRect
    // In effect for this call (for the setting calls: after it).
    Pen pen;
    Brush brush;
    Font font;
    Rgb text_colour;
    Rgb bk_colour{255, 255, 255};
    BkMode bk_mode = BkMode::Opaque;
    Mapping mapping;
};

class RecordingCanvas : public Canvas {
public:
    std::vector<DrawCall> calls;

    // The calls of one kind, in order.
    std::vector<DrawCall> of(DrawOp op) const;

    // Metrics for every font from now on, in place of the ones derived from its request.
    void use_metrics(FontMetrics m) { forced_metrics_ = m; }

    void set_isotropic(Size window_ext, Size viewport_ext) override;
    void set_viewport_origin(Point device) override;
    void select_pen(const Pen& pen) override;
    void select_brush(const Brush& brush) override;
    void select_font(const Font& font) override;
    // Character height: the font's height (16 for 0); external leading: an eighth of it;
    // average width: the font's width, or half the height for 0.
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
    DrawCall& record(DrawOp op, std::vector<Point> logical);

    DrawCall state_;  // the settings in effect
    std::optional<FontMetrics> forced_metrics_;
    Point position_;
};

}  // namespace qm
