/*
 * Keeps a list of drawing calls instead of painting, so that they can be looked at afterwards.
 * Setters change the current state and then record themselves; drawing calls record their points
 * in logical and device units. Each entry carries a copy of the whole state, so it can be read
 * without replaying the ones before it.
 */
#include "common/draw/recording_canvas.h"

#include <utility>

namespace qm {

std::vector<DrawCall> RecordingCanvas::of(DrawOp op) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : calls) {
        if (c.op == op) out.push_back(c);
    }
    return out;
}

// Copies the state, then adds the operation and its points, mapped with the mapping in force now.
// The state itself is given no points or text here, so nothing from one call leaks into the next.
// Callers use the returned reference at once to fill in what is particular to their operation.
DrawCall& RecordingCanvas::record(DrawOp op, std::vector<Point> logical) {
    DrawCall call = state_;
    call.op = op;
    for (Point p : logical) call.device.push_back(state_.mapping.to_device(p));
    call.logical = std::move(logical);
    calls.push_back(std::move(call));
    return calls.back();
}

void RecordingCanvas::set_isotropic(Size window_ext, Size viewport_ext) {
    // The empty last member puts the viewport origin back to 0, 0, so an origin has to be set
    // after the mapping.
    state_.mapping = Mapping{window_ext, viewport_ext, {}};
    record(DrawOp::SetIsotropic, {});
}

void RecordingCanvas::set_viewport_origin(Point device) {
    state_.mapping.viewport_origin = device;
    record(DrawOp::SetViewportOrigin, {});
}

void RecordingCanvas::select_pen(const Pen& pen) {
    // The state changes before the recording, so the entry for a selection already shows the new
    // value.
    state_.pen = pen;
    record(DrawOp::SelectPen, {});
}

void RecordingCanvas::select_brush(const Brush& brush) {
    state_.brush = brush;
    record(DrawOp::SelectBrush, {});
}

void RecordingCanvas::select_font(const Font& font) {
    state_.font = font;
    record(DrawOp::SelectFont, {});
}

// Metrics come from simple arithmetic rather than a real face, so they are the same on every
// machine: with no height or width set, height 16, leading 2 and average width 8. Forced metrics
// override this, and asking is not recorded.
FontMetrics RecordingCanvas::font_metrics() {
    if (forced_metrics_) return *forced_metrics_;
    const int height = state_.font.height > 0 ? state_.font.height : 16;
    return {height, height / 8, state_.font.width > 0 ? state_.font.width : height / 2};
}

void RecordingCanvas::set_text_colour(Rgb colour) {
    state_.text_colour = colour;
    record(DrawOp::SetTextColour, {});
}

void RecordingCanvas::set_bk_colour(Rgb colour) {
    state_.bk_colour = colour;
    record(DrawOp::SetBkColour, {});
}

void RecordingCanvas::set_bk_mode(BkMode mode) {
    state_.bk_mode = mode;
    record(DrawOp::SetBkMode, {});
}

void RecordingCanvas::move_to(Point p) {
    record(DrawOp::MoveTo, {p});
    position_ = p;
}

void RecordingCanvas::line_to(Point p) {
    // Both ends are recorded, so a line can be read without its move_to. The start is kept in
    // logical units and is mapped anew if the mapping has changed since.
    record(DrawOp::LineTo, {position_, p});
    position_ = p;
}

void RecordingCanvas::rectangle(const Rect& r) { record(DrawOp::Rectangle, {{r.left, r.top}, {r.right, r.bottom}}); }

void RecordingCanvas::fill_rect(const Rect& r, Rgb colour) {
    record(DrawOp::FillRect, {{r.left, r.top}, {r.right, r.bottom}}).fill = colour;
}

void RecordingCanvas::ellipse(const Rect& bounds) {
    record(DrawOp::Ellipse, {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}});
}

void RecordingCanvas::pie(const Rect& bounds, Point start, Point end) {
    // The order of the points is fixed: two corners of the bounds, then start, then end.
    record(DrawOp::Pie, {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}, start, end});
}

void RecordingCanvas::text_out(Point top_left, const std::string& text) {
    record(DrawOp::TextOut, {top_left}).text = text;
}

void RecordingCanvas::draw_text(const Rect& r, const std::string& text, unsigned flags) {
    DrawCall& call = record(DrawOp::DrawText, {{r.left, r.top}, {r.right, r.bottom}});
    call.text = text;
    call.flags = flags;
}

}  // namespace qm
