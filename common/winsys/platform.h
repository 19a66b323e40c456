#pragma once
// The window-system operations that the planner and the plotter rely on, as a small
// interface of our own. The headless back end (tests), the console back end (command
// line runs) and the Qt back end implement it. Every operation beyond the first few has
// a harmless default, so a back end implements only what it can present.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/base/geometry.h"
#include "common/base/scoped_install.h"
#include "common/winsys/handles.h"

namespace qm {

class Canvas;

// Message box styles and answers. The buttons are one of MB_OK, MB_YESNOCANCEL and
// MB_YESNO (the style's MB_TYPEMASK bits), combined with | with one icon.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_TYPEMASK = 0x000F;
constexpr unsigned MB_ICONHAND = 0x0010;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONMASK = 0x00F0;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr unsigned message_buttons(unsigned style) { return style & MB_TYPEMASK; }

// What DialogBox returns for a modal dialog that was destroyed, or never closed by anyone,
// without EndDialog.
constexpr int DIALOG_CANCELLED = -1;

// Messages a window or dialog procedure receives.
constexpr unsigned WM_CREATE = 0x0001;
constexpr unsigned WM_DESTROY = 0x0002;
constexpr unsigned WM_SETFOCUS = 0x0007;
constexpr unsigned WM_KILLFOCUS = 0x0008;
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_QUERYENDSESSION = 0x0011;
constexpr unsigned WM_ENDSESSION = 0x0016;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_INITDIALOG = 0x0110;
constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_TIMER = 0x0113;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;

// Notification codes of WM_COMMAND (lParam). List and combo boxes share theirs.
constexpr int BN_CLICKED = 0;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
constexpr int CBN_SELCHANGE = 1;
constexpr int CBN_DBLCLK = 2;
constexpr int EN_CHANGE = 0x0300;

// Mouse messages carry the client position in lParam.
constexpr std::intptr_t point_lparam(int x, int y) {
    return static_cast<std::intptr_t>(static_cast<std::uint16_t>(x)) |
           (static_cast<std::intptr_t>(static_cast<std::uint16_t>(y)) << 16);
}
constexpr int lparam_x(std::intptr_t l) { return static_cast<std::int16_t>(l & 0xFFFF); }
constexpr int lparam_y(std::intptr_t l) { return static_cast<std::int16_t>((l >> 16) & 0xFFFF); }

// A procedure gets (window, message, wParam, lParam). For WM_COMMAND wParam is the
// control or menu id and lParam the notification code. Its answer: WM_INITDIALOG 1 gives
// the focus to the first control that takes it (0: the procedure set the focus itself);
// WM_CREATE -1 refuses the window; WM_CLOSE 0 leaves the close box to the default (a
// dialog gets WM_COMMAND IDCANCEL, as from Escape; a main window is destroyed).
// WM_QUERYENDSESSION is the notice to save before the session ends; it cannot refuse.
// WM_KEYDOWN carries the back end's key code: procedures here only need that a key came.
// WM_TIMER carries the timer's id in wParam.
using DlgProc = std::function<int(HWND, unsigned, std::intptr_t, std::intptr_t)>;
using WndProc = DlgProc;

enum class ControlKind {
    Static,
    Edit,
    Button,
    DefButton,
    CheckBox,
    RadioButton,
    ListBox,
    ComboBox,
    GroupBox,
    ShadedLine,
    Icon,
    Progress  // a bar that fills as work goes on (SetProgress)
};

// Control styles (ControlSpec::style), combined with |.
constexpr unsigned WS_DISABLED = 1u << 0;      // starts disabled (greyed)
constexpr unsigned BS_AUTOCHECKBOX = 1u << 1;  // a click inverts the mark itself; otherwise the program sets it
constexpr unsigned BS_AUTORADIOBUTTON = 1u << 2;
constexpr unsigned LBS_NOTIFY = 1u << 3;     // a list box sends selection changes and double clicks
constexpr unsigned LBS_FIXEDFONT = 1u << 4;  // rows in the fixed-pitch font (rows laid out in columns)
constexpr unsigned ES_CENTER = 1u << 5;      // centred text (edit or static)
constexpr unsigned ES_READONLY = 1u << 6;
constexpr unsigned SS_LARGE = 1u << 7;  // a static text in large type: the one figure a dialog is about

// Sizes are in dialog units (a quarter of the average character width, an eighth of the
// character height) and given only where a dialog's layout names them; 0 leaves the size
// to the back end.
struct ControlSpec {
    ControlSpec() = default;
    ControlSpec(int id_, ControlKind kind_, std::string text_ = "", unsigned style_ = 0, std::string label_ = "")
        : id(id_), kind(kind_), text(std::move(text_)), style(style_), label(std::move(label_)) {}

