/*
 * Prints the shown graph as a single page and lets the user cancel while it is drawn. print_graph
 * gets the printer, has DoPrinDlg open the cancel dialog and disable the window, then lets doplot
 * draw on the printer's canvas. The dialog and the drawing meet in print_job.bAbortPrn:
 * PRINDLGPROC sets it, and the callback in PlotDevice reports it to doplot. Once plot.printerisup
 * is set, each way out passes through end_job, or the window would stay disabled.
 */
#include "plotter/graph_print.h"

#include <memory>
#include <string>

#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "common/print/printer.h"
#include "plotter/plot_state.h"
#include "plotter/plotutil.h"

namespace qm {

namespace {

// The end of a job: the window takes input again and the dialog goes.
void end_job(HWND hWnd) {
    plot.printerisup = 0;
    platform().EnableWindow(hWnd, true);
    close_abort_window();
}

}  // namespace

const DialogTemplate& abort_template() {
    static const DialogTemplate t = [] {
        DialogTemplate d;
        d.name = "ABORT";
        d.caption = "Abort";
        d.width = 86;
        d.height = 65;
        d.close_box = false;  // Abort is the one way to cancel
        ControlSpec text(-1, ControlKind::Static, "Printing....", ES_CENTER);
        text.width = 49;
        text.height = 8;
        ControlSpec button(GRAPH_ABORT_BUTTON, ControlKind::DefButton, "&Abort");
        button.width = 24;
        button.height = 14;
        d.controls = {text, button};
        return d;
    }();
    return t;
}

int PRINDLGPROC(HWND hDlg, unsigned message, std::intptr_t, std::intptr_t) {
    switch (message) {
        // By the Windows convention, 0 here means the procedure has placed the focus itself; 1
        // would let the system choose the control.
        case WM_INITDIALOG: platform().SetDlgItemFocus(hDlg, GRAPH_ABORT_BUTTON); return 0;
        case WM_COMMAND: print_job.bAbortPrn = 1; return 1;
        default: return 0;
    }
}

int16_t DoPrinDlg(HWND hWnd, PrinterDC* hdc) {
    Platform& p = platform();
    install_abort_proc(hdc);
    // Cleared before the dialog exists, so that a cancel left from an earlier job can't stop this
    // one.
    print_job.bAbortPrn = 0;
    print_job.hAbortDlg = p.CreateDialog(abort_template(), hWnd, PRINDLGPROC);
    if (!print_job.hAbortDlg) {
        stop_message(hWnd, "Cannot Create Abort Dialog", "DEBUG");
        return 0;
    }
    p.ShowWindow(print_job.hAbortDlg, SW_SHOW);
    // Disabled last: when the dialog can't be created, the caller returns without having to enable
    // the window again.
    p.EnableWindow(hWnd, false);
    return 1;
}

// A landscape page of 3000 by 2000 gives 2700 by 1600. In portrait the height also comes from the
// width, so 1000 by 1400 gives 900 by 770.
Rect graph_page_rect(Size page, int16_t orientation, const Rect& client) {
    if (orientation == DMORIENT_LANDSCAPE) return {0, 0, page.cx * 9 / 10, page.cy * 8 / 10};
    if (orientation == DMORIENT_PORTRAIT) return {0, 0, page.cx * 9 / 10, static_cast<int>(page.cx * 0.77)};
    return {0, 0, 2 * (client.right - client.left), 2 * (client.bottom - client.top)};
}

int16_t print_graph(HWND hWnd) {
    if (plot.printerisup) {
        bring_abort_window_to_top();
        return 0;
    }
    std::string why;
    std::unique_ptr<PrinterDC> hdc = GetPrinterDC(hWnd, &why);
    if (!hdc) {
        // The reason tells the user what to set right (a PDF directory that takes no files).
        stop_message(hWnd, why.empty() ? "Cannot get printer context" : "Cannot get printer context: " + why,
                     "Print Graph");
        return 0;
    }
    if (!DoPrinDlg(hWnd, hdc.get())) {
        stop_message(hWnd, "Cannot open Abort Dialog", "Print Graph");
        return 0;
    }
    // Until end_job clears this, the window's paint handler draws nothing, so it can't overwrite
    // the layout in plot while the page is drawn.
    plot.printerisup = 1;
    if (hdc->start_doc("Graph") < 0) {
        end_job(hWnd);
        hdc.reset();
        stop_message(hWnd, "Cannot STARTDOC", "DEBUG");
        return 0;
    }
    const Rect page =
        graph_page_rect({hdc->horz_res(), hdc->vert_res()}, hdc->orientation(), platform().GetClientRect(hWnd));
    const PlotDevice device{page, true, [] { return print_job.bAbortPrn != 0; }};
    // A cancel that came while the last series was drawn has dropped part of it.
    const bool drawn = doplot(*hdc->canvas(), device, plot.plot_type, plot.start, plot.end) && !print_job.bAbortPrn;
    // The chain stops at the first failure: a cancelled drawing ends no page, and a refused page
    // ends no document. Both then go to abort_doc, but a cancel leaves drawn false and so brings
    // no message.
    const bool taken = drawn && hdc->new_frame() >= 0 && hdc->end_doc() >= 0;
    if (!taken) hdc->abort_doc();
    end_job(hWnd);
    const bool printed = taken && hdc->end_print("Graph", why) >= 0;
    // Read while the printer object still exists; the reset below destroys it before a message box
    // can open.
    const std::string directory = hdc->output_directory();
    hdc.reset();
    if (drawn && !taken) stop_message(hWnd, "The printer did not take the graph.", "Print Graph");
    if (taken && !printed) stop_message(hWnd, why, "Print Graph");
    if (printed && !directory.empty())
        platform().MessageBox(hWnd, cfmt("The graph was printed into %s as the PDF file Graph.pdf.", directory.c_str()),
                              "Print Graph", MB_OK);
    return printed ? 1 : 0;
}

}  // namespace qm
