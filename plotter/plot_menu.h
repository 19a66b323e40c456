#pragma once
// The plotter's menu "PlotMenu": the stored items, the items added at start-up for the
// data read, and the check marks of the graph and form commands.
#include <string>
#include <vector>

#include "common/winsys/platform.h"
#include "plotter/plot_state.h"

namespace qm {

constexpr int IDM_PRINT = 1;
constexpr int IDM_NET_WORTH = 101;  // 101 to 104: graph types 1 to 4
constexpr int IDM_IN_OUT = 102;
constexpr int IDM_INCOMING = 103;
constexpr int IDM_OUTGOING = 104;
constexpr int IDM_RANGE = 100 + RANGE_GRAPH_NUMBER;  // "Net worth range", there when a range file was read
constexpr int IDM_EXIT = 107;
constexpr int IDM_ABOUT = 108;
constexpr int IDM_HELP = 109;  // F1 gives it (no menu item): the manual's page on the graphs
constexpr int IDM_EXPORT = 110;
constexpr int IDM_COMPARE = 111;      // "Net worth of each plan", there when a compare file was read
constexpr int IDM_HISTORY = 112;      // "Net worth by start year", there when a start-year file was read
constexpr int IDM_SENSITIVITY = 113;  // "Chance sensitivity", there when a sensitivity file was read
constexpr int IDM_LINE = 201;
constexpr int IDM_BAR = 202;
constexpr int IDM_ACCOUNTS = 666;  // 666 + k: account group k
constexpr int IDM_SEPARATOR = 998;
constexpr int IDM_REREAD = 999;

std::vector<MenuItemSpec> plot_menu();

// Inserts before "&Print Graph": with 2 or more accounts a separator and one item per
// group of ten accounts, then a separator, "Reread Datafile" and a separator.
void add_data_menu_items(HMENU menu, int accounts);

// Inserts the item of a graph drawn from a file of its own (file_graphs.h) before
// "&Print Graph" (so, done first and in their order, right after "&Outgoing").
void add_file_graph_menu_item(HMENU menu, int id, const std::string& text);

// The item that checks graph plot_type (1 to 4, the graphs of files of their own).
int graph_menu_item(int plot_type);

// Checks the graph or account item id and unchecks the other graph and account items.
void check_graph_item(HMENU menu, int id);

// "&Line Graph" and "&Bar Graph" for the graph plot_type shown: the form line_on checked
// and the other unchecked; both greyed and unchecked for a graph that has no such forms.
void check_form_items(HMENU menu, int plot_type, int line_on);

}  // namespace qm
