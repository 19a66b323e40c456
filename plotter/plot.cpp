#include "plotter/plot.h"

#include <algorithm>

#include "common/winsys/about_box.h"
#include "plotdata/plot_reader.h"
#include "plotter/file_graphs.h"
#include "plotter/graph_export.h"
#include "plotter/graph_print.h"
#include "plotter/plot_menu.h"
#include "plotter/plot_state.h"
#include "plotter/plot_tables.h"
#include "plotter/plotutil.h"
#include "plotter/value_box.h"

namespace qm {

const char* const PLOT_HELP_FILE = "./quillgraph.hlp";

namespace {

constexpr int WINDOW_WIDTH = 600;
constexpr int WINDOW_HEIGHT = 450;
const char* const PLOTTER_TITLE = "Quillgraph";

bool shows_graph() { return plot.plot_type >= PLOT_NET_WORTH && plot.plot_type <= PLOT_ACCOUNTS; }
bool shows_pie() { return plot.plot_type == PLOT_PIE; }
bool shows_file_graph() { return file_graph_of_kind(plot.plot_type) != nullptr; }

// The graph's file beside plotinf.tmp in the working directory; false, with the data held
// before kept, when it cannot be read.
bool read_file_graph(const FileGraph& g, std::string& why) { return g.read(g.file_name, why); }

// The title the graph shown draws above itself.
std::string shown_graph_title() {
    if (shows_pie()) return plot.zoomtitle;
    if (const FileGraph* g = file_graph_of_kind(plot.plot_type)) return g->title;
    if (const GraphKind* kind = graph_kind(plot.plot_type)) return kind->title;
    return plot.plot_type == PLOT_ACCOUNTS ? "Accounts" : "";
}

// Every change of what is shown redraws: the window's title names the graph then, so that
// several plotter windows can be told apart.
void redraw(HWND h) {
    check_form_items(plot.hMenu, plot.plot_type, plot.line_on);
    const std::string graph = shown_graph_title();
    const std::string title = graph.empty() ? PLOTTER_TITLE : std::string(PLOTTER_TITLE) + " - " + graph;
    if (platform().GetWindowText(h) != title) platform().SetWindowText(h, title);
    platform().InvalidateRect(h);
}

void paint(HWND h) {
    Canvas* dc = platform().PaintCanvas(h);
    if (!dc || plot.printerisup) return;
    const Rect client = platform().GetClientRect(h);
    paint_plot_window(*dc, client);
    draw_value_box(*dc, client);
}

// Another window holds the mouse without having the focus: the plotter takes it back.
bool another_holds_mouse(HWND h) {
    const HWND holder = platform().GetCapture();
    return holder != 0 && holder != h && platform().GetFocus() != holder;
}

void take_mouse_back(HWND h) {
    Platform& ws = platform();
    ws.ReleaseCapture();
    ws.BringWindowToTop(h);
    ws.SetFocus(h);
    redraw(h);
}

void let_mouse_go() {
    platform().SetCursor(Cursor::Arrow);
    platform().ReleaseCapture();
}

// The box leaves no trace: the window is drawn again without it.
void hide_value_box(HWND h) {
    if (!plot.am_on) return;
    plot.am_on = 0;
    redraw(h);
}

void mouse_move(HWND h, Point p) {
    Platform& ws = platform();
    plot.am_on_reg = MOUSE_NOWHERE;
    ws.SetFocus(h);
    plot.mpt = p;
    if (another_holds_mouse(h)) take_mouse_back(h);
    if (!shows_graph() && !shows_pie() && !shows_file_graph()) return;
    const int16_t region = mouse_region(plot.plot_type, p);
    if (region == MOUSE_NOWHERE) {
        let_mouse_go();
        return;
    }
    ws.SetCursor(Cursor::Cross);
    ws.SetCapture(h);
    plot.am_on_reg = region;
}

void left_down(HWND h, Point p) {
    if (!plot.up) {
        take_mouse_back(h);
        plot.up = 1;
    }
    plot.mpt = p;
    if (!open_value_box(plot.am_on_reg, p)) return;
    plot.am_on = 1;
    redraw(h);
}

void left_up(HWND h) {
    plot.up = 1;
    if (!plot.am_on) return;
    hide_value_box(h);
    let_mouse_go();
}

void left_double_click(HWND h, Point p) {
    if (another_holds_mouse(h)) {
        mouse_move(h, p);
        return;
    }
    if (shows_graph() && inside_plot_area(p)) {
        let_mouse_go();
        open_pie(point_index_at(p.x));
        redraw(h);
    } else if (shows_pie()) {
        platform().SetCursor(Cursor::Arrow);
        plot.plot_type = plot.zoomtmp;
        redraw(h);
        platform().ReleaseCapture();
    }
}

void right_double_click(HWND h) {
    plot.plot_type = plot.zoomtmp;
    if (has_line_and_bar_forms(plot.plot_type)) plot.line_on = plot.line_on ? 0 : 1;
    redraw(h);
    platform().ReleaseCapture();
}

// "&Line Graph" and "&Bar Graph"; from the pie they first return to its graph.
void choose_form(HWND h, int16_t line_on) {
    const bool from_pie = shows_pie();
    if (from_pie) plot.plot_type = plot.zoomtmp;
    const bool changed = plot.line_on != line_on;
    plot.line_on = line_on;
    if (changed || from_pie) redraw(h);
}

// The data is replaced; the graph shown, its form and its account group stay. An
// account group takes in the accounts the new data holds for it.
void reread_datafile(HWND h) {
    const int16_t type = plot.plot_type;
    const int16_t back = plot.zoomtmp;
    const std::string title = plot.zoomtitle;
    // A graph of a file of its own is read again from that file, with or without plotinf.tmp.
    PlotSelection sel;
    const bool file_graph = shows_file_graph();
    const bool have_data = file_graph ? read_plot_file(PLOT_FILE_NAME, plot.pd, sel) != 0
                                      : read_datafile(plot.pd, sel, plot.command_line, h) != 0;
    if (!have_data && !file_graph) return;
    for (const FileGraph& g : file_graphs()) {
        std::string why;
        read_file_graph(g, why);
    }
    if (back == PLOT_ACCOUNTS) choose_account_group(static_cast<int16_t>(plot.start / ACCOUNT_GROUP_SIZE));
    plot.plot_type = type;
    plot.zoomtmp = back;
    plot.zoomtitle = title;
    redraw(h);
}

void about_box(HWND h) {
    DialogTemplate t =
        about_box_template("about", " About the Quillgraph", "vazaru",
                           {"Quillgraph", "Version 1.0", "Graphs of a Quillmoor plan",
                            "Hold the left button to read a value;", "double-click a year for its pie chart."});
    t.width = 141;
    t.height = 114;
    platform().DialogBox(t, h, ABOUTDLGPROC);
}

// The page leaves its own layout behind: the window is drawn again at once, so that the
// mouse reads the window's.
void print_shown_graph(HWND h) {
    print_graph(h);
    redraw(h);
    platform().UpdateWindow(h);
}

void command(HWND h, int id) {
    if (id >= IDM_NET_WORTH && id <= IDM_OUTGOING) {
        check_graph_item(plot.hMenu, id);
        choose_graph(static_cast<int16_t>(id - IDM_NET_WORTH + PLOT_NET_WORTH));
        redraw(h);
        return;
    }
    for (const FileGraph& g : file_graphs()) {
        if (id != g.menu_id) continue;
        check_graph_item(plot.hMenu, id);
        choose_file_graph(g.kind);
        redraw(h);
        return;
    }
    if (id >= IDM_ACCOUNTS && id <= IDM_ACCOUNTS + MAX_ACCOUNT_GROUP) {
        choose_account_group(static_cast<int16_t>(id - IDM_ACCOUNTS));
        check_graph_item(plot.hMenu, id);
        redraw(h);
        return;
    }
    switch (id) {
        case IDM_PRINT: print_shown_graph(h); break;
        case IDM_EXPORT:
            export_shown_graph(h);
            redraw(h);  // a picture's drawing leaves its own layout behind, as a page's does
            break;
        case IDM_REREAD: reread_datafile(h); break;
        case IDM_LINE: choose_form(h, 1); break;
        case IDM_BAR: choose_form(h, 0); break;
        case IDM_EXIT: platform().DestroyWindow(h); break;
        case IDM_ABOUT: about_box(h); break;
        case IDM_HELP: platform().WinHelp(h, PLOT_HELP_FILE, HELP_INDEX, 0); break;
        default: break;
    }
}

}  // namespace

std::string plotter_command_line(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args) {
        if (!line.empty()) line += ' ';
        line += a;
    }
    return line;
}

