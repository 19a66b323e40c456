// The window system's rules on plain state: creating and destroying windows and dialogs,
// modal and modeless dialogs, control and list requests, menus, focus and the messages
// that reach the procedures.
#include "common/winsys/ws_model.h"

#include <algorithm>

namespace qm {

// Drops single access-key markers and keeps doubled ones as one ampersand: "Save && E&xit" becomes
// "Save & Exit". An ampersand at the very end marks nothing and is dropped too.
std::string without_access_key(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        // After a marker i already stands on the character behind it, so that character is copied
        // without being tested; this is how the second half of "&&" survives.
        out += text[i];
    }
    return out;
}

// The first control with the id wins when several share it. Negative ids find nothing, so controls
// carrying one cannot be reached through the requests. The pointer leads into controls and is good
// only while that list stays as it is.
const Control* Window::control(int id) const {
    if (id < 0) return nullptr;
    for (const auto& c : controls)
        if (c.spec.id == id) return &c;
    return nullptr;
}

Control* Window::control(int id) { return const_cast<Control*>(static_cast<const Window*>(this)->control(id)); }

// --- windows ---

Window* WindowSystem::find(HWND h) {
    // The pointer leads to the stored record. Any send() may run a procedure that destroys the
    // window, so callers that go on using the record after a send look it up again.
    auto it = windows_.find(h);
    return it == windows_.end() ? nullptr : &it->second;
}

const Window* WindowSystem::find(HWND h) const {
    auto it = windows_.find(h);
    return it == windows_.end() ? nullptr : &it->second;
}

const Window* WindowSystem::window(HWND h) const { return find(h); }

const Control* WindowSystem::control(HWND dlg, int id) const {
    const Window* w = find(dlg);
    return w ? w->control(id) : nullptr;
}

// Gives handles by value, so destroy() can erase windows while it walks the result.
std::vector<HWND> WindowSystem::owned_by(HWND owner) const {
    std::vector<HWND> out;
    for (const auto& [h, w] : windows_)
        if (w.owner == owner) out.push_back(h);
    return out;
}

// The one way into a procedure. A window that is gone or has no procedure answers 0, so callers
// may send to a handle without checking it first.
int WindowSystem::send(HWND h, unsigned msg, std::intptr_t w, std::intptr_t l) {
    Window* win = find(h);
    if (!win || !win->proc) return 0;
    WndProc proc = win->proc;  // the procedure may destroy its window
    return proc(h, msg, w, l);
}

// The gate for what the person does: a hidden, disabled or dying window takes no clicks, keys or
// closing. The program's own requests do not pass through it.
bool WindowSystem::usable(HWND h) const {
    const Window* w = find(h);
    return w && w->visible && w->enabled && !w->destroying;
}

// The record is stored and put at the front of the z order before window_created runs, so the back
// end can look the new window up by its handle.
HWND WindowSystem::add_window(Window w) {
    const HWND h = next_++;
    w.handle = h;
    windows_.emplace(h, std::move(w));
    z_order_.insert(z_order_.begin(), h);
    window_created(h);
    return h;
}

// Gives 0 when the procedure refuses WM_CREATE with -1, and also when it destroyed its own window
// while handling it.
HWND WindowSystem::CreateWindow(const WindowTemplate& templ, WndProc proc) {
    Window w;
    w.kind = WindowKind::Main;
    w.template_name = templ.class_name;
    w.title = templ.title;
    w.width = templ.width;
    w.height = templ.height;
    w.help_command = templ.help_command;
    // A template without a positive size gets 640 by 480. The frame starts as large as the client
    // area, with its corner at 0,0, until moved_to reports the real one.
    w.client_width = templ.width > 0 ? templ.width : 640;
    w.client_height = templ.height > 0 ? templ.height : 480;
    w.frame = {0, 0, w.client_width, w.client_height};
    if (!templ.menu.empty()) w.menu.emplace(templ.menu);
    w.proc = std::move(proc);
    const HWND h = add_window(std::move(w));
    if (send(h, WM_CREATE, 0, 0) == -1) {
        destroy(h);
        return 0;
    }
    return find(h) ? h : 0;
}

