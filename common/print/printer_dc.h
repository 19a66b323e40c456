#pragma once
// A printer drawing context and the print system that makes them. A context prints
// documents one after the other: start_doc, drawing on canvas(), new_frame to end each
// page, end_doc (or abort_doc to abandon the document; a context deleted with a
// document open abandons it); end_print ends the print they make up. The calls that can fail answer
// as the printer escapes do: a negative number on failure. While a document is being
// drawn the context calls its abort procedure after each drawing call, as a printer
// driver does during output; once the procedure answers 0, the rest of the document's
// drawing is dropped. Back end: common/qt_printer.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/base/scoped_install.h"
#include "common/draw/canvas.h"
#include "common/print/printer_settings.h"
#include "common/winsys/platform.h"

namespace qm {

// The abort procedure: gets the printer status (0 while output goes on), answers 1 to
// go on printing and 0 to stop.
using AbortProc = std::function<int16_t(int16_t status)>;

constexpr int SP_ERROR = -1;

// Orientations (what the printer reports).
constexpr int16_t DMORIENT_PORTRAIT = 1;
constexpr int16_t DMORIENT_LANDSCAPE = 2;

class PrinterDC {
public:
    virtual ~PrinterDC() = default;

    virtual int set_abort_proc(AbortProc proc) = 0;          // SETABORTPROC
    virtual int start_doc(const std::string& doc_name) = 0;  // STARTDOC
    virtual int new_frame() = 0;                             // NEWFRAME: the page is done
    virtual int end_doc() = 0;                               // ENDDOC
    virtual int abort_doc() = 0;                             // ABORTDOC

    // The print of the documents ended so far is complete: the PDF printer writes them
    // as one file, NAME.pdf in its directory, replacing the one before; a printer that
    // puts documents on paper has printed them already. Negative, with the reason for
    // the user, when it cannot.
    virtual int end_print(const std::string& /*name*/, std::string& /*why*/) { return 1; }

    // The page's surface while a document is open (device units, the printable area
    // from 0, 0); null otherwise. After new_frame it is the next page's.
    virtual Canvas* canvas() = 0;

    virtual int horz_res() const = 0;  // printable width and height, HORZRES and VERTRES
    virtual int vert_res() const = 0;
    virtual Size physical_page_size() const = 0;  // the whole sheet, GETPHYSPAGESIZE
    virtual int16_t orientation() const = 0;      // DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE or another answer
    // The metrics font f has on this printer's pages (device units), whether a document
    // is open or not: a page can be laid out before it is started.
    virtual FontMetrics measure_font(const Font& f) = 0;

    // Where the PDF printer puts its files (an absolute directory); empty for a printer
    // that puts its documents on paper.
    virtual std::string output_directory() const { return ""; }
};

// What the system's printing offers.
class PrintSystem {
public:
    virtual ~PrintSystem() = default;

    // The name of the system's default print queue; empty when it has none.
    virtual std::string default_printer() = 0;

    // A context for the printer (CreateDC); null with the reason when it cannot be made.
    virtual std::unique_ptr<PrinterDC> create_dc(const PrinterDevice& printer, std::string& why) = 0;

    // The printer's own set-up dialog, owned by owner; a choice the user confirms is
    // kept for the printer (write_page_setup).
    enum class SetupResult { Confirmed, Cancelled, NoDialog };
    virtual SetupResult setup_dialog(HWND owner, const PrinterDevice& printer) = 0;
};

// The print system in use; none until a back end installs itself (a PrintSystemInstall
// for its lifetime).
PrintSystem* print_system();
void set_print_system(PrintSystem* system);

using PrintSystemInstall = ScopedInstall<print_system, set_print_system>;

// A canvas that hands every call to the page's own canvas and calls the abort
// procedure after each drawing call; once it has answered 0, drawing is dropped.
class YieldingCanvas : public Canvas {
public:
    YieldingCanvas(Canvas& page, const AbortProc& abort) : page_(page), abort_(abort) {}

    bool stopped() const { return stopped_; }

    void set_isotropic(Size window_ext, Size viewport_ext) override { page_.set_isotropic(window_ext, viewport_ext); }
    void set_viewport_origin(Point device) override { page_.set_viewport_origin(device); }
    void select_pen(const Pen& pen) override { page_.select_pen(pen); }
    void select_brush(const Brush& brush) override { page_.select_brush(brush); }
    void select_font(const Font& font) override { page_.select_font(font); }
    FontMetrics font_metrics() override { return page_.font_metrics(); }
    void set_text_colour(Rgb colour) override { page_.set_text_colour(colour); }
    void set_bk_colour(Rgb colour) override { page_.set_bk_colour(colour); }
    void set_bk_mode(BkMode mode) override { page_.set_bk_mode(mode); }
    void move_to(Point p) override { page_.move_to(p); }
    void line_to(Point p) override;
    void rectangle(const Rect& r) override;
    void fill_rect(const Rect& r, Rgb colour) override;
    void ellipse(const Rect& bounds) override;
    void pie(const Rect& bounds, Point start, Point end) override;
    void text_out(Point top_left, const std::string& text) override;
    void draw_text(const Rect& r, const std::string& text, unsigned flags) override;

private:
    // Draws through the page's canvas unless stopped, then lets the abort procedure run.
    template <class Draw>
    void output(Draw draw);

    Canvas& page_;
    const AbortProc& abort_;
    bool stopped_ = false;
};

}  // namespace qm