int PLOTWNDPROC(HWND h, unsigned msg, std::intptr_t w, std::intptr_t l) {
    const Point p{lparam_x(l), lparam_y(l)};
    switch (msg) {
        case WM_CREATE:
            plot.hMenu = platform().GetMenu(h);
            check_form_items(plot.hMenu, plot.plot_type, plot.line_on);
            return 0;
        case WM_PAINT: paint(h); return 0;
        case WM_COMMAND: command(h, static_cast<int>(w)); return 0;
        case WM_MOUSEMOVE: mouse_move(h, p); return 0;
        case WM_LBUTTONDOWN: left_down(h, p); return 0;
        case WM_LBUTTONUP: left_up(h); return 0;
        case WM_LBUTTONDBLCLK: left_double_click(h, p); return 0;
        case WM_RBUTTONDBLCLK: right_double_click(h); return 0;
        case WM_KILLFOCUS:
            // A release that goes elsewhere must not leave the box behind.
            hide_value_box(h);
            let_mouse_go();
            return 0;
        case WM_DESTROY: platform().PostQuitMessage(0); return 0;
        default: return 0;
    }
}

namespace {

// Every graph file there, read; the one asked for says why when it cannot be read.
std::vector<const FileGraph*> read_file_graphs(HWND h, const FileGraph* asked) {
    std::vector<const FileGraph*> held;
    for (const FileGraph& g : file_graphs()) {
        std::string why;
        if (read_file_graph(g, why))
            held.push_back(&g);
        else if (&g == asked)
            platform().MessageBox(h, std::string("cannot read ") + g.file_name + ": " + why, "FILE OPEN ERROR",
                                  MB_OK | MB_ICONHAND);
    }
    return held;
}

}  // namespace