// Shared by modal and modeless dialogs. The handle is returned even when the dialog is already
// gone after WM_INITDIALOG, because DialogBox needs it to fetch the code that destroy() left in
// finished_modal_.
HWND WindowSystem::open_dialog(const DialogTemplate& templ, HWND owner, DlgProc proc, bool modal) {
    Window w;
    w.kind = WindowKind::Dialog;
    w.template_name = templ.name;
    w.title = templ.caption;
    w.owner = find(owner) ? owner : 0;
    w.modal = modal;
    w.width = templ.width;
    w.height = templ.height;
    w.close_box = templ.close_box;
    w.help_command = templ.help_command;
    // Template units count double here: a dialog of 150 by 100 gets a client area of 300 by 200.
    // Without a positive size it gets 400 by 300.
    w.client_width = templ.width > 0 ? templ.width * 2 : 400;
    w.client_height = templ.height > 0 ? templ.height * 2 : 300;
    w.frame = {0, 0, w.client_width, w.client_height};
    for (const auto& spec : templ.controls) {
        Control c;
        c.spec = spec;
        c.text = spec.text;
        c.enabled = (spec.style & WS_DISABLED) == 0;
        c.fixed_font = (spec.style & LBS_FIXEDFONT) != 0;
        w.controls.push_back(std::move(c));
    }
    w.proc = std::move(proc);
    if (templ.tool_window) {
        // Each match overwrites the one before, so the last living main window in the walk is
        // taken; with none, tool_of stays unset.
        for (const auto& [other, o] : windows_)
            if (o.kind == WindowKind::Main && !o.destroying) w.tool_of = other;
    }
    const HWND h = add_window(std::move(w));
    // A modal dialog takes its owner's input until it ends; without an owner every other
    // window stays usable.
    Window* mine = find(h);
    if (modal && mine->owner) {
        Window* o = find(mine->owner);
        // Only an owner that was enabled is disabled and noted for giving back. One that was
        // already disabled stays so after this dialog ends, since somebody else holds it.
        if (o->enabled) {
            o->enabled = false;
            mine->disabled_owner = true;
            window_changed(mine->owner);
        }
    }
    // Placed before WM_INITDIALOG, so that a position the procedure sets there has the last word.
    place_new_dialog(*mine);
    const int focus_default = send(h, WM_INITDIALOG, 0, 0);
    // The procedure may have destroyed the dialog, which would leave the old pointer dangling.
    mine = find(h);
    if (!mine) return h;
    // A nonzero answer asks for the default focus, but a control the procedure chose itself
    // through SetDlgItemFocus is kept.
    if (focus_default && mine->focus_control < 0) focus_first_control(*mine);
    // A dialog that ended itself during WM_INITDIALOG is not shown at all.
    if (!templ.hidden && !mine->ended) {
        mine->visible = true;
        window_changed(h);
        SetFocus(h);
    }
    return h;
}

void WindowSystem::focus_first_control(Window& w) {
    for (const auto& c : w.controls) {
        const ControlKind k = c.spec.kind;
        // These kinds take no input and are passed over, as are disabled controls. If nothing is
        // left, focus_control keeps its value.
        const bool takes_focus = k != ControlKind::Static && k != ControlKind::GroupBox &&
                                 k != ControlKind::ShadedLine && k != ControlKind::Icon && k != ControlKind::Progress;
        if (takes_focus && c.enabled) {
            w.focus_control = c.spec.id;
            focus_changed();
            return;
        }
    }
}

// Opens the dialog, waits in run_modal until it has ended and then takes it down. The code comes
// from the record while that exists; if the dialog was destroyed on the way, it comes from
// finished_modal_.
int WindowSystem::DialogBox(const DialogTemplate& templ, HWND owner, DlgProc proc) {
    const HWND h = open_dialog(templ, owner, std::move(proc), true);
    const Window* w = find(h);
    if (w && !w->ended) run_modal(h);
    w = find(h);
    if (w) {
        const int code = w->ended ? w->end_code : DIALOG_CANCELLED;
        destroy(h);
        // destroy() files the code of every modal dialog. It has been read already here, so the
        // entry is dropped rather than left behind.
        finished_modal_.erase(h);
        return code;
    }
    return finished_code(h);
}

// Reads the code once and removes it. A dialog that left none counts as cancelled.
int WindowSystem::finished_code(HWND dlg) {
    auto it = finished_modal_.find(dlg);
    if (it == finished_modal_.end()) return DIALOG_CANCELLED;
    const int code = it->second;
    finished_modal_.erase(it);
    return code;
}

HWND WindowSystem::CreateDialog(const DialogTemplate& templ, HWND owner, DlgProc proc) {
    const HWND h = open_dialog(templ, owner, std::move(proc), false);
    // The dialog may have ended itself in WM_INITDIALOG; then the back end is not told of it and
    // the caller gets 0.
    if (find(h)) modeless_opened(h);
    return find(h) ? h : 0;
}

void WindowSystem::give_back_owner(Window& w) {
    if (!w.disabled_owner) return;
    // Cleared first, so the owner is given back once only. EndDialog and destroy() both come here,
    // and a second pass could enable an owner that another modal dialog has disabled in the
    // meantime.
    w.disabled_owner = false;
    if (Window* o = find(w.owner)) {
        o->enabled = true;
        window_changed(w.owner);
    }
}

void WindowSystem::EndDialog(HWND dlg, int result) {
    Window* w = find(dlg);
    if (!w || w->kind != WindowKind::Dialog) return;
    // The first result stands; ending a dialog again changes nothing.
    if (w->ended) return;
    if (!w->modal) {
        // A modeless dialog has no caller waiting for a code: ending it closes it.
        w->ended = true;
        w->end_code = result;
        destroy(dlg);
        return;
    }
    // A modal dialog is only marked and hidden here. Its record must outlive this call, because
    // DialogBox still reads end_code from it and destroys it afterwards.
    w->ended = true;
    w->end_code = result;
    w->visible = false;
    give_back_owner(*w);
    window_changed(dlg);
    modal_ended(dlg);
}