    int id = -1;  // -1: a static text without id
    ControlKind kind = ControlKind::Static;
    std::string text;
    unsigned style = 0;
    std::string label;  // the field's caption beside it (edit, list, combo, static with id)
    int width = 0;
    int height = 0;
    // Lines above a list box, in the list's font, scrolled sideways with its rows: a
    // column header that lines up with fixed-pitch rows.
    std::vector<std::string> header;
};

// A list box whose rows stand in columns: rows in the fixed-pitch font under a header of
// column labels, sized in dialog units. style adds LBS_NOTIFY where the list notifies.
ControlSpec column_list(int id, unsigned style, int width, int height, std::vector<std::string> header);

struct DialogTemplate {
    std::string name;
    std::string caption;
    std::vector<ControlSpec> controls;
    int width = 0;  // dialog units, as for ControlSpec
    int height = 0;
    bool hidden = false;    // created hidden, shown later with ShowWindow
    bool close_box = true;  // false: no close box in the title bar; the dialog's buttons are the way out
    int help_command = 0;   // the id of its HELP button, which F1 presses, or the command F1 gives a dialog
                            // whose help has no button; 0: none (F1 gives the contents)
    // A tool window of the program's main window: it stays above the main window (which
    // stays usable beside it) and opens beside it or below its menu bar, never over it.
    bool tool_window = false;
};

// Menu item states and InsertMenu flags (combined with |).
constexpr unsigned MF_ENABLED = 0x0000;
constexpr unsigned MF_GRAYED = 0x0001;    // shown grey, sends no command
constexpr unsigned MF_DISABLED = 0x0002;  // shown normally, sends no command
constexpr unsigned MF_UNCHECKED = 0x0000;
constexpr unsigned MF_CHECKED = 0x0008;
constexpr unsigned MF_STRING = 0x0000;
constexpr unsigned MF_SEPARATOR = 0x0800;
constexpr unsigned MF_BYCOMMAND = 0x0000;

// A menu as plain data: an item with sub-items is a popup; a separator has MF_SEPARATOR.
// A command item may have a shortcut, the keys that choose it without opening the menu,
// named as "Ctrl+N", "Ctrl+Shift+S" or "F5"; it is shown beside the item's text.
struct MenuItemSpec {
    MenuItemSpec() = default;
    MenuItemSpec(std::string text_, int id_, unsigned flags_ = 0) : text(std::move(text_)), id(id_), flags(flags_) {}
    MenuItemSpec(std::string text_, int id_, std::string shortcut_)
        : text(std::move(text_)), id(id_), shortcut(std::move(shortcut_)) {}
    MenuItemSpec(std::string text_, std::vector<MenuItemSpec> items_)  // a popup
        : text(std::move(text_)), items(std::move(items_)) {}

    std::string text;
    int id = 0;
    unsigned flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR
    std::string shortcut;
    std::vector<MenuItemSpec> items;
};

// A main window: class name, title, menu and, where given, its size in pixels.
struct WindowTemplate {
    std::string class_name;
    std::string title;
    std::vector<MenuItemSpec> menu;
    int width = 0;
    int height = 0;
    int help_command = 0;  // the command that F1 gives the window (its help); 0: none
};

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// WinHelp commands.
constexpr unsigned HELP_CONTEXT = 0x0001;
constexpr unsigned HELP_QUIT = 0x0002;
constexpr unsigned HELP_INDEX = 0x0003;
constexpr unsigned HELP_HELPONHELP = 0x0004;

enum class Cursor { Arrow, Cross, Wait };

// What the system's dialog for the name of a file to save asks.
struct SaveFileRequest {
    std::string title;
    std::string directory;             // where it starts
    std::string name;                  // the name it proposes
    std::vector<std::string> filters;  // "PNG picture (*.png)", ...; the first is chosen
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual std::string GetDlgItemText(HWND dlg, int id, int size) = 0;  // at most size - 1 characters
    virtual void SetDlgItemText(HWND dlg, int id, const std::string& text) = 0;
    virtual bool HasDlgItem(HWND dlg, int id) = 0;

