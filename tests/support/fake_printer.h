#pragma once
// A scripted print system for tests: its contexts record each document's drawing (on a
// recording canvas, with the abort procedure called after each drawing call as a real
// printer's is) and answer the escapes as told. It is the print system while it lives.
#include <memory>
#include <string>
#include <vector>

#include "common/draw/recording_canvas.h"
#include "common/print/printer_dc.h"

namespace qm::test {

struct PrintedDoc {
    std::string name;
    std::vector<DrawCall> calls;
    int frames = 0;
    bool ended = false;
    bool aborted = false;
};

// How the printer answers.
struct FakePrinterSpec {
    int set_abort_result = 1;
    int start_doc_result = 1;
    int new_frame_result = 1;
    int end_doc_result = 1;
    int horz_res = 2400;
    int vert_res = 3150;
    Size physical{2550, 3300};
    int16_t orientation = DMORIENT_PORTRAIT;
    std::string output_directory;  // set: it plays the PDF printer
};

class FakePrintSystem : public PrintSystem {
public:
    std::string default_printer() override { return system_printer; }
    std::unique_ptr<PrinterDC> create_dc(const PrinterDevice& printer, std::string& why) override;
    SetupResult setup_dialog(HWND owner, const PrinterDevice& printer) override;

    // Told by the test.
    std::string system_printer;
    bool can_create = true;
    FakePrinterSpec spec;
    SetupResult setup_answer = SetupResult::Confirmed;

    // Recorded.
    std::vector<PrinterDevice> created;     // every context asked for
    std::vector<PrinterDevice> set_up;      // every set-up dialog shown
    std::vector<PrintedDoc> docs;           // every document started, of every context
    const RecordingCanvas* page = nullptr;  // the open document's drawing so far

private:
    PrintSystemInstall installed_{this};  // the print system while it lives
};

}  // namespace qm::test