void WindowSystem::DestroyWindow(HWND h) { destroy(h); }

// Takes a window down in a fixed order: owned windows first, then the owner's input, focus and
// capture are given back, then WM_DESTROY is sent while the record still exists, and only then is
// the record erased.
void WindowSystem::destroy(HWND h) {
    Window* w = find(h);
    if (!w || w->destroying) return;
    // Stops a second round when a procedure calls DestroyWindow on a window already being
    // destroyed. It also keeps the record in place through the sends below, which is why the later
    // lookups need no null check.
    w->destroying = true;
    for (HWND owned : owned_by(h)) destroy(owned);
    w = find(h);
    give_back_owner(*w);
    // The owner has been enabled just above, so it can take input again by the time the focus
    // reaches it. Without a living owner no window has the focus.
    if (focus_ == h) SetFocus(find(w->owner) ? w->owner : 0);
    if (capture_ == h) ReleaseCapture();
    send(h, WM_DESTROY, 0, 0);
    w = find(h);
    // Kept for a DialogBox call still waiting for this dialog. One destroyed without EndDialog
    // reports DIALOG_CANCELLED.
    if (w->modal) finished_modal_[h] = w->ended ? w->end_code : DIALOG_CANCELLED;
    window_destroying(h);
    windows_.erase(h);
    z_order_.erase(std::remove(z_order_.begin(), z_order_.end(), h), z_order_.end());
    // The procedures that ran above may have set the focus back to this window, and it may be
    // dying inside its own WM_PAINT; neither handle may outlive the record.
    if (focus_ == h) focus_ = 0;
    if (paint_window_ == h) paint_window_ = 0;
}

void WindowSystem::ShowWindow(HWND h, int show) {
    Window* w = find(h);
    if (!w) return;
    // Every value but SW_HIDE just means visible. Showing takes the focus; hiding the window that
    // has it passes the focus to the owner.
    const bool visible = show != SW_HIDE;
    if (w->visible == visible) return;
    w->visible = visible;
    if (visible) w->needs_paint = true;
    window_changed(h);
    if (visible)
        SetFocus(h);
    else if (focus_ == h)
        SetFocus(find(w->owner) ? w->owner : 0);
}

void WindowSystem::BringWindowToTop(HWND h) {
    if (!find(h)) return;
    z_order_.erase(std::remove(z_order_.begin(), z_order_.end(), h), z_order_.end());
    z_order_.insert(z_order_.begin(), h);
    window_raised(h);
}

void WindowSystem::SetWindowText(HWND h, const std::string& text) {
    Window* w = find(h);
    if (!w) return;
    w->title = text;
    window_changed(h);
}

std::string WindowSystem::GetWindowText(HWND h) {
    const Window* w = find(h);
    return w ? w->title : std::string();
}

void WindowSystem::EnableWindow(HWND h, bool enable) {
    Window* w = find(h);
    if (!w || w->enabled == enable) return;
    w->enabled = enable;
    window_changed(h);
}

bool WindowSystem::IsWindowEnabled(HWND h) {
    const Window* w = find(h);
    return w && w->enabled;
}

Rect WindowSystem::GetWindowRect(HWND h) {
    const Window* w = find(h);
    return w ? w->frame : Rect{};
}

Rect WindowSystem::GetClientRect(HWND h) {
    const Window* w = find(h);
    return w ? Rect{0, 0, w->client_width, w->client_height} : Rect{};
}

Point WindowSystem::ClientToScreen(HWND h, Point p) {
    const Window* w = find(h);
    // For an unknown window the point comes back unchanged.
    return w ? Point{w->client_origin.x + p.x, w->client_origin.y + p.y} : p;
}

void WindowSystem::SetWindowPos(HWND h, int x, int y) {
    Window* w = find(h);
    if (!w) return;
    const int width = w->frame.right - w->frame.left;
    const int height = w->frame.bottom - w->frame.top;
    // Worked out before the frame is overwritten, since it needs the old corner. With the frame at
    // 100 and the client area at 104, a move to x = 300 puts the client area at 304.
    w->client_origin = {w->client_origin.x + x - w->frame.left, w->client_origin.y + y - w->frame.top};
    w->frame = {x, y, x + width, y + height};
    window_moved(h);
}

