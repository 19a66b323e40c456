#pragma once
// Print Graph: the graph shown, as one page on the default printer, drawn by the same
// doplot as the window, while the small "Abort" dialog lets the user cancel.
#include <cstdint>

#include "common/draw/canvas.h"
#include "common/print/printer_dc.h"
#include "common/winsys/platform.h"

namespace qm {

// Prints what the window shows (plot.plot_type, plot.start, plot.end); hWnd is the main
// window (0: none). Returns 1 when the page was handed to the printer, 0 when there was
// no printer, a failure (after its message) or the user cancelled. A second request
// while a page is being printed brings the "Abort" dialog to the front.
int16_t print_graph(HWND hWnd);

// The graph's rectangle in the page's printable area (its size page): 90 % by 80 % of
// it in landscape, 90 % of its width by 0.77 of it in portrait, and twice the window's
// client size for a printer that reports neither orientation.
Rect graph_page_rect(Size page, int16_t orientation, const Rect& client);

// Installs the abort procedure and shows the "Abort" dialog with the main window
// disabled; 1, or 0 after its message.
int16_t DoPrinDlg(HWND hWnd, PrinterDC* hdc);

// The "Abort" dialog (resource ABORT) and its procedure: any command cancels.
const DialogTemplate& abort_template();
int PRINDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam);

constexpr int GRAPH_ABORT_BUTTON = 101;

}  // namespace qm
