#pragma once
// Printing the schedule: a printing run writes the print file, make_pages cuts it into
// page files, and print_pages prints each page file as a print document of its own on
// the default printer, with a title block on every page and the "Abort..." window that
// lets the user stop.
#include <cstdint>
#include <string>

#include "common/print/printer_dc.h"
#include "common/winsys/platform.h"
#include "planner/engine/run_state.h"

namespace qm {

// The whole of the schedule window's PRINT and the main window's "Print Schedule": a
// printing run, the page files, and the pages printed; "Cannot print file!" when there
// are no pages. owner is the window the run and the messages belong to (0: none).
// Returns 1 when every page was handed to the printer. While a print is in progress it
// only brings its "Abort..." window to the front and returns 0.
int16_t print_schedule_run(HWND owner);
// The same for a run of plan with options (their lines go to the print file) in place of
// the window's run of its open plan.
int16_t print_schedule_run(HWND owner, Plan& plan, RunState& run, RunOptions options);

// The rows a page holds on the default printer: PAGE_LINES in portrait; in landscape
// those that fit in the largest type that the schedule's columns allow across the page.
// PAGE_LINES when there is no printer.
int schedule_page_lines();

// Prints page files 1 to no_of_pages; 1 when every page was printed, 0 when printing
// stopped (no printer, a failure, or the user's ABORT).
int16_t print_pages(HWND hWnd, int16_t no_of_pages);

// Prints one page file; 1 on success, 0 when printing must stop.
int16_t SetPrnFile(PrinterDC* hdcPrn, HWND hWnd, const std::string& nFileName, int16_t pageno, int16_t nopages);

// Starts the page's document and shows the "Abort..." window; 1, or 0 after its message.
int16_t DoPrinDlg(HWND hWnd, PrinterDC* hdcPrn, const std::string& nFileName, int16_t pageno, int16_t nopages);

// Draws one page file with its title block and ends its document; 1, or 0 when the file
// cannot be read, the printer refuses the page or the user aborted.
int16_t PrintFile(HWND hWnd, PrinterDC* hdcPrn, const std::string& lpszFileName, int16_t pageno);

// The "Abort..." window (template "print_sch") and its procedure.
const DialogTemplate& print_sch_template();
int PRINDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam);

constexpr int ABORT_BUTTON = 101;
constexpr int ABORT_PAGE_TEXT = 102;

}  // namespace qm
