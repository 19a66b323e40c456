#pragma once
// The meaning of our window system in plain C++: which windows and dialogs exist and who
// owns them, their controls (texts, marks, enabled states, list rows and selections),
// menus, focus, capture, posted messages and the messages each procedure receives.
// WindowSystem implements the Platform operations on this state; a back end (headless for
// tests, Qt for the programs) derives from it, presents the state and reports what the
// person at the screen does through the "user actions" below.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/winsys/platform.h"
#include "common/winsys/program_start.h"
#include "common/winsys/ws_menu.h"

namespace qm {

struct ListData {
    std::vector<std::string> rows;
    int sel = -1;
    int top = 0;
    int extent = 0;  // horizontal scroll extent in pixels
};

struct ProgressData {
    int value = 0;
    int max = 100;
};

struct Control {
    ControlSpec spec;  // id, kind, label, style, sizes and header as the template gives them
    std::string text;
    bool enabled = true;
    int checked = 0;
    int limit = 0;  // most characters the user may type; 0: no limit
    bool fixed_font = false;
    ListData list;
    ProgressData progress;

    bool is_list() const { return spec.kind == ControlKind::ListBox || spec.kind == ControlKind::ComboBox; }
    bool notifies() const { return spec.kind == ControlKind::ComboBox || (spec.style & LBS_NOTIFY) != 0; }
};

enum class WindowKind { Main, Dialog };

struct Window {
    HWND handle = 0;
    WindowKind kind = WindowKind::Dialog;
    std::string template_name;  // dialog template name, or the main window's class name
    std::string title;
    HWND owner = 0;
    bool modal = false;
    bool visible = false;
    bool enabled = true;
    bool ended = false;  // EndDialog was called
    int end_code = 0;
    bool disabled_owner = false;  // this modal dialog disabled its owner and gives it back
    bool destroying = false;
    bool needs_paint = false;
    bool close_box = true;  // main windows always have one
    HWND tool_of = 0;       // a tool window: the main window it stays above
    bool placed_by_user = false;  // the person moved or sized it
    int help_command = 0;   // what F1 gives: a dialog's HELP button, a main window's help command
    int width = 0;          // size from the template: dialog units for dialogs, pixels for main windows
    int height = 0;
    Rect frame;           // position and size on the screen
    Point client_origin;  // the client area's top-left corner on the screen
    int client_width = 0;
    int client_height = 0;
    std::vector<Control> controls;  // template order
    int focus_control = -1;         // id of the control with the focus, -1: none
    std::optional<Menu> menu;
    std::map<int, unsigned> timers;  // interval in milliseconds by timer id
    WndProc proc;

    const Control* control(int id) const;
    Control* control(int id);
};

struct HelpRequest {
    HWND owner = 0;
    std::string file;
    unsigned command = 0;
    unsigned long data = 0;
};

class WindowSystem : public Platform {
public:
    WindowSystem() = default;
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    // --- Platform operations ---
    std::string GetDlgItemText(HWND dlg, int id, int size) override;
    void SetDlgItemText(HWND dlg, int id, const std::string& text) override;
    bool HasDlgItem(HWND dlg, int id) override;
    int ListAddString(HWND dlg, int id, const std::string& row) override;
    int ListGetCount(HWND dlg, int id) override;
    void ListSetTopIndex(HWND dlg, int id, int row) override;
    void ListSetCurSel(HWND dlg, int id, int row) override;
    void ListResetContent(HWND dlg, int id) override;
    int MessageBox(HWND owner, const std::string& text, const std::string& caption, unsigned style) override;
    int DialogBox(const DialogTemplate& templ, HWND owner, DlgProc proc) override;
    void EndDialog(HWND dlg, int result) override;

    HWND CreateWindow(const WindowTemplate& templ, WndProc proc) override;
    HWND CreateDialog(const DialogTemplate& templ, HWND owner, DlgProc proc) override;
    void DestroyWindow(HWND h) override;
    bool IsWindow(HWND h) override { return find(h) != nullptr; }
    void ShowWindow(HWND h, int show) override;
    void BringWindowToTop(HWND h) override;
    void SetWindowText(HWND h, const std::string& text) override;
    std::string GetWindowText(HWND h) override;
    void EnableWindow(HWND h, bool enable) override;
    bool IsWindowEnabled(HWND h) override;
    Rect GetWindowRect(HWND h) override;
    Rect GetClientRect(HWND h) override;
    Point ClientToScreen(HWND h, Point p) override;
    void SetWindowPos(HWND h, int x, int y) override;
    void SetFocus(HWND h) override;
    HWND GetFocus() override { return focus_; }

