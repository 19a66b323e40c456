// The scripted window system for tests.
#include "common/winsys/headless_platform.h"

#include <algorithm>

namespace qm {

HWND HeadlessPlatform::make_dialog(const std::vector<int>& control_ids, const std::string& name) {
    DialogTemplate t;
    t.name = name;
    for (int id : control_ids) {
        ControlSpec c;
        c.id = id;
        c.kind = ControlKind::ListBox;  // a list box keeps a text and a mark as well
        t.controls.push_back(c);
    }
    making_ = true;  // a stand-in for a dialog, not one the program opened
    const HWND h = CreateDialog(t, 0, {});
    making_ = false;
    return h;
}

// Only dialogs are recorded, by template name; main windows and those from make_dialog are left
// out.
void HeadlessPlatform::window_created(HWND h) {
    const Window* w = window(h);
    if (w->kind == WindowKind::Dialog && !making_) dialogs_opened.push_back(w->template_name);
}

// The copy must be taken while the window still exists, since any_window reads it afterwards. Its
// timers leave timer_due_ here too: deliver_due_timers looks up the window of each entry without a
// null check.
void HeadlessPlatform::window_destroying(HWND h) {
    gone_[h] = *window(h);
    for (const auto& [id, interval] : window(h)->timers) timer_due_.erase({h, id});
}

// Serves both setting and killing: the window's own timer table tells which it was. Setting a
// running timer again restarts it from now, so at clock 500 an interval of 200 makes it due at
// 700.
void HeadlessPlatform::timer_changed(HWND h, int id) {
    const Window* w = window(h);
    const auto t = w->timers.find(id);
    if (t == w->timers.end())
        timer_due_.erase({h, id});
    else
        timer_due_[{h, id}] = clock_ms_ + t->second;
}

// Earliest first. A timer is due again one interval from now however late it came, and a
// procedure may set or kill timers while they come: each is looked up afresh.
void HeadlessPlatform::deliver_due_timers() {
    // The due timers are copied out first, because a procedure that sets or kills timers changes
    // timer_due_ during the loop. Sorting the pairs puts equal times in order of window, then
    // timer id.
    std::vector<std::pair<unsigned long long, std::pair<HWND, int>>> due;
    for (const auto& [key, at] : timer_due_)
        if (at <= clock_ms_) due.push_back({at, key});
    std::sort(due.begin(), due.end());
    for (const auto& [at, key] : due) {
        const auto t = timer_due_.find(key);
        // Skips a timer killed by an earlier procedure in this round, or set again and so given
        // another due time.
        if (t == timer_due_.end() || t->second != at) continue;
        // The next due time is stored before the procedure runs, which may kill the timer and
        // leave t invalid. With interval 100, due at 100 and the clock moved to 350, the timer
        // comes once and is next due at 450.
        t->second = clock_ms_ + window(key.first)->timers.at(key.second);
        timer_fired(key.first, key.second);
    }
}

void HeadlessPlatform::advance_clock(unsigned ms) {
    clock_ms_ += ms;
    pump();
}

void HeadlessPlatform::run_script(HWND dlg) {
    const Window* w = window(dlg);
    auto s = scripts_.find(w->template_name);
    if (s == scripts_.end() || s->second.empty()) return;
    // The script is taken off the queue before it runs: it may open the same template again, and
    // that dialog must get the next script, not this one.
    Script script = std::move(s->second.front());
    s->second.pop_front();
    script(*this, dlg);
}

void HeadlessPlatform::run_modal(HWND dlg) {
    run_script(dlg);
    // Posted messages arrive as in a modal loop. A dialog still open after that has nobody
    // left to answer it, and DialogBox reports it cancelled.
    if (window(dlg)) pump();
}

int HeadlessPlatform::show_message_box(HWND owner, const std::string& text, const std::string& caption,
                                       unsigned style) {
    messages.push_back({owner, text, caption, style});
    // A queued answer is returned as it stands, without regard to the buttons the box offers.
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    const unsigned buttons = message_buttons(style);
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

std::string HeadlessPlatform::GetSaveFileName(HWND, const SaveFileRequest& request) {
    save_file_requests.push_back(request);
    if (save_file_scripts_.empty()) return "";
    // Taken off the queue before the call, so a script that leads to another save dialog does not
    // meet itself there.
    const SaveFileScript script = std::move(save_file_scripts_.front());
    save_file_scripts_.pop_front();
    return script(request);
}

// Nothing is started: the request is recorded and the caller gets start_result, whose preset 33
// lies just above the 32 that WinExec must exceed for success.
int HeadlessPlatform::start_program(const ProgramRequest& request, int show) {
    programs_started.push_back({request, show});
    return start_result;
}

// The top left corner stays in place and the frame takes exactly the client size, so borders and
// title bar count as nothing. A window that is gone is left alone.
void HeadlessPlatform::resize(HWND h, int client_width, int client_height) {
    const Window* w = window(h);
    if (!w) return;
    Rect frame = w->frame;
    frame.right = frame.left + client_width;
    frame.bottom = frame.top + client_height;
    moved_to(h, frame, client_width, client_height, w->client_origin);
}

// Posted messages go first, so a message posted by a timer's procedure waits for the next pump,
// while a repaint it asks for comes in this one.
void HeadlessPlatform::pump() {
    dispatch_posted();
    deliver_due_timers();
    for (HWND h : windows()) UpdateWindow(h);
}

// A single pump stands in for the whole loop, so a test gets -1 back instead of waiting for a quit
// that nobody posts.
int HeadlessPlatform::MessageLoop() {
    pump();
    if (!quit_posted()) return -1;
    take_quit();
    return quit_code();
}

// The live window has precedence; the copy in gone_ answers only after its end. Null means the
// handle was never a window here.
const Window* HeadlessPlatform::any_window(HWND h) const {
    if (const Window* w = window(h)) return w;
    auto it = gone_.find(h);
    return it == gone_.end() ? nullptr : &it->second;
}

// The readers below go through this and turn null, for an unknown window or control, into an empty
// or neutral value.
const Control* HeadlessPlatform::any_control(HWND dlg, int id) const {
    const Window* w = any_window(dlg);
    return w ? w->control(id) : nullptr;
}

std::string HeadlessPlatform::text(HWND dlg, int id) const {
    const Control* c = any_control(dlg, id);
    return c ? c->text : std::string();
}

const std::vector<std::string>& HeadlessPlatform::rows(HWND dlg, int id) const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::vector<std::string> none;
    const Control* c = any_control(dlg, id);
    return c ? c->list.rows : none;
}

int HeadlessPlatform::top_index(HWND dlg, int id) const {
    const Control* c = any_control(dlg, id);
    return c ? c->list.top : 0;
}

int HeadlessPlatform::selection(HWND dlg, int id) const {
    const Control* c = any_control(dlg, id);
    // -1 means no row, because 0 is the first row.
    return c ? c->list.sel : -1;
}

int HeadlessPlatform::checked(HWND dlg, int id) const {
    const Control* c = any_control(dlg, id);
    return c ? c->checked : 0;
}

ProgressData HeadlessPlatform::progress(HWND dlg, int id) const {
    const Control* c = any_control(dlg, id);
    return c ? c->progress : ProgressData{};
}

bool HeadlessPlatform::enabled(HWND dlg, int id) const {
    const Control* c = any_control(dlg, id);
    return c && c->enabled;
}

bool HeadlessPlatform::ended(HWND dlg) const {
    const Window* w = any_window(dlg);
    return w && w->ended;
}

std::string HeadlessPlatform::title(HWND h) const {
    const Window* w = any_window(h);
    return w ? w->title : std::string();
}

}  // namespace qm
