#include "planner/dialogs/account_information.h"

#include "common/base/cfmt.h"
#include "planner/dialogs/account_lists.h"
#include "planner/dialogs/edit_accounts.h"
#include "planner/model/get_item.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "planner/services/help_topics.h"
#include "planner/services/open_plan.h"
#include "planner/services/plan_history.h"

namespace qm {

namespace {

constexpr int HELP_ACCOUNT_INFORMATION = 518;
// Without the terminating zero, for which read() asks for one character more.
constexpr int NUMBER_CHARS = 12;  // what the amount and rate fields take
constexpr int AMOUNT_EXPLAIN = 2;
constexpr int RATE_EXPLAIN = 11;
constexpr float RATE_BOUND = 99.0f;

ControlSpec edit(int id, const char* label) { return ControlSpec(id, ControlKind::Edit, "", 0, label); }

// The dialog works on one entry of the table for its whole life: the account edited, or
// the first free entry, which OK makes part of the table.
class AccountInformation {
public:
    // Edits account i of the table when editing, else adds the free entry i.
    AccountInformation(int i, bool editing) : index_(i), editing_(editing) {}

    int ACCINFOPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
        switch (message) {
            case WM_INITDIALOG: open(hDlg); return 1;
            case WM_COMMAND: command(hDlg, static_cast<int>(wParam), lParam); return 1;
            default: return 0;
        }
    }

    account_info& entry() { return entry_; }

private:
    bool adding() const { return !editing_; }

    void open(HWND hDlg) {
        Platform& p = platform();
        planner.accinfo_hDlg = hDlg;
        p.ListResetContent(hDlg, AI_TYPES);
        p.ListSetHorizontalExtent(hDlg, AI_TYPES, ACCOUNT_LIST_EXTENT);
        for (const char* type : AccTypes) p.ListAddString(hDlg, AI_TYPES, type);
        account_info& a = entry();
        p.LimitDlgItemText(hDlg, AI_NAME, sizeof a.accountname - 1);
        for (int id : {AI_AMOUNT, AI_RATE, AI_RANDOM_MIN, AI_RANDOM_MAX}) p.LimitDlgItemText(hDlg, id, NUMBER_CHARS);
        p.LimitDlgItemText(hDlg, AI_ORDER, sizeof a.order - 1);
        planner.index = static_cast<int16_t>(index_);
        taken_up_ = planner.scenarios_taken_up;
        a = scenario.AccountData.accinfo[index_];
        if (adding()) {
            a.accounttype = ACC_ASSET;
            p.ListSetCurSel(hDlg, AI_TYPES, 0);
            a.penalty_applies = 0;
            show_penalty(hDlg);
            return;
        }
        show_penalty(hDlg);
        p.SetDlgItemText(hDlg, AI_NAME, account_name(a));
        p.SetDlgItemText(hDlg, AI_AMOUNT, cfmt("%-13.2f", a.accountamt));
        p.SetDlgItemText(hDlg, AI_RATE, cfmt("%-8.3f", a.accountrate));
        p.SetDlgItemText(hDlg, AI_RANDOM_MIN, cfmt("%-8.3f", a.random_min));
        p.SetDlgItemText(hDlg, AI_RANDOM_MAX, cfmt("%-8.3f", a.random_max));
        p.SetDlgItemText(hDlg, AI_ORDER, field_text(a.order));
        p.ListSetCurSel(hDlg, AI_TYPES, planner.Selected_Type);
    }

    // The penalty box can be marked only for the types that the penalty concerns.
    void show_penalty(HWND hDlg) {
        account_info& a = entry();
        platform().EnableDlgItem(hDlg, AI_PENALTY, penalty_type(a.accounttype));
        platform().CheckDlgButton(hDlg, AI_PENALTY, a.penalty_applies);
    }

    void type_chosen(HWND hDlg, std::intptr_t code) {
        const int sel = platform().ListGetCurSel(hDlg, AI_TYPES);
        // A negative row means that nothing is selected; the type then stays as it was.
        if (sel < 0) return;
        account_info& a = entry();
        a.accounttype = static_cast<int16_t>(sel);
        // A double click only stores the type; the penalty box is brought up to date when the
        // selection changes.
        if (code != LBN_SELCHANGE) return;
        // Without this, a mark set for the earlier type would stay in the entry behind a disabled
        // box.
        if (!penalty_type(a.accounttype)) a.penalty_applies = 0;
        show_penalty(hDlg);
    }

    void penalty_clicked(HWND hDlg) {
        account_info& a = entry();
        // Flips the mark for a type that can have one and gives 0 for the others. The box is then
        // drawn from the entry, so the two cannot drift apart.
        a.penalty_applies = penalty_type(a.accounttype) && !a.penalty_applies ? 1 : 0;
        platform().CheckDlgButton(hDlg, AI_PENALTY, a.penalty_applies);
    }

    static int16_t read(HWND hDlg, int id, float& var, float lower, float upper, int explain, const char* caption,
                        NumberForm form = NumberForm::Plain) {
        return check_value(platform().GetDlgItemText(hDlg, id, NUMBER_CHARS + 1), var, lower, upper, explain, caption,
                           form);
    }

