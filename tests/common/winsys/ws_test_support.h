/*
 * Turns the traffic of a window into text lines that a test can compare. A test passes the
 * procedure from MessageLog to the platform along with a template, drives the platform, then
 * searches the lines or compares them whole. Several procedures may write to one log under
 * different names, which shows the order of messages across windows. The log must outlive the
 * procedures it hands out, because they write into it.
 */
#pragma once
// Small helpers for the window-system tests: a procedure that writes the messages it
// receives into a shared log, and templates built in one line.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/winsys/platform.h"

namespace qm::test {

struct MessageLog {
    std::vector<std::string> lines;
    // Logs "name:MSG" (with ",id,code" for WM_COMMAND) and answers with `handle`, or 0.
    DlgProc proc(const std::string& name, std::function<int(HWND, unsigned, std::intptr_t, std::intptr_t)> handle = {});
    bool has(const std::string& line) const;
    int count(const std::string& line) const;
};

ControlSpec control(int id, ControlKind kind, const std::string& text = "", unsigned style = 0);
DialogTemplate dialog(const std::string& name, std::vector<ControlSpec> controls);

namespace detail {

// A message without a case here appears as its number, so an unlisted one is still visible in the
// log.
inline std::string message_name(unsigned msg) {
    switch (msg) {
        case WM_CREATE: return "CREATE";
        case WM_DESTROY: return "DESTROY";
        case WM_SETFOCUS: return "SETFOCUS";
        case WM_KILLFOCUS: return "KILLFOCUS";
        case WM_PAINT: return "PAINT";
        case WM_CLOSE: return "CLOSE";
        case WM_QUERYENDSESSION: return "QUERYENDSESSION";
        case WM_ENDSESSION: return "ENDSESSION";
        case WM_KEYDOWN: return "KEYDOWN";
        case WM_INITDIALOG: return "INITDIALOG";
        case WM_COMMAND: return "COMMAND";
        case WM_MOUSEMOVE: return "MOUSEMOVE";
        case WM_LBUTTONDOWN: return "LBUTTONDOWN";
        case WM_LBUTTONUP: return "LBUTTONUP";
        case WM_LBUTTONDBLCLK: return "LBUTTONDBLCLK";
        case WM_RBUTTONDOWN: return "RBUTTONDOWN";
        case WM_RBUTTONDBLCLK: return "RBUTTONDBLCLK";
        default: return std::to_string(msg);
    }
}

}  // namespace detail

inline DlgProc MessageLog::proc(const std::string& name,
                                std::function<int(HWND, unsigned, std::intptr_t, std::intptr_t)> handle) {
    // The lambda keeps a plain pointer to the log, while name and handler are copied into it.
    // Moving or copying the log does not redirect a procedure already handed out.
    return [this, name, handle](HWND h, unsigned msg, std::intptr_t w, std::intptr_t l) {
        std::string line = name + ":" + detail::message_name(msg);
        if (msg == WM_COMMAND) line += "," + std::to_string(w) + "," + std::to_string(l);
        if (msg == WM_LBUTTONDOWN || msg == WM_MOUSEMOVE)
            line += "," + std::to_string(lparam_x(l)) + "," + std::to_string(lparam_y(l));
        // The line is stored before the handler runs, so messages the handler causes are logged
        // after the one that caused them.
        lines.push_back(line);
        return handle ? handle(h, msg, w, l) : 0;
    };
}

inline bool MessageLog::has(const std::string& line) const { return count(line) > 0; }

// Whole lines are compared: "main:COMMAND" does not match "main:COMMAND,5,0".
inline int MessageLog::count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

inline ControlSpec control(int id, ControlKind kind, const std::string& text, unsigned style) {
    ControlSpec c;
    c.id = id;
    c.kind = kind;
    c.text = text;
    c.style = style;
    return c;
}

// The name also serves as the caption, and it is the key under which on_dialog scripts are found.
inline DialogTemplate dialog(const std::string& name, std::vector<ControlSpec> controls) {
    DialogTemplate t;
    t.name = name;
    t.caption = name;
    t.controls = std::move(controls);
    return t;
}

}  // namespace qm::test