HWND plotter_start(const std::string& command_line) {
    Platform& ws = platform();
    plot.command_line = command_line;
    const WindowTemplate t{PLOTTER_TITLE, PLOTTER_TITLE, plot_menu(), WINDOW_WIDTH, WINDOW_HEIGHT, IDM_HELP};
    const HWND h = ws.CreateWindow(t, PLOTWNDPROC);
    if (!h) return 0;
    ws.ShowWindow(h, SW_SHOWNORMAL);
    ws.UpdateWindow(h);

    // A graph of a file of its own needs that file alone: plotinf.tmp is then read without
    // complaint. Every such file there is read, so that the menu offers its graph.
    const FileGraph* asked = file_graph_asked(command_line);
    PlotSelection sel;
    const bool have_data =
        asked ? read_plot_file(PLOT_FILE_NAME, plot.pd, sel) != 0 : read_datafile(plot.pd, sel, command_line, h) != 0;
    const std::vector<const FileGraph*> held =
        have_data || asked ? read_file_graphs(h, asked) : std::vector<const FileGraph*>{};
    const bool have_asked = asked && std::find(held.begin(), held.end(), asked) != held.end();
    if (!have_data && !have_asked) {
        ws.DestroyWindow(h);
        return 0;
    }
    take_selection(sel);
    for (const FileGraph* g : held) add_file_graph_menu_item(plot.hMenu, g->menu_id, g->menu_text);
    add_data_menu_items(plot.hMenu, account_count());
    if (have_asked) choose_file_graph(asked->kind);
    ws.CheckMenuItem(plot.hMenu, graph_menu_item(plot.plot_type), MF_CHECKED);
    redraw(h);
    return h;
}

int plotter_main(const std::string& command_line) {
    if (!plotter_start(command_line)) return 0;
    return platform().MessageLoop();
}

}  // namespace qm
