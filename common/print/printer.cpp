/*
 * Turns the profile's device entry into a printing context and lets the user stop a print halfway.
 * The entry is split into its parts and handed to the installed print system; the abort procedure
 * pumps window messages, whose handlers may set the shared job state it then answers from.
 */
#include "common/print/printer.h"

#include "common/base/cfmt.h"
#include "common/base/money_text.h"

namespace qm {

PrintJobState print_job;

// Zeroes hAbortDlg without destroying the window, so close_abort_window has to come first while
// one is up.
void reset_print_job() { print_job = PrintJobState{}; }

void close_abort_window() {
    if (print_job.hAbortDlg) platform().DestroyWindow(print_job.hAbortDlg);
    print_job.hAbortDlg = 0;
}

void bring_abort_window_to_top() {
    if (print_job.hAbortDlg) platform().BringWindowToTop(print_job.hAbortDlg);
}

int install_abort_proc(PrinterDC* hdc) {
    return hdc->set_abort_proc([hdc](int16_t status) { return ABORTPROC(hdc, status); });
}

std::string device_profile_string() {
    PrintSystem* system = print_system();
    const std::string fallback = default_device_entry(system ? system->default_printer() : "");
    // An entry present but blank comes back empty; the fallback serves only a missing one.
    return GetProfileString("windows", "device", fallback);
}

std::unique_ptr<PrinterDC> GetPrinterDC(HWND, std::string* why) {
    std::string reason;
    std::unique_ptr<PrinterDC> dc;
    const std::string entry = device_profile_string();
    PrinterDevice printer;
    if (!split_device_entry(entry, printer)) {
        reason = cfmt(
            "No printer is set up: the entry device=%s of section [windows] in %s needs a printer "
            "name, a driver and a port (NAME,DRIVER,PORT).",
            entry.c_str(), settings_path().c_str());
    } else if (PrintSystem* system = print_system()) {
        dc = system->create_dc(printer, reason);
    } else {
        reason = "This program cannot print.";
    }
    if (!dc && why) *why = reason;
    return dc;
}

int16_t ABORTPROC(PrinterDC*, int16_t) {
    // The flag is read again after pumping, because a handled message may have set it.
    if (!print_job.bAbortPrn) platform().PumpMessages();
    return print_job.bAbortPrn ? 0 : 1;
}

void PrinterSetup(HWND hWnd) {
    auto fail = [hWnd](const char* text) { platform().MessageBox(hWnd, text, "Windows Error", MB_OK | MB_ICONSTOP); };
    const std::string entry = device_profile_string();
    if (entry.empty()) {
        fail("Couldn't get profile string..");
        return;
    }
    PrinterDevice printer;
    std::string why;
    PrintSystem* system = print_system();
    // The context made here only proves the printer usable and is gone before the dialog opens.
    if (!split_device_entry(entry, printer) || !system || !system->create_dc(printer, why)) {
        fail("Couldn't get printer handle..");
        return;
    }
    if (system->setup_dialog(hWnd, printer) == PrintSystem::SetupResult::NoDialog)
        fail("Couldn't execute DevMode Procedure..");
}

}  // namespace qm
