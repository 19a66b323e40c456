#pragma once
// The planner's own state beside its open plan (planner/model/plan.h): files, options,
// open windows, the dialogs' remembered texts. The window holds one of each
// (planner/services/open_plan.h); nothing that loads or runs a plan reads them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "planner/model/plan.h"

namespace qm {

// Capacities of the path texts: szFName holds 63 characters, current_file 59.
constexpr std::size_t SZFNAME_CHARS = 63;
constexpr std::size_t CURRENT_FILE_CHARS = 59;

struct RandomBounds {
    float s_min = 0.0f, s_max = 10.0f;
    float i_min = -10.0f, i_max = 20.0f;
    float tf_min = 0.0f, tf_max = 10.0f;
    float r_min = -10.0f, r_max = 10.0f;
};

struct PlannerState {
    std::string szFName;
    std::string current_file;
    RandomBounds bounds;
    int16_t b_mon = 11;  // birth date used by runs; set from a scenario file when one is read
    int16_t b_day = 18;
    float savings_rate = 3.0f;
    int16_t sort_order = 0;
    int16_t plot_type = 1;
    // Schedule window options and flags.
    int16_t do_detailed = 0;
    int16_t show_accounts = 0;
    int16_t updown = 0;
    int16_t run_again = 0;

    // Main window and the windows that a second request brings to the front.
    std::string start_scenario;  // named on the command line: opened at start instead of the last one
    int hWndMain = 0;
    int16_t read_file = 0;
    int16_t detailed = 1;
    int16_t event_is_up = 0;
    int event_hDlg = 0;
    int16_t view_is_up = 0;
    int view_hDlg = 0;
    // Counts the scenarios taken up (init_all: New, Open, start; and Undo and Redo, which
    // put another plan in place): a dialog that outlives one sees it change and leaves the
    // plan now open alone.
    uint32_t scenarios_taken_up = 0;
    int16_t schedule_is_up = 0;
    int schedule_hDlg = 0;
    int16_t accounts_is_up = 0;
    int accounts_hDlg = 0;
    int16_t init_is_up = 0;  // the initial values dialog
    int init_hDlg = 0;
    int accinfo_hDlg = 0;  // the Account Information dialog while it is open, else 0
    // The event dialogs.
    int16_t with_is_up = 0;  // withdrawal
    int with_hDlg = 0;
    int16_t dep_is_up = 0;  // deposit
    int dep_hDlg = 0;
    int16_t tran_is_up = 0;  // transfer
    int tran_hDlg = 0;
    int16_t loan_is_up = 0;
    int loan_hDlg = 0;
    int16_t mort_is_up = 0;  // mortgage
    int mort_hDlg = 0;
    int16_t fund_is_up = 0;  // fundamentals
    int fund_hDlg = 0;
    // The account ids chosen in an event dialog's combo boxes until its OK: the deposit's
    // account, the transfer's two. The loan dialog keeps its own.
    int16_t tmp_id = 0;
    int16_t tmp_fromid = 0;
    int16_t tmp_toid = 0;

    // The accounts editor: the table index of the account being edited (also the Account
    // Rate dialog's account), that account's type when the edit began, and the entry
    // being worked on.
    int16_t Selected_Item = 0;
    int16_t Selected_Type = 0;
    int16_t index = 0;
    // 1 once the fundamentals dialog opened the Account Rate dialog for its account.
    int16_t F_Edit_On = 0;

    // The scenario as last opened, made or saved, in the form that tells a change
    // (planner/shell/scenario_changes.h); empty while no scenario is taken up.
    std::vector<uint8_t> saved_scenario;
    // The File menu's recent scenarios as it shows them, most recent first.
    std::vector<std::string> recent_files;

    // Defaults of the Open and Save As file dialogs.
    std::string sztFilePath = "./";
    std::string sztFileName = "*";
    std::string sztFileExt = ".ret";
    std::string sztFileSpec;

    // The schedule file dialog of a saving run; set up on the first saving run.
    bool schedule_dialog_set = false;
    std::string sch_dir;
    std::string sch_name;
    std::string sch_ext;
    std::string sch_spec;

    // The mortgage calculator's last texts (14 characters each). "Use this mortgage in
    // plan" sets from_calculator to 1, and the next mortgage dialog shows these texts
    // instead of its record's figures and clears the flag.
    std::string samt = "0.0";
    std::string srate = "8.0";
    std::string snoy = "30";
    std::string sdown = "0.0";
    std::string smp = "0.0";
    int16_t from_calculator = 0;
    // Its last accepted figures and computed payment.
    float camount = 0;
    float crate = 0;
    float cdown_payment = 0;
    float cmonthly_payment = 0;
    int16_t cno_years = 0;
    // The mortgage schedule dialog while it is open, else 0.
    int mosched_hDlg = 0;

    // The refinance analysis's inputs, kept between openings.
    float rfsa = 0;  // age at refinancing
    float rfamt = 0;
    float rfr = 0;  // percent per year
    int16_t rfny = 0;
    float rfdp = 0;  // always 0
    float rfmp = 0;
    float cost_of_rf = 0;     // closing costs
    float points = 0;         // percent of the refinanced amount
    int16_t icc_checked = 0;  // "Include closing costs in mortgage"
    int16_t imp_checked = 0;  // "Include points in mortgage"

    // The inflation calculator's values.
    float inf_start = 0;
    float inf_end = 0;
    float inf_rate = 0;
    float inf_amt = 0;
    float inf_amt1 = 0;  // the inflated amount
};

}  // namespace qm
