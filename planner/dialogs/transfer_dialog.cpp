#include "planner/dialogs/transfer_dialog.h"

#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/model/state.h"

namespace qm {

namespace {

constexpr EventButtons BUTTONS{TRAN_OK, TRAN_CANCEL, TRAN_HELP, HELP_TRANSFER};

// TRANDLGPROC: the event dialogs' procedure over these fields. The two accounts may be
// the same; nothing compares them.
class TransferDialog : public EventDialog {
public:
    TransferDialog() : EventDialog(EVENT_TRANSFER, BUTTONS, planner.tran_is_up, planner.tran_hDlg) {}

private:
    void show(HWND hDlg) override {
        const DATA& d = record();
        show_name(hDlg, TRAN_NAME, d);
        show_number(hDlg, TRAN_START_AGE, "%-6.2f", d.start_age);
        show_number(hDlg, TRAN_END_AGE, "%-6.2f", d.end_age);
        show_number(hDlg, TRAN_AMOUNT, "%-12.2f", d.amount);
        show_number(hDlg, TRAN_APPLY_RATE, "%-6.2f", growth_rate(d));
        show_mark(hDlg, TRAN_ONCE, d.once);
        show_mark(hDlg, TRAN_INFLATE, d.inflate_flag);
        show_account_choice(hDlg, TRAN_FROM, d.from, planner.tmp_fromid);
        show_account_choice(hDlg, TRAN_TO, d.to, planner.tmp_toid);
    }

    bool store(HWND hDlg) override {
        DATA& d = record();
        store_name(hDlg, TRAN_NAME, d);
        if (!passes(hDlg, TRAN_START_AGE, d.start_age, START_AGE_CHECK) || !store_end_age(hDlg, TRAN_END_AGE, d) ||
            !passes(hDlg, TRAN_AMOUNT, d.amount, AMOUNT_CHECK) ||
            !passes(hDlg, TRAN_APPLY_RATE, growth_rate(d), APPLY_RATE_CHECK))
            return false;
        d.to = planner.tmp_toid;
        d.from = planner.tmp_fromid;
        return true;
    }

    bool command(HWND hDlg, int id, std::intptr_t code) override {
        DATA& d = record();
        switch (id) {
            case TRAN_ONCE: toggle(hDlg, id, d.once); return true;
            case TRAN_INFLATE: toggle(hDlg, id, d.inflate_flag); return true;
            case TRAN_FROM: account_chosen(hDlg, id, code, planner.tmp_fromid); return true;
            case TRAN_TO: account_chosen(hDlg, id, code, planner.tmp_toid); return true;
            default: return false;
        }
    }
};

}  // namespace

// Fields in the order OK reads them, so that the tab order follows the checks; then the
// check boxes.
const DialogTemplate& transfer_template() {
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "transfer";
        t.caption = "Transfer";
        t.controls = {edit_field(TRAN_NAME, "Description"),
                      edit_field(TRAN_START_AGE, "Start Age"),
                      edit_field(TRAN_END_AGE, "End Age"),
                      edit_field(TRAN_AMOUNT, "Amount"),
                      edit_field(TRAN_APPLY_RATE, "Apply Rate"),
                      account_combo(TRAN_FROM, "From Account:"),
                      account_combo(TRAN_TO, "To Account:"),
                      check_box(TRAN_ONCE, "One transaction only"),
                      check_box(TRAN_INFLATE, "Apply inflation rate to transfer")};
        add_buttons(t, BUTTONS);
        return t;
    }();
    return templ;
}

int16_t DoTranDlg(HWND hWnd) {
    TransferDialog dialog;
    return dialog.run(transfer_template(), hWnd);
}

}  // namespace qm
