/*
 * Builds the main menu as nested plain data, and two lists of command ids for greying and enabling
 * its items. The menu is put together inside a function at its first use, while the lists are
 * constants made at program start from one shared list, so a command added there reaches both. The
 * lists name items by id, so texts and nesting can change without touching them.
 */
#include "planner/shell/main_menu.h"

namespace qm {

namespace {

// Separators made here share id 0, so none can be picked out by id; one that is removed later
// needs its own, as CM_RECENT_SEPARATOR has.
MenuItemSpec separator() { return MenuItemSpec("", 0, MF_SEPARATOR); }

// Every item that needs a scenario except Save. The calculators work on figures of their
// own: they need none (the mortgage calculator's "Use this mortgage in plan" asks itself).
const std::vector<int> SCENARIO_COMMANDS = {
    CM_MORTGAGE,       CM_WITHDRAWAL,      CM_DEPOSIT,      CM_LOAN,           CM_TRANSFER,       CM_FUNDAMENTALS,
    CM_READ_ACCOUNTS,  CM_SAVE_ACCOUNTS,   CM_SAVE_AS,      CM_INITIAL_VALUES, CM_VIEW_SCENARIO,  CM_RUN_PLAN,
    CM_PRINT_SCHEDULE, CM_GRAPH_NET_WORTH, CM_GRAPH_IN_OUT, CM_GRAPH_INCOMING, CM_GRAPH_OUTGOING, CM_GRAPH_UNUSED,
    CM_ACCOUNTS,       CM_PRINTER_SETUP,   CM_TOOLBAR,      CM_CHANCE,         CM_COMPARE, CM_HISTORY};

// Takes ids by value, so that copy can grow and be returned; its entries come first and duplicates
// are kept.
std::vector<int> joined(std::vector<int> ids, const std::vector<int>& more) {
    ids.insert(ids.end(), more.begin(), more.end());
    return ids;
}

}  // namespace

const std::vector<MenuItemSpec>& vazaru_menu() {
    // Made once, at the first call, then shared by later callers. The recent scenarios are not in
    // it: show_recent_files inserts them before CM_EXIT, which therefore has to stay in the menu.
    static const std::vector<MenuItemSpec> menu = {
        {"&File",
         {{"&New", CM_NEW, "Ctrl+N"},
          {"&Open...", CM_OPEN, "Ctrl+O"},
          separator(),
          {"&Save", CM_SAVE, "Ctrl+S"},
          {"S&ave as..", CM_SAVE_AS, "Ctrl+Shift+S"},
          separator(),
          {"Save A&ccounts", CM_SAVE_ACCOUNTS},
          {"&Read Accounts", CM_READ_ACCOUNTS},
          separator(),
          {"Co&mpare Scenarios...", CM_COMPARE},
          separator(),
          {"E&xit", CM_EXIT, "Ctrl+Q"},
          separator(),
          {"A&bout..", CM_ABOUT}}},
        {"&Edit",
         {{"&Undo", CM_UNDO, "Ctrl+Z"},
          {"&Redo", CM_REDO, "Ctrl+Shift+Z"},
          separator(),
          {"A&ccounts", CM_ACCOUNTS},
          {"&Initial Values", CM_INITIAL_VALUES},
          {"&Add Event To Scenario",
           {{"&Withdrawal", CM_WITHDRAWAL},
            {"&Deposit", CM_DEPOSIT},
            {"&Loan", CM_LOAN},
            {"&Mortgage", CM_MORTGAGE},
            {"&Transfer", CM_TRANSFER},
            {"&Fundamentals", CM_FUNDAMENTALS}}},
          {"&View / Edit Scenario", CM_VIEW_SCENARIO}}},
        {"&Tools/Aids",
         {{"&Mortgage Calculator", CM_MORTGAGE_CALCULATOR},
          {"&Refinance Analysis", CM_REFINANCE},
          {"&Inflation Calculator", CM_INFLATION},
          {"&Chance of Success...", CM_CHANCE},
          {"&Historical Test...", CM_HISTORY},
          separator(),
          {"&Toolbar", CM_TOOLBAR},
          separator(),
          {"Run &Plan   ", CM_RUN_PLAN, "F5"}}},
        {"&Print", {{"&Print Schedule", CM_PRINT_SCHEDULE, "Ctrl+P"}, {"Printer &Setup", CM_PRINTER_SETUP}}},
        {"&Graphs",
         {{"&Net Worth", CM_GRAPH_NET_WORTH},
          {"In&coming / Outgoing", CM_GRAPH_IN_OUT},
          {"&Incoming", CM_GRAPH_INCOMING},
          {"&Outgoing", CM_GRAPH_OUTGOING}}},
        {"&Help", {{"&Table Of Contents", CM_HELP_CONTENTS, "F1"}, {"&Help On Help", CM_HELP_ON_HELP}}},
    };
    return menu;
}

// Has to stay below SCENARIO_COMMANDS: objects like these are initialised in order of definition,
// and placed above it this would copy a list not yet built.
const std::vector<int> SCENARIO_ITEMS = joined({CM_SAVE}, SCENARIO_COMMANDS);
const std::vector<int> NEW_ENABLES = joined({CM_NEW, CM_OPEN}, SCENARIO_COMMANDS);

}  // namespace qm