    void CheckDlgButton(HWND dlg, int id, int check) override;
    int IsDlgButtonChecked(HWND dlg, int id) override;
    void EnableDlgItem(HWND dlg, int id, bool enable) override;
    bool IsDlgItemEnabled(HWND dlg, int id) override;
    void SetDlgItemFocus(HWND dlg, int id) override;
    void LimitDlgItemText(HWND dlg, int id, int chars) override;
    void SetDlgItemFixedFont(HWND dlg, int id) override;
    void SetProgress(HWND dlg, int id, int value, int max) override;

    int ListGetCurSel(HWND dlg, int id) override;
    std::string ListGetText(HWND dlg, int id, int row) override;
    int ListGetTopIndex(HWND dlg, int id) override;
    void ListSetHorizontalExtent(HWND dlg, int id, int pixels) override;

    HMENU GetMenu(HWND h) override;
    int EnableMenuItem(HMENU menu, int id, unsigned flags) override;
    int CheckMenuItem(HMENU menu, int id, unsigned flags) override;
    int GetMenuState(HMENU menu, int id) override;
    bool InsertMenu(HMENU menu, int before_id, unsigned flags, int new_id, const std::string& text) override;
    bool DeleteMenu(HMENU menu, int id) override;

    int SendMessage(HWND h, unsigned msg, std::intptr_t w, std::intptr_t l) override { return send(h, msg, w, l); }
    void PostMessage(HWND h, unsigned msg, std::intptr_t w, std::intptr_t l) override;
    void PostQuitMessage(int code) override;
    bool SetTimer(HWND h, int id, unsigned interval_ms) override;
    bool KillTimer(HWND h, int id) override;

    void InvalidateRect(HWND h) override;
    void UpdateWindow(HWND h) override;
    Canvas* PaintCanvas(HWND h) override { return h == paint_window_ ? paint_canvas_ : nullptr; }

    void SetCapture(HWND h) override;
    void ReleaseCapture() override;
    HWND GetCapture() override { return capture_; }
    void SetCursor(Cursor c) override;

    int WinExec(const std::string& command_line, int show) override;
    void WinHelp(HWND owner, const std::string& file, unsigned command, unsigned long data) override;
    void MessageBeep() override { beep(); }

    // --- What the person at the screen does. Each refuses (returns false) what a person
    // could not do: a window that is hidden or disabled, a control that is disabled or of
    // another kind, a greyed menu item. ---
    bool press(HWND dlg, int id);                               // a button, or a check box or radio button click
    bool type_text(HWND dlg, int id, const std::string& text);  // replaces an edit's text; EN_CHANGE
    bool select_row(HWND dlg, int id, int row);                 // selection change notification if it changed
    bool double_click_row(HWND dlg, int id, int row);           // selects, then the double-click notification
    bool choose_menu(HWND h, int id);
    // The keys of a menu item's shortcut; in a tool window those of its main window's menu,
    // which it works beside.
    bool press_shortcut(HWND h, const std::string& shortcut);
    bool close_window(HWND h);  // the title bar's close box: WM_CLOSE, then the default handling
    bool cancel_key(HWND dlg);  // Escape in a dialog: WM_COMMAND IDCANCEL
    bool mouse(HWND h, unsigned msg, int x, int y);
    bool key(HWND h, int key_code);
    // F1: the window's help (a dialog presses its HELP button, a main window or a dialog
    // without such a button gives its help command); a window without one gives the help of
    // the program's main window.
    bool help_key(HWND h);
    // The desktop session ends: every main window gets WM_QUERYENDSESSION, then
    // WM_ENDSESSION. Ending is not refused here; the programs save on the question.
    void end_session();

    // --- What a back end reports about its presentation. ---
    void scrolled_to(HWND dlg, int id, int top);  // the user scrolled a list
    // Without a client origin the client area starts at the frame's corner. by_user: the
    // person moved or sized the window; the next window of its template opens the same
    // while the program runs.
    void moved_to(HWND h, const Rect& frame, int client_width, int client_height,
                  std::optional<Point> client_origin = std::nullopt, bool by_user = false);
    // The part of the screen windows may take (without panels); no window opens beyond it.
    void set_screen_area(const Rect& area) { screen_ = area; }
    const Rect& screen_area() const { return screen_; }
    void paint(HWND h, Canvas* canvas);  // delivers WM_PAINT with this surface
    void dispatch_posted();              // sends every waiting posted message
    void timer_fired(HWND h, int id);    // WM_TIMER, if the window still has that timer