namespace {

int width_of(const Rect& r) { return r.right - r.left; }
int height_of(const Rect& r) { return r.bottom - r.top; }

// The frame moved (never sized) wholly into area, its top-left corner inside where it is
// larger.
Rect moved_into(const Rect& frame, const Rect& area) {
    const int w = width_of(frame), h = height_of(frame);
    // In an area from 0 to 1920 a frame 300 wide at 1800 moves to 1620. One wider than the area
    // would get a negative x, which the outer max turns into the area's left edge.
    const int x = std::max(area.left, std::min(frame.left, area.right - w));
    const int y = std::max(area.top, std::min(frame.top, area.bottom - h));
    return {x, y, x + w, y + h};
}

// Frames that merely touch do not overlap, so one window can start exactly where its neighbour
// ends.
bool overlaps(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The window's frame there, its client area moving with it.
void move_frame(Window& w, const Rect& frame) {
    const Point client_offset{w.client_origin.x - w.frame.left, w.client_origin.y - w.frame.top};
    w.frame = frame;
    w.client_origin = {frame.left + client_offset.x, frame.top + client_offset.y};
}

}  // namespace

// The back end reports here where a window really is. It does not call window_moved for that
// window, so a report is not sent back as a request; a main window's tool windows are then moved
// along.
void WindowSystem::moved_to(HWND h, const Rect& frame, int client_width, int client_height,
                            std::optional<Point> client_origin, bool by_user) {
    Window* w = find(h);
    if (!w) return;
    const Point origin = client_origin.value_or(Point{frame.left, frame.top});
    // Compared before the new values are stored. The right edge counts as well as the client
    // corner, because tool windows stand against it and must follow when the main window is only
    // widened.
    const bool client_moved = origin.x != w->client_origin.x || origin.y != w->client_origin.y ||
                              frame.right != w->frame.right;
    w->frame = frame;
    w->client_origin = origin;
    w->client_width = client_width;
    w->client_height = client_height;
    if (by_user) {
        // From now on the window stays out of follow_main_window. The place is remembered by
        // template name, so the next dialog made from the same template opens there with the same
        // size.
        w->placed_by_user = true;
        chosen_places_[w->template_name] = {
            frame, client_width, client_height,
            Point{w->client_origin.x - frame.left, w->client_origin.y - frame.top}};
    }
    if (w->kind == WindowKind::Main && client_moved) follow_main_window(h);
}

void WindowSystem::follow_main_window(HWND main) {
    std::vector<HWND> tools;
    // Windows the person has placed are left alone. The handles are gathered first, so that
    // window_moved runs outside the walk over windows_.
    for (const auto& [h, w] : windows_)
        if (w.tool_of == main && !w.placed_by_user && !w.destroying) tools.push_back(h);
    // In the order they opened, each right of those before it.
    for (HWND h : tools) {
        Window& w = windows_.at(h);
        place_tool_window(w);
        move_frame(w, moved_into(w.frame, screen_));
        window_moved(h);
    }
}

// A place the person chose for this template goes before the spot beside the main window. Either
// way the frame is then brought onto the present screen, which may differ from the one the place
// was chosen on.
void WindowSystem::place_new_dialog(Window& w) {
    const auto chosen = chosen_places_.find(w.template_name);
    if (chosen != chosen_places_.end()) {
        const Place& place = chosen->second;
        w.placed_by_user = true;
        w.frame = place.frame;
        w.client_width = place.client_width;
        w.client_height = place.client_height;
        w.client_origin = {w.frame.left + place.client_offset.x, w.frame.top + place.client_offset.y};
    } else if (w.tool_of) {
        place_tool_window(w);
    } else {
        return;  // where the back end puts it
    }
    move_frame(w, moved_into(w.frame, screen_));
    window_moved(w.handle);
}

// Beside the main window, level with its client area, where the screen has room there;
// otherwise in the main window's client area below its menu bar. Either way right of the
// tool windows of the same main window opened before it. The top is the client
// area's, so the menu bar stays clear.
void WindowSystem::place_tool_window(Window& w) {
    const Window* main = find(w.tool_of);
    if (!main) return;
    const int width = width_of(w.frame), height = height_of(w.frame);
    const int top = main->client_origin.y;
    auto in_row_from = [&](int left) {
        // Each step to the right may run into a window already passed, so the row is checked again
        // until nothing moves. An overlapping frame ends right of left, so every step advances and
        // the loop ends.
        for (bool moved = true; moved;) {
            moved = false;
            for (HWND other : z_order_) {
                const Window* o = find(other);
                // Those that opened after it make room for it.
                if (!o || other >= w.handle || o->tool_of != w.tool_of || o->destroying) continue;
                if (overlaps(o->frame, Rect{left, top, left + width, top + height})) {
                    left = o->frame.right;
                    moved = true;
                }
            }
        }
        return Rect{left, top, left + width, top + height};
    };
    Rect place = in_row_from(main->frame.right);
    // With the screen ending at 1920 and the main window at 1800, a tool window 200 wide would
    // reach 2000, so its row starts again at the left of the client area.
    if (place.right > screen_.right) place = in_row_from(main->client_origin.x);
    move_frame(w, place);
}

void WindowSystem::SetFocus(HWND h) {
    if (h != 0 && !find(h)) return;
    if (h == focus_) return;
    const HWND old = focus_;
    // Set before the messages go out, so procedures asking about or moving the focus see the new
    // state. Each message carries the other window's handle, or 0 for none.
    focus_ = h;
    focus_changed();
    if (old) send(old, WM_KILLFOCUS, h, 0);
    if (h) send(h, WM_SETFOCUS, old, 0);
}

// --- controls ---

std::string WindowSystem::GetDlgItemText(HWND dlg, int id, int size) {
    Window* w = find(dlg);
    const Control* c = w ? w->control(id) : nullptr;
    // The size check matters for the cut below: size - 1 would be negative for 0 and turn into a
    // huge count.
    if (!c || size <= 0) return "";
    // A drop-down list shows, and so reads back, its selected row.
    const std::string& text = c->spec.kind == ControlKind::ComboBox
                                  ? (c->list.sel >= 0 ? c->list.rows[static_cast<std::size_t>(c->list.sel)] : c->text)
                                  : c->text;
    // The size includes room for a terminating null, as in a C buffer: 10 gives at most 9
    // characters, and 1 gives none.
    return text.substr(0, static_cast<std::size_t>(size - 1));
}

void WindowSystem::SetDlgItemText(HWND dlg, int id, const std::string& text) {
    Window* w = find(dlg);
    Control* c = w ? w->control(id) : nullptr;
    if (!c) return;
    // Text set by the program is not cut to the control's limit and sends no EN_CHANGE; both
    // belong to type_text.
    c->text = text;
    control_changed(dlg, id);
}

bool WindowSystem::HasDlgItem(HWND dlg, int id) { return control(dlg, id) != nullptr; }

void WindowSystem::CheckDlgButton(HWND dlg, int id, int check) {
    Window* w = find(dlg);
    Control* c = w ? w->control(id) : nullptr;
    if (!c) return;
    // Touches this control only. Clearing the other radio buttons happens in press().
    c->checked = check;
    control_changed(dlg, id);
}

int WindowSystem::IsDlgButtonChecked(HWND dlg, int id) {
    const Control* c = control(dlg, id);
    return c ? c->checked : 0;
}

void WindowSystem::EnableDlgItem(HWND dlg, int id, bool enable) {
    Window* w = find(dlg);
    Control* c = w ? w->control(id) : nullptr;
    if (!c || c->enabled == enable) return;
    c->enabled = enable;
    control_changed(dlg, id);
}

bool WindowSystem::IsDlgItemEnabled(HWND dlg, int id) {
    const Control* c = control(dlg, id);
    return c && c->enabled;
}

void WindowSystem::SetDlgItemFocus(HWND dlg, int id) {
    Window* w = find(dlg);
    if (!w || !w->control(id)) return;
    w->focus_control = id;
    SetFocus(dlg);
    // SetFocus returns early when the dialog already has the focus, so the change of control
    // inside it has to be announced here.
    focus_changed();
}

void WindowSystem::LimitDlgItemText(HWND dlg, int id, int chars) {
    Window* w = find(dlg);
    Control* c = w ? w->control(id) : nullptr;
    if (!c) return;
    // 0 stands for no limit. The limit applies to what is typed from now on; text already there is
    // not shortened.
    c->limit = chars > 0 ? chars : 0;
    control_changed(dlg, id);
}

void WindowSystem::SetDlgItemFixedFont(HWND dlg, int id) {
    Window* w = find(dlg);
    Control* c = w ? w->control(id) : nullptr;
    if (!c) return;
    c->fixed_font = true;
    control_changed(dlg, id);
}

void WindowSystem::SetProgress(HWND dlg, int id, int value, int max) {
    Window* w = find(dlg);
    Control* c = w ? w->control(id) : nullptr;
    if (!c || c->spec.kind != ControlKind::Progress) return;
    // At least 1, and settled before the value: clamp needs an upper bound not below 0, and a
    // share of max can be computed without dividing by zero.
    c->progress.max = std::max(max, 1);
    c->progress.value = std::clamp(value, 0, c->progress.max);
    control_changed(dlg, id);
}

// --- list and combo boxes ---

Control* WindowSystem::list_control(HWND dlg, int id) {
    Window* w = find(dlg);
    Control* c = w ? w->control(id) : nullptr;
    // A control of another kind is treated like a missing one, so the list requests built on this
    // need only one check.
    return c && c->is_list() ? c : nullptr;
}

int WindowSystem::ListAddString(HWND dlg, int id, const std::string& row) {
    Control* c = list_control(dlg, id);
    if (!c) return -1;
    c->list.rows.push_back(row);
    rows_added(dlg, id);
    return static_cast<int>(c->list.rows.size()) - 1;
}

int WindowSystem::ListGetCount(HWND dlg, int id) {
    Control* c = list_control(dlg, id);
    return c ? static_cast<int>(c->list.rows.size()) : -1;
}

void WindowSystem::ListSetTopIndex(HWND dlg, int id, int row) {
    Control* c = list_control(dlg, id);
    if (!c) return;
    // An empty list would give -1, an upper bound below the lower one, which clamp does not allow;
    // it gives 0 instead.
    const int last = std::max(static_cast<int>(c->list.rows.size()) - 1, 0);
    c->list.top = std::clamp(row, 0, last);
    list_state_changed(dlg, id);
}

// A selection made by the program sends no LBN_SELCHANGE; that comes from select_row.
void WindowSystem::ListSetCurSel(HWND dlg, int id, int row) {
    Control* c = list_control(dlg, id);
    if (!c) return;
    // -1, and any position outside the rows, leaves no row selected.
    c->list.sel = (row >= 0 && row < static_cast<int>(c->list.rows.size())) ? row : -1;
    list_state_changed(dlg, id);
}

void WindowSystem::ListResetContent(HWND dlg, int id) {
    Control* c = list_control(dlg, id);
    if (!c) return;
    // The horizontal extent belongs to the control rather than its rows, so it survives while
    // selection and top row fall back to their defaults.
    const int extent = c->list.extent;
    c->list = ListData{};
    c->list.extent = extent;
    list_reset(dlg, id);
}

int WindowSystem::ListGetCurSel(HWND dlg, int id) {
    Control* c = list_control(dlg, id);
    return c ? c->list.sel : -1;
}

std::string WindowSystem::ListGetText(HWND dlg, int id, int row) {
    Control* c = list_control(dlg, id);
    if (!c || row < 0 || row >= static_cast<int>(c->list.rows.size())) return "";
    return c->list.rows[static_cast<std::size_t>(row)];
}

int WindowSystem::ListGetTopIndex(HWND dlg, int id) {
    Control* c = list_control(dlg, id);
    return c ? c->list.top : 0;
}

void WindowSystem::ListSetHorizontalExtent(HWND dlg, int id, int pixels) {
    Control* c = list_control(dlg, id);
    if (!c) return;
    c->list.extent = std::max(pixels, 0);
    list_state_changed(dlg, id);
}

void WindowSystem::scrolled_to(HWND dlg, int id, int top) {
    // The back end has already scrolled, so only the record is updated; list_state_changed is not
    // called back.
    if (Control* c = list_control(dlg, id)) c->list.top = top;
}

// --- menus ---

HMENU WindowSystem::GetMenu(HWND h) {
    const Window* w = find(h);
    // A menu's handle is that of its window; menu_of relies on this to get back from one to the
    // other.
    return w && w->menu ? h : 0;
}

Menu* WindowSystem::menu_of(HMENU menu) {
    Window* w = find(menu);
    return w && w->menu ? &*w->menu : nullptr;
}

int WindowSystem::EnableMenuItem(HMENU menu, int id, unsigned flags) {
    Menu* m = menu_of(menu);
    if (!m) return -1;
    const int before = m->enable(id, flags);
    // The item is known to exist only when the previous state is not -1, so find() may be
    // dereferenced only behind this test.
    if (before >= 0) menu_item_changed(menu, m->find(id)->key);
    return before;
}

int WindowSystem::CheckMenuItem(HMENU menu, int id, unsigned flags) {
    Menu* m = menu_of(menu);
    if (!m) return -1;
    const int before = m->check(id, flags);
    if (before >= 0) menu_item_changed(menu, m->find(id)->key);
    return before;
}

int WindowSystem::GetMenuState(HMENU menu, int id) {
    Menu* m = menu_of(menu);
    return m ? m->state(id) : -1;
}

bool WindowSystem::InsertMenu(HMENU menu, int before_id, unsigned flags, int new_id, const std::string& text) {
    Menu* m = menu_of(menu);
    if (!m || !m->insert_before(before_id, flags, new_id, text)) return false;
    // A new item alters the menu's structure, so the back end is told to rebuild the whole menu,
    // where enabling or checking names a single item.
    menu_rebuilt(menu);
    return true;
}

bool WindowSystem::DeleteMenu(HMENU menu, int id) {
    Menu* m = menu_of(menu);
    if (!m || !m->remove(id)) return false;
    menu_rebuilt(menu);
    return true;
}

// --- messages and painting ---

void WindowSystem::PostMessage(HWND h, unsigned msg, std::intptr_t w, std::intptr_t l) {
    // The window is not checked until the message is delivered; if it has gone by then, send()
    // drops the message.
    posted_.push_back({h, msg, w, l});
    posted();
}

void WindowSystem::PostQuitMessage(int code) {
    quit_ = true;
    quit_code_ = code;
    quit_requested(code);
}

bool WindowSystem::SetTimer(HWND h, int id, unsigned interval_ms) {
    Window* w = find(h);
    if (!w || w->destroying) return false;
    // Setting an id that already runs replaces its interval rather than adding a second timer.
    w->timers[id] = interval_ms;
    timer_changed(h, id);
    return true;
}

bool WindowSystem::KillTimer(HWND h, int id) {
    Window* w = find(h);
    if (!w || w->timers.erase(id) == 0) return false;
    timer_changed(h, id);
    return true;
}

void WindowSystem::timer_fired(HWND h, int id) {
    const Window* w = find(h);
    // A dialog that has ended waits only to be taken down.
    if (w && !w->destroying && !w->ended && w->timers.count(id)) send(h, WM_TIMER, id, 0);
}

void WindowSystem::dispatch_posted() {
    while (!posted_.empty()) {
        const Posted p = posted_.front();
        // Taken off the queue before it is sent, so a procedure that dispatches messages itself
        // does not get the same one twice. Messages posted meanwhile are delivered in this same
        // run.
        posted_.pop_front();
        send(p.h, p.msg, p.w, p.l);
    }
}

void WindowSystem::InvalidateRect(HWND h) {
    Window* w = find(h);
    if (!w) return;
    w->needs_paint = true;
    invalidated(h);
}

void WindowSystem::UpdateWindow(HWND h) {
    const Window* w = find(h);
    // Paints at once, but only when something is marked as stale and the window can be seen;
    // otherwise the mark simply stays.
    if (w && w->needs_paint && w->visible) paint_now(h);
}

void WindowSystem::paint(HWND h, Canvas* canvas) {
    Window* w = find(h);
    if (!w) return;
    // Cleared before WM_PAINT, so an InvalidateRect made while painting is kept for the next
    // round.
    w->needs_paint = false;
    // One window's painting may trigger another's. The outer window and canvas are put back
    // afterwards so the outer painting can go on.
    const HWND outer_window = paint_window_;
    Canvas* outer_canvas = paint_canvas_;
    paint_window_ = h;
    paint_canvas_ = canvas;
    send(h, WM_PAINT, 0, 0);
    paint_window_ = outer_window;
    paint_canvas_ = outer_canvas;
}

void WindowSystem::SetCapture(HWND h) {
    if (!find(h) || capture_ == h) return;
    capture_ = h;
    capture_changed();
}

void WindowSystem::ReleaseCapture() {
    if (!capture_) return;
    capture_ = 0;
    capture_changed();
}

void WindowSystem::SetCursor(Cursor c) {
    if (c == cursor_) return;
    cursor_ = c;
    cursor_changed();
}

// --- system services ---

int WindowSystem::MessageBox(HWND owner, const std::string& text, const std::string& caption, unsigned style) {
    // An owner that no longer exists is replaced by 0, so the back end gets a living window or
    // none.
    return show_message_box(find(owner) ? owner : 0, text, caption, style);
}

int WindowSystem::WinExec(const std::string& command_line, int show) {
    ProgramRequest request;
    constexpr int file_not_found = 2;
    // A command line that yields no request answers with the file-not-found code; otherwise the
    // result of start_program is passed on.
    if (!make_program_request(command_line, running_program_dir(), current_directory(), request)) return file_not_found;
    return start_program(request, show);
}

void WindowSystem::WinHelp(HWND owner, const std::string& file, unsigned command, unsigned long data) {
    show_help({find(owner) ? owner : 0, file, command, data});
}

std::string WindowSystem::help_page(const HelpRequest& request) const {
    if (help_topics_) return help_topics_(request);
    // A program without a table of topics has one page, named like its help file.
    const std::size_t name = request.file.find_last_of('/') + 1;
    // Without a slash the search gives npos, and adding 1 wraps to 0, the start of the name. For
    // "/help/notes.hlp" the name starts at 6 and the dot is at 11, which gives "notes.html".
    const std::size_t dot = request.file.rfind('.');
    // A dot before the name belongs to a directory, as in "a.b/readme", so the name is then taken
    // whole.
    const std::size_t end = dot == std::string::npos || dot < name ? request.file.size() : dot;
    return request.file.substr(name, end - name) + ".html";
}

// --- what the person at the screen does ---

bool WindowSystem::press(HWND dlg, int id) {
    Window* w = find(dlg);
    Control* c = w && usable(dlg) ? w->control(id) : nullptr;
    if (!c || !c->enabled) return false;
    switch (c->spec.kind) {
        case ControlKind::Button:
        case ControlKind::DefButton: break;
        case ControlKind::CheckBox:
            // Only automatic boxes change by themselves; for others the procedure sets the mark.
            // The change comes before WM_COMMAND, so the procedure reads the new state.
            if (c->spec.style & BS_AUTOCHECKBOX) {
                c->checked = c->checked ? 0 : 1;
                control_changed(dlg, id);
            }
            break;
        case ControlKind::RadioButton:
            if (c->spec.style & BS_AUTORADIOBUTTON) {
                // All radio buttons of the dialog count as one group, and only those whose mark
                // really changes are reported.
                for (auto& other : w->controls) {
                    if (other.spec.kind != ControlKind::RadioButton) continue;
                    const int mark = other.spec.id == id ? 1 : 0;
                    if (other.checked == mark) continue;
                    other.checked = mark;
                    control_changed(dlg, other.spec.id);
                }
            }
            break;
        default: return false;
    }
    send(dlg, WM_COMMAND, id, BN_CLICKED);
    return true;
}

bool WindowSystem::type_text(HWND dlg, int id, const std::string& text) {
    Window* w = find(dlg);
    Control* c = w && usable(dlg) ? w->control(id) : nullptr;
    if (!c || !c->enabled || c->spec.kind != ControlKind::Edit || (c->spec.style & ES_READONLY)) return false;
    // With a limit of 5, "notebook" is stored as "noteb". The procedure reads the shortened text
    // when EN_CHANGE arrives.
    c->text = c->limit > 0 ? text.substr(0, static_cast<std::size_t>(c->limit)) : text;
    send(dlg, WM_COMMAND, id, EN_CHANGE);
    return true;
}

bool WindowSystem::select_row(HWND dlg, int id, int row) {
    Control* c = usable(dlg) ? list_control(dlg, id) : nullptr;
    if (!c || !c->enabled || row < 0 || row >= static_cast<int>(c->list.rows.size())) return false;
    // Selecting the selected row again succeeds without a notification, so a double click on it
    // sends LBN_DBLCLK alone.
    if (c->list.sel == row) return true;
    c->list.sel = row;
    if (c->notifies()) send(dlg, WM_COMMAND, id, LBN_SELCHANGE);
    return true;
}

bool WindowSystem::double_click_row(HWND dlg, int id, int row) {
    if (!select_row(dlg, id, row)) return false;
    // Looked up again, because the procedure may have closed the dialog on LBN_SELCHANGE.
    Control* c = list_control(dlg, id);
    if (c && c->notifies()) send(dlg, WM_COMMAND, id, LBN_DBLCLK);
    return true;
}

bool WindowSystem::choose_menu(HWND h, int id) {
    Window* w = find(h);
    if (!w || !usable(h) || !w->menu || !w->menu->can_choose(id)) return false;
    send(h, WM_COMMAND, id, 0);
    return true;
}

bool WindowSystem::press_shortcut(HWND h, const std::string& shortcut) {
    const Window* w = find(h);
    // A tool window without a menu hands the shortcut to its main window. This goes one step only,
    // since main windows are created without tool_of. choose_menu still refuses if the main window
    // is disabled.
    if (w && !w->menu && w->tool_of && usable(h)) return press_shortcut(w->tool_of, shortcut);
    const MenuItem* item = w && w->menu ? w->menu->find_shortcut(shortcut) : nullptr;
    return item && choose_menu(h, item->id);
}

bool WindowSystem::close_window(HWND h) {
    if (!usable(h) || !find(h)->close_box) return false;
    // Read before WM_CLOSE is sent, since the window may be gone afterwards.
    const bool dialog = find(h)->kind == WindowKind::Dialog;
    // A procedure answering 0 leaves the close request to the default: a dialog takes it
    // as Cancel, a main window is destroyed.
    if (send(h, WM_CLOSE, 0, 0) != 0 || !find(h)) return true;
    if (dialog)
        send(h, WM_COMMAND, IDCANCEL, 0);
    else
        destroy(h);
    return true;
}

bool WindowSystem::cancel_key(HWND dlg) {
    const Window* w = find(dlg);
    if (!w || w->kind != WindowKind::Dialog || !usable(dlg)) return false;
    // Goes straight to IDCANCEL without WM_CLOSE, and so works on a dialog that has no close box.
    send(dlg, WM_COMMAND, IDCANCEL, 0);
    return true;
}

bool WindowSystem::mouse(HWND h, unsigned msg, int x, int y) {
    if (!usable(h)) return false;
    send(h, msg, 0, point_lparam(x, y));
    return true;
}

bool WindowSystem::key(HWND h, int key_code) {
    if (!usable(h)) return false;
    send(h, WM_KEYDOWN, key_code, 0);
    return true;
}

bool WindowSystem::help_key(HWND h) {
    const Window* w = find(h);
    if (!w || !usable(h)) return false;
    if (w->help_command != 0) {
        // A main window, or a dialog whose help has no button, is given the command.
        if (w->kind == WindowKind::Main || !w->control(w->help_command)) {
            send(h, WM_COMMAND, w->help_command, 0);
            return true;
        }
        // A disabled help button refuses the press, and the search goes on to the main window's
        // contents.
        if (press(h, w->help_command)) return true;
    }
    // No help of its own: the contents, which the program's main window gives.
    for (HWND m : z_order_) {
        const Window* main = find(m);
        // The front-most main window with a help command is taken. It need not be usable, so help
        // also opens while a modal dialog keeps it disabled.
        if (main->kind != WindowKind::Main || main->help_command == 0) continue;
        send(m, WM_COMMAND, main->help_command, 0);
        return true;
    }
    return false;
}

void WindowSystem::end_session() {
    // Collected first, because a procedure may destroy windows while it answers. Every main window
    // is asked before the first is told that the session ends.
    std::vector<HWND> mains;
    for (const auto& [h, w] : windows_)
        if (w.kind == WindowKind::Main) mains.push_back(h);
    for (HWND h : mains) send(h, WM_QUERYENDSESSION, 0, 0);
    for (HWND h : mains) send(h, WM_ENDSESSION, 1, 0);
}

}  // namespace qm
