#pragma once
// The printer routines of both programs: the default printer's context, the abort
// procedure that lets the user stop a print, and the printer's set-up dialog.
#include <cstdint>
#include <memory>
#include <string>

#include "common/print/printer_dc.h"
#include "common/winsys/platform.h"

namespace qm {

// The state of the print in progress, shared by the abort procedure and the programs'
// "Abort" windows. abortisup is the planner's: 1 while its "Abort..." window is up and
// printing may go on.
struct PrintJobState {
    int16_t bAbortPrn = 0;  // the user asked to stop
    int16_t abortisup = 0;
    HWND hAbortDlg = 0;
    bool printing = false;  // from a print's start to its end: one print at a time
    std::string date, time;  // when the planner's print in progress was started
};
extern PrintJobState print_job;
void reset_print_job();

// The abort window of the print in progress: destroyed (and forgotten), or brought to
// the front when a second print is asked for.
void close_abort_window();
void bring_abort_window_to_top();

// Makes ABORTPROC the abort procedure of hdc; the escape's result.
int install_abort_proc(PrinterDC* hdc);

// The profile's "device" entry of section "windows"; without one, the system's default
// printer, or the PDF printer into the working directory.
std::string device_profile_string();

// A context for the default printer, or null when there is none: an incomplete device
// entry, or a printer that cannot be used. why, when given, receives the reason as a
// sentence for the user.
std::unique_ptr<PrinterDC> GetPrinterDC(HWND hWnd, std::string* why = nullptr);

// Lets waiting messages through while the user has not asked to stop; 1 to go on
// printing, 0 once bAbortPrn is set.
int16_t ABORTPROC(PrinterDC* hdcPrn, int16_t nPrnStat);

// Opens the default printer's own set-up dialog (paper and orientation).
void PrinterSetup(HWND hWnd);

}  // namespace qm
