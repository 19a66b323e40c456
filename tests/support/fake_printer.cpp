/*
 * Plays a printer for tests by recording what is drawn and giving scripted answers. create_dc
 * hands out a context that copies the spec of that moment, so later changes to it reach only later
 * contexts. start_doc adds an entry to the shared docs list and opens a canvas, new_frame counts
 * pages, and end_doc or abort_doc stores the drawing in the entry.
 */
#include "support/fake_printer.h"

namespace qm::test {

namespace {

class FakePrinterDC : public PrinterDC {
public:
    explicit FakePrinterDC(FakePrintSystem& system) : system_(system), spec_(system.spec) {}
    ~FakePrinterDC() override {
        // A document left open, for instance after a scripted end_doc failure, is recorded as
        // aborted.
        if (open_) abort_doc();
    }

    // Keeps the procedure whatever the scripted answer; call it before start_doc, which passes it
    // to the canvas.
    int set_abort_proc(AbortProc proc) override {
        abort_ = std::move(proc);
        return spec_.set_abort_result;
    }
    int start_doc(const std::string& doc_name) override {
        if (spec_.start_doc_result < 0) return spec_.start_doc_result;
        if (open_) return SP_ERROR;
        system_.docs.push_back({doc_name, {}, 0, false, false});
        // An index, since a reference could dangle when docs grows.
        doc_ = system_.docs.size() - 1;
        page_ = std::make_unique<RecordingCanvas>();
        system_.page = page_.get();
        canvas_ = std::make_unique<YieldingCanvas>(*page_, abort_);
        open_ = true;
        return 1;
    }
    int new_frame() override {
        if (!open_ || spec_.new_frame_result < 0) return SP_ERROR;
        // Counted only on success: two good calls give frames 2, a refused one adds nothing.
        ++doc().frames;
        return 1;
    }
    int end_doc() override {
        if (!open_ || spec_.end_doc_result < 0) return SP_ERROR;
        close(false);
        return 1;
    }
    int abort_doc() override {
        if (!open_) return SP_ERROR;
        close(true);
        return 1;
    }
    Canvas* canvas() override { return open_ ? canvas_.get() : nullptr; }
    int horz_res() const override { return spec_.horz_res; }
    int vert_res() const override { return spec_.vert_res; }
    Size physical_page_size() const override { return spec_.physical; }
    int16_t orientation() const override { return spec_.orientation; }
    std::string output_directory() const override { return spec_.output_directory; }
    // As the pages' recording canvas measures it.
    FontMetrics measure_font(const Font& f) override {
        RecordingCanvas measure;
        measure.select_font(f);
        return measure.font_metrics();
    }

private:
    PrintedDoc& doc() { return system_.docs[doc_]; }
    void close(bool aborted) {
        // The calls must be copied before page_ is destroyed; canvas_ goes first because it was
        // built on page_.
        doc().calls = page_->calls;
        doc().ended = !aborted;
        doc().aborted = aborted;
        canvas_.reset();
        page_.reset();
        system_.page = nullptr;
        open_ = false;
    }

    FakePrintSystem& system_;
    FakePrinterSpec spec_;
    AbortProc abort_;
    std::unique_ptr<RecordingCanvas> page_;
    std::unique_ptr<YieldingCanvas> canvas_;
    std::size_t doc_ = 0;
    bool open_ = false;
};

}  // namespace

std::unique_ptr<PrinterDC> FakePrintSystem::create_dc(const PrinterDevice& printer, std::string& why) {
    // Recorded before the refusal, so failed requests count too.
    created.push_back(printer);
    if (!can_create) {
        why = "The fake printer " + printer.device + " is switched off.";
        return nullptr;
    }
    return std::make_unique<FakePrinterDC>(*this);
}

PrintSystem::SetupResult FakePrintSystem::setup_dialog(HWND, const PrinterDevice& printer) {
    set_up.push_back(printer);
    return setup_answer;
}

}  // namespace qm::test
