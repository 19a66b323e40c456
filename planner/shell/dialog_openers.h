#pragma once
// The dialogs that the main window, the event bar and the start-up open but that are
// built in other folders. An entry is set where its dialog is built; an empty entry opens
// nothing, so the command that leads to it does nothing until then. The initial values
// dialog, the accounts editor and do_initial_values are the schedule window's hooks
// (planner/results/schedule_hooks.h), shared with it.
#include <functional>

#include "common/winsys/platform.h"

namespace qm {

using DialogOpener = std::function<void(HWND owner)>;

struct DialogOpeners {
    DialogOpener view;                 // DoViewDlg: the scenario view (modeless)
    DialogOpener withdrawal;           // DoWithDlg
    DialogOpener deposit;              // DoIncoDlg
    DialogOpener loan;                 // DoLoanDlg
    DialogOpener mortgage;             // DoMortDlg
    DialogOpener transfer;             // DoTranDlg
    DialogOpener fundamentals;         // DoFundDlg
    DialogOpener mortgage_calculator;  // DoMcDlg
    DialogOpener refinance;            // DoRefDlg
    DialogOpener inflation;            // DoInfDlg
};

DialogOpeners& dialog_openers();

// Opens the dialog if its entry is set.
void open_dialog(const DialogOpener& opener, HWND owner);

}  // namespace qm
