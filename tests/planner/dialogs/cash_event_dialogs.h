#pragma once
// The withdrawal, deposit and transfer dialogs side by side as the user sees them, for the
// tests that hold for all three: their ids, the fields in the order OK checks them with
// their labels, the plain check boxes with the record's flag each inverts, and the account
// combos.
#include <cstdint>
#include <vector>

#include "planner/dialogs/deposit_dialog.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/dialogs/transfer_dialog.h"
#include "planner/dialogs/withdrawal_dialog.h"
#include "planner/model/records.h"
#include "planner/model/state.h"

namespace qm::test {

struct LabelledField {
    int id;
    const char* label;
};

struct PlainCheckBox {
    int id;
    const char* text;
    int16_t DATA::*flag;
};

struct AccountCombo {
    int id;
    int16_t DATA::*stored;          // the account id the record holds
    int16_t PlannerState::*buffer;  // the choice until OK
};

struct CashEventDialog {
    const char* templ;
    const char* caption;
    DialogOpener opener;
    DialogEditor editor;
    int16_t type;
    int16_t PlannerState::*is_up;
    int PlannerState::*hDlg;
    unsigned long help_context;
    int name, start_age, end_age, amount, apply_rate;
    int once;  // the check box that makes the end age a plain number
    int ok, cancel, help;
    std::vector<LabelledField> fields;  // edits and combos, in the order OK reads them
    std::vector<PlainCheckBox> check_boxes;
    std::vector<AccountCombo> combos;
};

inline const std::vector<CashEventDialog>& cash_event_dialogs() {
    static const std::vector<CashEventDialog> dialogs = {
        {"withdrawal",
         "Withdrawal",
         DoWithDlg,
         DoWithDlg,
         EVENT_WITHDRAWAL,
         &PlannerState::with_is_up,
         &PlannerState::with_hDlg,
         516,
         WITH_NAME,
         WITH_START_AGE,
         WITH_END_AGE,
         WITH_AMOUNT,
         WITH_APPLY_RATE,
         WITH_ONCE,
         WITH_OK,
         WITH_CANCEL,
         WITH_HELP,
         {{WITH_NAME, "Description"},
          {WITH_START_AGE, "Start Age"},
          {WITH_END_AGE, "End Age"},
          {WITH_AMOUNT, "Amount"},
          {WITH_APPLY_RATE, "Apply Rate"},
          {WITH_MINIMUM, "Minimum smart withdrawal"}},
         {{WITH_ONCE, "One time only withdrawal", &DATA::once},
          {WITH_INFLATE, "Apply inflation rate to withdrawal", &DATA::inflate_flag},
          {WITH_SMART, "Use smart withdrawal", &DATA::from}},
         {}},
        {"income",
         "Deposit",
         DoIncoDlg,
         DoIncoDlg,
         EVENT_DEPOSIT,
         &PlannerState::dep_is_up,
         &PlannerState::dep_hDlg,
         257,
         INCO_NAME,
         INCO_START_AGE,
         INCO_END_AGE,
         INCO_AMOUNT,
         INCO_APPLY_RATE,
         INCO_ONCE,
         INCO_OK,
         INCO_CANCEL,
         INCO_HELP,
         {{INCO_NAME, "Description"},
          {INCO_START_AGE, "Start Age"},
          {INCO_END_AGE, "End Age"},
          {INCO_AMOUNT, "Amount"},
          {INCO_APPLY_RATE, "Apply Rate"},
          {INCO_ACCOUNT, "Deposit to:"}},
         {{INCO_ONCE, "One time only deposit", &DATA::once},
          {INCO_INFLATE, "Apply inflation rate to deposits", &DATA::inflate_flag}},
         {{INCO_ACCOUNT, &DATA::to, &PlannerState::tmp_id}}},
        {"transfer",
         "Transfer",
         DoTranDlg,
         DoTranDlg,
         EVENT_TRANSFER,
         &PlannerState::tran_is_up,
         &PlannerState::tran_hDlg,
         261,
         TRAN_NAME,
         TRAN_START_AGE,
         TRAN_END_AGE,
         TRAN_AMOUNT,
         TRAN_APPLY_RATE,
         TRAN_ONCE,
         TRAN_OK,
         TRAN_CANCEL,
         TRAN_HELP,
         {{TRAN_NAME, "Description"},
          {TRAN_START_AGE, "Start Age"},
          {TRAN_END_AGE, "End Age"},
          {TRAN_AMOUNT, "Amount"},
          {TRAN_APPLY_RATE, "Apply Rate"},
          {TRAN_FROM, "From Account:"},
          {TRAN_TO, "To Account:"}},
         {{TRAN_ONCE, "One transaction only", &DATA::once},
          {TRAN_INFLATE, "Apply inflation rate to transfer", &DATA::inflate_flag}},
         {{TRAN_FROM, &DATA::from, &PlannerState::tmp_fromid}, {TRAN_TO, &DATA::to, &PlannerState::tmp_toid}}},
    };
    return dialogs;
}

}  // namespace qm::test
