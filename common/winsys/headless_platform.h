#pragma once
// The window system without a screen, for tests: a scripted user. When a dialog with a
// given template opens, the script registered for it reads and sets fields, presses
// buttons, double-clicks rows and may open further dialogs; a modal dialog that no script
// closes returns DIALOG_CANCELLED. Message boxes, started programs, help requests and
// beeps are recorded; message boxes are answered from a queue. Windows that are gone stay
// readable (texts, rows, marks) under their old handle, which is never reused. Save
// dialogs are recorded and answered by scripts of their own. Timers
// run on a clock of the test's own, which moves only by advance_clock.
// It installs itself as the platform while it lives.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/winsys/ws_model.h"

namespace qm {

struct ShownMessage {
    HWND owner;
    std::string text;
    std::string caption;
    unsigned style;
};

struct StartedProgram {
    ProgramRequest request;
    int show = 0;
};

class HeadlessPlatform : public WindowSystem {
public:
    // When a dialog with this template opens (modal or modeless), the next script queued
    // for it runs after WM_INITDIALOG. Each script runs once.
    using Script = std::function<void(HeadlessPlatform&, HWND)>;
    void on_dialog(const std::string& template_name, Script s) { scripts_[template_name].push_back(std::move(s)); }

    // A shown dialog with these controls and no procedure, for code that fills or reads
    // controls; each control takes texts, marks and list rows.
    HWND make_dialog(const std::vector<int>& control_ids, const std::string& name = "fake");

    // Reading, also after the window is gone.
    std::string text(HWND dlg, int id) const;
    const std::vector<std::string>& rows(HWND dlg, int id) const;
    int top_index(HWND dlg, int id) const;
    int selection(HWND dlg, int id) const;
    int checked(HWND dlg, int id) const;
    ProgressData progress(HWND dlg, int id) const;
    bool enabled(HWND dlg, int id) const;
    bool ended(HWND dlg) const;
    std::string title(HWND h) const;
    const Window* any_window(HWND h) const;  // live or gone

    void set_text(HWND dlg, int id, const std::string& t) { SetDlgItemText(dlg, id, t); }
    void resize(HWND h, int client_width, int client_height);
    // Delivers posted messages, then WM_TIMER of every timer due, then WM_PAINT to every
    // window that asked for it.
    void pump();
    // Moves the clock on by ms milliseconds, then pumps.
    void advance_clock(unsigned ms);
    unsigned long long clock_ms() const { return clock_ms_; }
    void set_paint_canvas(Canvas* canvas) { paint_canvas_ = canvas; }

    int MessageLoop() override;  // pumps; returns the quit code, or -1 once nothing is left to do
    void PumpMessages() override {
        pump();
        if (on_pump_) on_pump_(*this);
    }
    // A user who acts while the program works: runs at every PumpMessages, after the
    // waiting messages (printing yields through it). An empty function ends it.
    using PumpScript = std::function<void(HeadlessPlatform&)>;
    void on_pump(PumpScript s) { on_pump_ = std::move(s); }
    // The user at the next save dialog: given its request, the path chosen ("" cancels).
    // Each script runs once; without one the dialog is cancelled.
    using SaveFileScript = std::function<std::string(const SaveFileRequest&)>;
    void on_save_file(SaveFileScript s) { save_file_scripts_.push_back(std::move(s)); }
    std::string GetSaveFileName(HWND owner, const SaveFileRequest& request) override;

    // Records.
    std::vector<ShownMessage> messages;
    std::deque<int> answers;                  // message box answers; without one: IDYES where there is Yes, else IDOK
    std::vector<std::string> dialogs_opened;  // templates of the dialogs the program opened
    std::vector<StartedProgram> programs_started;
    std::vector<HelpRequest> help_requests;
    std::vector<SaveFileRequest> save_file_requests;
    int beeps = 0;
    int start_result = 33;  // what WinExec answers for a program that could be named

protected:
    void run_modal(HWND dlg) override;
    void modeless_opened(HWND dlg) override { run_script(dlg); }
    int show_message_box(HWND owner, const std::string& text, const std::string& caption, unsigned style) override;
    int start_program(const ProgramRequest& request, int show) override;
    void show_help(const HelpRequest& request) override { help_requests.push_back(request); }
    void beep() override { ++beeps; }
    void paint_now(HWND h) override { paint(h, paint_canvas_); }
    void window_created(HWND h) override;
    void window_destroying(HWND h) override;
    void timer_changed(HWND h, int id) override;

private:
    void run_script(HWND dlg);
    void deliver_due_timers();
    const Control* any_control(HWND dlg, int id) const;
    std::map<std::string, std::deque<Script>> scripts_;
    std::map<HWND, Window> gone_;
    Canvas* paint_canvas_ = nullptr;
    bool making_ = false;
    PumpScript on_pump_;
    std::deque<SaveFileScript> save_file_scripts_;
    unsigned long long clock_ms_ = 0;
    std::map<std::pair<HWND, int>, unsigned long long> timer_due_;  // by window and timer id
    PlatformInstall installed_{this};  // last: installed once the rest is made, gone first
};

}  // namespace qm