    // List box requests. ListAddString returns the new row's position, or -1 without such a list.
    virtual int ListAddString(HWND dlg, int id, const std::string& row) = 0;
    virtual int ListGetCount(HWND dlg, int id) = 0;
    virtual void ListSetTopIndex(HWND dlg, int id, int row) = 0;
    virtual void ListSetCurSel(HWND dlg, int id, int row) = 0;
    virtual void ListResetContent(HWND dlg, int id) = 0;

    virtual int MessageBox(HWND owner, const std::string& text, const std::string& caption, unsigned style) = 0;

    // Modal dialog: returns the code given to EndDialog.
    virtual int DialogBox(const DialogTemplate& templ, HWND owner, DlgProc proc) = 0;
    virtual void EndDialog(HWND dlg, int result) = 0;

    // Windows and dialogs. A modal dialog takes its owner's input until it ends; without an
    // owner every other window stays usable. CreateWindow sends WM_CREATE (a procedure
    // answering -1 refuses the window) and leaves it hidden until ShowWindow. CreateDialog
    // makes a modeless dialog and returns 0 on failure; EndDialog on it destroys it.
    // Destroying a window destroys first what it owns.
    virtual HWND CreateWindow(const WindowTemplate&, WndProc) { return 0; }
    virtual HWND CreateDialog(const DialogTemplate&, HWND /*owner*/, DlgProc) { return 0; }
    virtual void DestroyWindow(HWND) {}
    virtual bool IsWindow(HWND) { return false; }
    virtual void ShowWindow(HWND, int /*show*/) {}
    virtual void BringWindowToTop(HWND) {}
    virtual void SetWindowText(HWND, const std::string&) {}
    virtual std::string GetWindowText(HWND) { return ""; }
    virtual void EnableWindow(HWND, bool) {}
    virtual bool IsWindowEnabled(HWND) { return false; }
    virtual Rect GetWindowRect(HWND) { return {}; }
    virtual Rect GetClientRect(HWND) { return {}; }
    // A point of the client area in screen coordinates (the client area's origin for 0, 0).
    virtual Point ClientToScreen(HWND, Point p) { return p; }
    virtual void SetWindowPos(HWND, int /*x*/, int /*y*/) {}  // moves, keeping the size
    virtual void SetFocus(HWND) {}
    virtual HWND GetFocus() { return 0; }

    // Controls of a dialog.
    virtual void CheckDlgButton(HWND, int /*id*/, int /*check*/) {}
    virtual int IsDlgButtonChecked(HWND, int /*id*/) { return 0; }
    virtual void EnableDlgItem(HWND, int /*id*/, bool) {}
    virtual bool IsDlgItemEnabled(HWND, int /*id*/) { return false; }
    virtual void SetDlgItemFocus(HWND, int /*id*/) {}
    virtual void LimitDlgItemText(HWND, int /*id*/, int /*chars*/) {}  // what the user may type
    virtual void SetDlgItemFixedFont(HWND, int /*id*/) {}
    // A progress bar shows value out of max: max below 1 counts as 1, value is taken into 0 to max.
    virtual void SetProgress(HWND, int /*id*/, int /*value*/, int /*max*/) {}

    // More list box requests; every list request serves combo boxes as well.
    virtual int ListGetCurSel(HWND, int) { return -1; }  // -1: no row selected
    virtual std::string ListGetText(HWND, int, int /*row*/) { return ""; }
    virtual int ListGetTopIndex(HWND, int) { return 0; }
    virtual void ListSetHorizontalExtent(HWND, int, int /*pixels*/) {}