    // Field by field in the given order; each stays stored as it passes, the first refusal
    // keeps the dialog open.
    void ok(HWND hDlg) {
        Platform& p = platform();
        ACCOUNTS& t = scenario.AccountData;
        if (adding() && !can_add_account(hDlg)) return;
        account_info& a = entry();
        set_field_text(a.accountname, p.GetDlgItemText(hDlg, AI_NAME, sizeof a.accountname));
        if (!read(hDlg, AI_AMOUNT, a.accountamt, 0.0f, 100000000.0f, AMOUNT_EXPLAIN, "AMOUNT ERROR", NumberForm::Money))
            return;
        a.currentamt = a.accountamt;
        if (!read(hDlg, AI_RATE, a.accountrate, -RATE_BOUND, RATE_BOUND, RATE_EXPLAIN, "RATE ERROR")) return;
        a.currentrate = a.accountrate;
        if (!read(hDlg, AI_RANDOM_MIN, a.random_min, -RATE_BOUND, RATE_BOUND, RATE_EXPLAIN, "RATE ERROR")) return;
        if (!read(hDlg, AI_RANDOM_MAX, a.random_max, -RATE_BOUND, RATE_BOUND, RATE_EXPLAIN, "RATE ERROR")) return;
        set_field_text(a.order, p.GetDlgItemText(hDlg, AI_ORDER, sizeof a.order));
        // The entry goes back to the plan the dialog opened on, never to one taken up
        // meanwhile.
        if (still_the_plan(taken_up_, hDlg)) {
            const Plan before = scenario;
            if (adding()) {
                a.id = t.ID++;
                t.accinfo[t.no_of_accounts] = a;
                ++t.no_of_accounts;
            } else if (const int i = get_acc_index(scenario, a.id); i >= 0) {
                t.accinfo[i] = a;  // where a run meanwhile may have sorted it
            }
            record_plan_change(before);
        }
        p.EndDialog(hDlg, 1);
    }

    // Nothing typed reaches the scenario: the copy goes, with what a refused OK had
    // stored in it.
    void cancel(HWND hDlg) {
        ACCOUNTS& t = scenario.AccountData;
        if (t.no_of_accounts < 0) t.no_of_accounts = 0;
        platform().EndDialog(hDlg, 1);
    }

    void command(HWND hDlg, int id, std::intptr_t code) {
        switch (id) {
            case AI_TYPES:
                if (code == LBN_SELCHANGE || code == LBN_DBLCLK) type_chosen(hDlg, code);
                break;
            case AI_PENALTY: penalty_clicked(hDlg); break;
            case AI_OK: ok(hDlg); break;
            case AI_CANCEL:
            case IDCANCEL: cancel(hDlg); break;
            case AI_HELP: platform().WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, HELP_ACCOUNT_INFORMATION); break;
            default: break;
        }
    }

    int index_;
    bool editing_;
    account_info entry_{};   // the dialog's copy of the entry
    uint32_t taken_up_ = 0;  // the plan it opened on (planner.scenarios_taken_up)
};

const account_info* working_entry = nullptr;  // of the dialog that is open

int16_t open_account_information(HWND hWnd, int i, bool editing) {
    AccountInformation dialog(i, editing);
    const account_info* const outer = working_entry;
    const int code = platform().DialogBox(
        accountinfo_template(), hWnd, [&dialog](HWND h, unsigned m, std::intptr_t w, std::intptr_t l) {
            if (m == WM_INITDIALOG) working_entry = &dialog.entry();
            return dialog.ACCINFOPROC(h, m, w, l);
        });
    working_entry = outer;
    planner.accinfo_hDlg = 0;
    return static_cast<int16_t>(code);
}

}  // namespace

const DialogTemplate& accountinfo_template() {
    // Built on the first call and kept, so the reference returned stays valid for later ones.
    static const DialogTemplate templ = [] {
        DialogTemplate t;
        t.name = "accountinfo";
        t.caption = "Account Information";
        // In the order of the checks, so that the tab key follows them.
        ControlSpec name = edit(AI_NAME, "Account Name");
        name.width = ACCOUNT_NAME_WIDTH;
        t.controls = {name,
                      edit(AI_AMOUNT, "Initial Amount"),
                      edit(AI_RATE, "Rate"),
                      edit(AI_RANDOM_MIN, "Random Minimum Rate"),
                      edit(AI_RANDOM_MAX, "Random Maximum Rate"),
                      edit(AI_ORDER, "Access Order"),
                      ControlSpec(AI_TYPES, ControlKind::ListBox, "", LBS_NOTIFY, "Select Account Type"),
                      ControlSpec(AI_PENALTY, ControlKind::CheckBox, "Early withdrawals subject to penalty"),
                      ControlSpec(AI_OK, ControlKind::DefButton, "&OK"),
                      ControlSpec(AI_CANCEL, ControlKind::Button, "&CANCEL"),
                      ControlSpec(AI_HELP, ControlKind::Button, "&HELP")};
        t.help_command = AI_HELP;
        return t;
    }();
    return templ;
}

const account_info* open_account_entry() { return working_entry; }

int16_t DoAccInfoDlg(HWND hWnd) {
    // An addition works on a copy of the free entry after the accounts.
    const int i = scenario.AccountData.no_of_accounts;
    if (i < 0 || i >= ACCOUNT_SLOTS) return 0;
    return open_account_information(hWnd, i, false);
}

int16_t DoAccInfoDlg(HWND hWnd, int account) {
    if (account < 0 || account >= accounts_in_use(scenario)) return 0;
    return open_account_information(hWnd, account, true);
}

}  // namespace qm