    // --- Reading the state. ---
    const Window* window(HWND h) const;
    const Control* control(HWND dlg, int id) const;
    std::vector<HWND> windows() const { return z_order_; }  // front first
    std::vector<HWND> owned_by(HWND owner) const;
    Cursor cursor() const { return cursor_; }
    bool quit_posted() const { return quit_; }
    int quit_code() const { return quit_code_; }

    // The page of the manual that a help request shows (its file name in the manual). The
    // planner supplies its table of topics; without one, every request of a help file
    // shows the page named like the file ("./quillgraph.hlp": "quillgraph.html").
    using HelpTopics = std::function<std::string(const HelpRequest&)>;
    void set_help_topics(HelpTopics topics) { help_topics_ = std::move(topics); }
    std::string help_page(const HelpRequest& request) const;

protected:
    // --- What only a back end can do. ---
    virtual void run_modal(HWND dlg) = 0;  // returns once the dialog ended or is destroyed
    virtual void modeless_opened(HWND) {}
    virtual int show_message_box(HWND owner, const std::string& text, const std::string& caption, unsigned style) = 0;
    virtual int start_program(const ProgramRequest& request, int show) = 0;  // a WinExec result
    virtual void show_help(const HelpRequest& request) = 0;
    virtual void beep() {}
    virtual void paint_now(HWND h) { paint(h, nullptr); }

    // --- Changes a presenting back end follows; each is called after the change. ---
    virtual void window_created(HWND) {}
    virtual void window_destroying(HWND) {}  // the record still exists
    virtual void window_changed(HWND) {}     // title, visibility, enabled state
    virtual void window_moved(HWND) {}
    virtual void window_raised(HWND) {}
    virtual void modal_ended(HWND) {}
    virtual void control_changed(HWND, int /*id*/) {}  // text, mark, enabled state, font, limit, progress
    virtual void rows_added(HWND, int /*id*/) {}
    virtual void list_reset(HWND, int /*id*/) {}
    virtual void list_state_changed(HWND, int /*id*/) {}  // selection, top row, extent
    virtual void menu_item_changed(HWND, int /*key*/) {}
    virtual void menu_rebuilt(HWND) {}
    virtual void focus_changed() {}
    virtual void capture_changed() {}
    virtual void cursor_changed() {}
    virtual void invalidated(HWND) {}
    virtual void posted() {}
    virtual void quit_requested(int /*code*/) {}
    virtual void timer_changed(HWND, int /*id*/) {}  // set, set again or killed

    Window* find(HWND h);
    const Window* find(HWND h) const;
    int send(HWND h, unsigned msg, std::intptr_t w, std::intptr_t l);
    bool usable(HWND h) const;  // could take input from the person at the screen
    void take_quit() { quit_ = false; }
    // A modal dialog's end code once DialogBox has it, or DIALOG_CANCELLED.
    int finished_code(HWND dlg);

private:
    struct Posted {
        HWND h;
        unsigned msg;
        std::intptr_t w;
        std::intptr_t l;
    };
    // Returns the new handle, which may already be gone if the procedure destroyed it.
    HWND open_dialog(const DialogTemplate& templ, HWND owner, DlgProc proc, bool modal);
    HWND add_window(Window w);
    // Where a dialog opens: as the user last left one of its template, else a tool window
    // beside or below its main window's menu bar; wholly on the screen either way.
    void place_new_dialog(Window& w);
    void place_tool_window(Window& w);
    // Until the person moves them, tool windows go where they belong with their main window.
    void follow_main_window(HWND main);
    void destroy(HWND h);
    void give_back_owner(Window& w);
    Control* list_control(HWND dlg, int id);
    Menu* menu_of(HMENU menu);
    void focus_first_control(Window& w);

    std::map<HWND, Window> windows_;
    std::vector<HWND> z_order_;
    std::map<HWND, int> finished_modal_;  // end codes of modal dialogs gone before DialogBox returned
    std::deque<Posted> posted_;
    HWND next_ = 1;
    HWND focus_ = 0;
    HWND capture_ = 0;
    Cursor cursor_ = Cursor::Arrow;
    bool quit_ = false;
    int quit_code_ = 0;
    HWND paint_window_ = 0;
    Canvas* paint_canvas_ = nullptr;
    HelpTopics help_topics_;
    // The frame and client of the window of each template as the user last left it.
    struct Place {
        Rect frame;
        int client_width = 0, client_height = 0;
        Point client_offset;  // of the client's corner from the frame's
    };
    std::map<std::string, Place> chosen_places_;
    Rect screen_{0, 0, 1280, 800};
};

std::string without_access_key(const std::string& text);  // "&Open..." -> "Open...", "&&" -> "&"

}  // namespace qm