    // Menus. GetMenu gives 0 for a window without one. EnableMenuItem and CheckMenuItem
    // return the previous state, GetMenuState the current one (MF_* flags), each -1 without
    // such an item. InsertMenu puts a new item before the item with command id before_id;
    // DeleteMenu removes the first item with the id, a separator inserted with it included.
    virtual HMENU GetMenu(HWND) { return 0; }
    virtual int EnableMenuItem(HMENU, int /*id*/, unsigned /*flags*/) { return -1; }
    virtual int CheckMenuItem(HMENU, int /*id*/, unsigned /*flags*/) { return -1; }
    virtual int GetMenuState(HMENU, int /*id*/) { return -1; }
    virtual bool InsertMenu(HMENU, int /*before_id*/, unsigned /*flags*/, int /*new_id*/, const std::string&) {
        return false;
    }
    virtual bool DeleteMenu(HMENU, int /*id*/) { return false; }

    // Messages: SendMessage calls the procedure at once; posted messages wait for the loop.
    // MessageLoop runs until PostQuitMessage and returns its code; PumpMessages handles
    // what is waiting and returns (printing yields through it).
    virtual int SendMessage(HWND, unsigned, std::intptr_t, std::intptr_t) { return 0; }
    virtual void PostMessage(HWND, unsigned, std::intptr_t, std::intptr_t) {}
    virtual void PostQuitMessage(int) {}
    virtual int MessageLoop() { return 0; }
    virtual void PumpMessages() {}

    // Timers, for a window that watches work going on elsewhere. SetTimer starts timer id
    // of the window (again from now, with the new interval, when it runs already); the
    // window's procedure then receives WM_TIMER every interval_ms until KillTimer or the
    // window's end (for a dialog: EndDialog). A timer that falls behind comes once, not
    // once per interval missed.
    // Both return false without such a window, KillTimer also without such a timer.
    virtual bool SetTimer(HWND, int /*id*/, unsigned /*interval_ms*/) { return false; }
    virtual bool KillTimer(HWND, int /*id*/) { return false; }

    // Painting: InvalidateRect asks for a WM_PAINT, UpdateWindow delivers it at once.
    // While a procedure handles WM_PAINT, PaintCanvas gives the surface to draw on (none
    // in back ends that show nothing).
    virtual void InvalidateRect(HWND) {}
    virtual void UpdateWindow(HWND) {}
    virtual Canvas* PaintCanvas(HWND) { return nullptr; }

    // Mouse capture and the cursor shape, for the plotter.
    virtual void SetCapture(HWND) {}
    virtual void ReleaseCapture() {}
    virtual HWND GetCapture() { return 0; }
    virtual void SetCursor(Cursor) {}

    // System services. WinExec starts a program that lies beside the running one, in the
    // working directory, and returns more than 32 on success. WinHelp shows a help topic.
    virtual int WinExec(const std::string& /*command_line*/, int /*show*/) { return 0; }
    virtual void WinHelp(HWND, const std::string& /*file*/, unsigned /*command*/, unsigned long /*data*/) {}
    virtual void MessageBeep() {}
    // The system's save dialog (it asks before a file is replaced): the path chosen, or ""
    // when the user cancelled, as the default does.
    virtual std::string GetSaveFileName(HWND /*owner*/, const SaveFileRequest&) { return ""; }
};

// A message box with the stop icon and only OK, the form of every failure report.
void stop_message(HWND owner, const std::string& text, const std::string& caption);

// A question with Yes and No: true for Yes. A box closed without an answer is No.
bool yes_to(HWND owner, const std::string& question, const std::string& caption);

// The back end in use. set_platform(nullptr) leaves none installed; a PlatformInstall
// installs one for its lifetime.
Platform& platform();
void set_platform(Platform* p);
Platform* installed_platform();  // null while none is installed

using PlatformInstall = ScopedInstall<installed_platform, set_platform>;

// What platform() serves while none is installed: in the programs the console back end
// (common/winsys/uninstalled_platform.cpp). Test programs link a definition of their own
// that fails, so that a test which forgot to install a back end is caught.
Platform& uninstalled_platform();

}  // namespace qm
