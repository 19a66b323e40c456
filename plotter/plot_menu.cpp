/*
 * Builds the plotter's menu and keeps its check marks in step with what is shown. plot_menu gives
 * the fixed items; the two add functions then insert those that depend on the data, each in front
 * of "&Print Graph", so new items come out in the order of the calls. graph_menu_item turns a
 * graph type into an item id, and the two check functions set the marks from an id or from the
 * graph type and form.
 */
#include "plotter/plot_menu.h"

#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "plotter/file_graphs.h"
#include "plotter/plot_state.h"

namespace qm {

std::vector<MenuItemSpec> plot_menu() {
    const MenuItemSpec separator("", 0, MF_SEPARATOR);
    return {
        {"&Graphs",
         {
             {"&Net Worth", IDM_NET_WORTH},
             {"In&coming / Outgoing", IDM_IN_OUT},
             {"&Incoming", IDM_INCOMING},
             {"&Outgoing", IDM_OUTGOING},
             {"&Print Graph", IDM_PRINT, "Ctrl+P"},
             {"&Export...", IDM_EXPORT, "Ctrl+E"},
             separator,
             separator,
             {"E&xit", IDM_EXIT, "Ctrl+Q"},
             separator,
             {"A&bout", IDM_ABOUT},
         }},
        {"&Type",
         {
             {"&Line Graph", IDM_LINE},
             {"&Bar Graph", IDM_BAR},
         }},
    };
}

void add_data_menu_items(HMENU menu, int accounts) {
    Platform& ws = platform();
    auto add = [&](unsigned flags, int id, const std::string& text) {
        ws.InsertMenu(menu, IDM_PRINT, flags, id, text);
    };
    if (accounts >= 2) {
        add(MF_SEPARATOR, IDM_SEPARATOR, "");
        // Up to ten accounts the label ends at the real number, so 7 give "Accounts 1-7"; beyond
        // that the labels show full tens, and 23 accounts give 1-10, 11-20 and 21-30.
        if (accounts <= ACCOUNT_GROUP_SIZE) {
            add(MF_STRING, IDM_ACCOUNTS, cfmt("Accounts 1-%d", accounts));
        } else {
            for (int k = 0; ACCOUNT_GROUP_SIZE * k < accounts && k <= MAX_ACCOUNT_GROUP; ++k)
                add(MF_STRING, IDM_ACCOUNTS + k,
                    cfmt("Accounts %d-%d", ACCOUNT_GROUP_SIZE * k + 1, ACCOUNT_GROUP_SIZE * k + ACCOUNT_GROUP_SIZE));
        }
    }
    add(MF_SEPARATOR, IDM_SEPARATOR, "");
    add(MF_STRING, IDM_REREAD, "Reread Datafile");
    add(MF_SEPARATOR, IDM_SEPARATOR, "");
}

void add_file_graph_menu_item(HMENU menu, int id, const std::string& text) {
    platform().InsertMenu(menu, IDM_PRINT, MF_STRING, id, text);
}

int graph_menu_item(int plot_type) {
    // The file graphs are looked up first because adding 100 fits only types 1 to 4: PLOT_RANGE is
    // 7, and 107 is IDM_EXIT.
    const FileGraph* g = file_graph_of_kind(plot_type);
    return g ? g->menu_id : plot_type + 100;
}

void check_graph_item(HMENU menu, int id) {
    Platform& ws = platform();
    for (const FileGraph& g : file_graphs())
        ws.CheckMenuItem(menu, g.menu_id, id == g.menu_id ? MF_CHECKED : MF_UNCHECKED);
    for (int item = IDM_NET_WORTH; item <= IDM_OUTGOING; ++item)
        ws.CheckMenuItem(menu, item, item == id ? MF_CHECKED : MF_UNCHECKED);
    for (int k = 0; k <= MAX_ACCOUNT_GROUP; ++k)
        ws.CheckMenuItem(menu, IDM_ACCOUNTS + k, IDM_ACCOUNTS + k == id ? MF_CHECKED : MF_UNCHECKED);
}

void check_form_items(HMENU menu, int plot_type, int line_on) {
    Platform& ws = platform();
    const bool forms = has_line_and_bar_forms(plot_type);
    for (const int item : {IDM_LINE, IDM_BAR}) {
        // With line_on set the line item matches, with 0 the bar item does, so exactly one is
        // checked when the graph has forms.
        const bool shown = forms && (item == IDM_LINE) == (line_on != 0);
        ws.CheckMenuItem(menu, item, shown ? MF_CHECKED : MF_UNCHECKED);
        ws.EnableMenuItem(menu, item, forms ? MF_ENABLED : MF_GRAYED);
    }
}

}  // namespace qm
