/*
 * Holds the print system pointer in use and passes page output through the abort procedure. Each
 * drawing override wraps its page call in a lambda for output; setting calls, defined in the
 * header, bypass it and still reach the page after a stop.
 */
#include "common/print/printer_dc.h"

namespace qm {

namespace {
PrintSystem* installed = nullptr;
}

PrintSystem* print_system() { return installed; }

void set_print_system(PrintSystem* system) { installed = system; }

template <class Draw>
void YieldingCanvas::output(Draw draw) {
    if (stopped_) return;
    draw();
    // The call that meets the stop is already drawn; an empty abort_ never stops.
    if (abort_ && !abort_(0)) stopped_ = true;
}

void YieldingCanvas::line_to(Point p) {
    output([&] { page_.line_to(p); });
}

void YieldingCanvas::rectangle(const Rect& r) {
    output([&] { page_.rectangle(r); });
}

void YieldingCanvas::fill_rect(const Rect& r, Rgb colour) {
    output([&] { page_.fill_rect(r, colour); });
}

void YieldingCanvas::ellipse(const Rect& bounds) {
    output([&] { page_.ellipse(bounds); });
}

void YieldingCanvas::pie(const Rect& bounds, Point start, Point end) {
    output([&] { page_.pie(bounds, start, end); });
}

void YieldingCanvas::text_out(Point top_left, const std::string& text) {
    output([&] { page_.text_out(top_left, text); });
}

void YieldingCanvas::draw_text(const Rect& r, const std::string& text, unsigned flags) {
    output([&] { page_.draw_text(r, text, flags); });
}

}  // namespace qm
