#pragma once
// The window-system operations that the planner and the plotter rely on, as a small
// interface of our own. The headless back end (tests), the console back end (command
// line runs) and the Qt back end implement it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qm {

using HWND = int;  // 0: no window

// Message box styles and answers.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_ICONHAND = 0x0010;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Messages a window or dialog procedure receives.
constexpr unsigned WM_CREATE = 0x0001;
constexpr unsigned WM_DESTROY = 0x0002;
constexpr unsigned WM_SETFOCUS = 0x0007;
constexpr unsigned WM_KILLFOCUS = 0x0008;
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_QUERYENDSESSION = 0x0011;
constexpr unsigned WM_ENDSESSION = 0x0016;
constexpr unsigned WM_INITDIALOG = 0x0110;
constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;

// A procedure gets (window, message, wParam, lParam). For WM_COMMAND wParam is the
// control or menu id and lParam the notification code.
using DlgProc = std::function<int(HWND, unsigned, std::intptr_t, std::intptr_t)>;

enum class ControlKind { Static, Edit, Button, DefButton, CheckBox, RadioButton, ListBox, ComboBox, GroupBox, ShadedLine };

struct ControlSpec {
    int id = -1;  // -1: a static text without id
    ControlKind kind = ControlKind::Static;
    std::string text;
    unsigned style = 0;
};

struct DialogTemplate {
    std::string name;
    std::string caption;
    std::vector<ControlSpec> controls;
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
};

// The back end in use. Until one is installed, the console back end serves.
Platform& platform();
void set_platform(Platform* p);

}  // namespace qm
