/*
 * Edits one transfer event through the shared event dialog procedure. TransferDialog supplies the
 * parts that differ: show fills the controls from the record, command follows the clicks, and
 * store checks the entries and writes them back. The two account choices are held in
 * planner.tmp_fromid and planner.tmp_toid until store accepts them. Both openers run the same
 * template, which is built once.
 */
#include "planner/dialogs/transfer_dialog.h"

#include "planner/dialogs/cash_event_fields.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/model/state.h"
#include "planner/services/open_plan.h"

namespace qm {

namespace {

constexpr EventButtons BUTTONS{TRAN_OK, TRAN_CANCEL, TRAN_HELP, HELP_TRANSFER};
constexpr CashEventIds FIELDS{TRAN_NAME,       TRAN_START_AGE, TRAN_END_AGE, TRAN_AMOUNT,
                              TRAN_APPLY_RATE, TRAN_ONCE,      TRAN_INFLATE};

const char* const SAME_ACCOUNT_TEXT = "Choose two different accounts.";
const char* const SAME_ACCOUNT_CAPTION = "ACCOUNT ERROR";

// TRANDLGPROC: the event dialogs' procedure over these fields. A transfer moves money
// between two accounts: one into itself is refused after the fields' checks.
class TransferDialog : public EventDialog {
public:
    TransferDialog() : EventDialog(EVENT_TRANSFER, BUTTONS, planner.tran_is_up, planner.tran_hDlg) {}

private:
    void show(HWND hDlg) override {
        const DATA& d = record();
        show_cash_event(hDlg, FIELDS, "%-12.2f", d);
        show_account_choice(hDlg, TRAN_FROM, d.from, planner.tmp_fromid);
        show_account_choice(hDlg, TRAN_TO, d.to, planner.tmp_toid);
    }

    bool store(HWND hDlg) override {
        DATA& d = record();
        if (!store_cash_event(hDlg, FIELDS, d)) return false;
        // Compares the pending choices, not d.from and d.to, which are not assigned until this
        // check has passed.
        if (planner.tmp_fromid == planner.tmp_toid) {
            stop_message(hDlg, SAME_ACCOUNT_TEXT, SAME_ACCOUNT_CAPTION);
            return false;
        }
        // Reached only when both checks pass, so a refused OK does not assign the record's
        // accounts here.
        d.to = planner.tmp_toid;
        d.from = planner.tmp_fromid;
        return true;
    }

    bool command(HWND hDlg, int id, std::intptr_t code) override {
        // The account boxes are handled here because FIELDS has no entry for them; other ids go to
        // the handler shared by cash events.
        switch (id) {
            case TRAN_FROM: account_chosen(hDlg, id, code, planner.tmp_fromid); return true;
            case TRAN_TO: account_chosen(hDlg, id, code, planner.tmp_toid); return true;
            default: return cash_event_clicked(hDlg, FIELDS, id, record());
        }
    }
};

}  // namespace

// Fields in the order OK reads them, so that the tab order follows the checks; then the
// check boxes.
const DialogTemplate& transfer_template() {
    // The lambda runs on the first call only; later calls return the same object, so the reference
    // stays valid between dialogs.
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "transfer";
        t.caption = "Transfer";
        t.controls = cash_event_edits(FIELDS);
        t.controls.insert(t.controls.end(),
                          {account_combo(TRAN_FROM, "From Account:"), account_combo(TRAN_TO, "To Account:"),
                           check_box(TRAN_ONCE, "One transaction only"),
                           check_box(TRAN_INFLATE, "Apply inflation rate to transfer")});
        add_buttons(t, BUTTONS);
        return t;
    }();
    return templ;
}

int16_t DoTranDlg(HWND hWnd) {
    TransferDialog dialog;
    return dialog.run(transfer_template(), hWnd);
}

int16_t DoTranDlg(HWND hWnd, int event) {
    TransferDialog dialog;
    return dialog.run(transfer_template(), hWnd, event);
}

}  // namespace qm
