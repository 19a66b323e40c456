#pragma once
// The planner's main menu: its command ids, the menu as plain data and the items that
// depend on having a scenario.
#include <vector>

#include "common/winsys/platform.h"
#include "planner/services/open_plan.h"
#include "planner/services/plan_history.h"

namespace qm {

// File
constexpr int CM_NEW = 1;
constexpr int CM_OPEN = 2;
constexpr int CM_SAVE = 3;
constexpr int CM_SAVE_AS = 4;
constexpr int CM_SAVE_ACCOUNTS = 8;
constexpr int CM_READ_ACCOUNTS = 9;
constexpr int CM_EXIT = 5;
constexpr int CM_ABOUT = 6;
constexpr int CM_COMPARE = 11;
// The scenarios opened last, above Exit: CM_RECENT_FILE + k for the k-th most recent, then
// a separator of their own.
constexpr int CM_RECENT_SEPARATOR = 600;
constexpr int CM_RECENT_FILE = 601;
// Edit: Undo and Redo (CM_UNDO, CM_REDO of planner/services/plan_history.h, which greys
// them), then the commands, with their submenu Add Event To Scenario
constexpr int CM_ACCOUNTS = 884;
constexpr int CM_INITIAL_VALUES = 7;
constexpr int CM_WITHDRAWAL = 101;
constexpr int CM_DEPOSIT = 106;
constexpr int CM_LOAN = 107;
constexpr int CM_MORTGAGE = 108;
constexpr int CM_TRANSFER = 109;
constexpr int CM_FUNDAMENTALS = 110;
constexpr int CM_VIEW_SCENARIO = 102;
// Tools/Aids
constexpr int CM_MORTGAGE_CALCULATOR = 881;
constexpr int CM_REFINANCE = 882;
constexpr int CM_INFLATION = 177;
constexpr int CM_CHANCE = 883;
constexpr int CM_HISTORY = 885;
constexpr int CM_TOOLBAR = 10;
constexpr int CM_RUN_PLAN = 103;
// Print
constexpr int CM_PRINT_SCHEDULE = 401;
constexpr int CM_PRINTER_SETUP = 402;
// Graphs: the plot type is the command minus CM_GRAPHS_BASE.
constexpr int CM_GRAPHS_BASE = 500;
constexpr int CM_GRAPH_NET_WORTH = 501;
constexpr int CM_GRAPH_IN_OUT = 502;
constexpr int CM_GRAPH_INCOMING = 503;
constexpr int CM_GRAPH_OUTGOING = 504;
constexpr int CM_GRAPH_UNUSED = 505;  // in the graphs' range without an item: greying it does nothing
// Help
constexpr int CM_HELP_CONTENTS = 104;
constexpr int CM_HELP_ON_HELP = 105;

const std::vector<MenuItemSpec>& vazaru_menu();

// Greyed when the planner starts without a scenario.
extern const std::vector<int> SCENARIO_ITEMS;
// Enabled by New: the same without Save, which keeps its state, and with New and Open.
extern const std::vector<int> NEW_ENABLES;

}  // namespace qm
