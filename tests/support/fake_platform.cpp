/*
 * Keeps each dialog as an entry in a map keyed by its handle, so code that talks to the window
 * system can run without a screen. A modal dialog goes through its procedure's WM_INITDIALOG
 * first, then through one queued script, and its result is read when the script returns. The
 * control calls first check that the dialog has the control, so an unknown handle or id changes
 * nothing.
 */
#include "support/fake_platform.h"

#include <algorithm>

namespace qm::test {

FakePlatform::FakePlatform() { set_platform(this); }
FakePlatform::~FakePlatform() { set_platform(nullptr); }

HWND FakePlatform::make_dialog(const std::vector<int>& control_ids, const std::string&) {
    HWND h = next_++;
    dialogs_[h].ids = control_ids;
    return h;
}

bool FakePlatform::has(HWND dlg, int id) {
    auto d = dialogs_.find(dlg);
    return d != dialogs_.end() && std::find(d->second.ids.begin(), d->second.ids.end(), id) != d->second.ids.end();
}

std::string FakePlatform::GetDlgItemText(HWND dlg, int id, int size) {
    if (!has(dlg, id) || size <= 0) return "";
    // One place of size is kept for the closing null, as in the Windows call: size 5 gives at most
    // 4 characters, and size 1 gives none.
    return dialogs_[dlg].texts[id].substr(0, static_cast<std::size_t>(size - 1));
}

void FakePlatform::SetDlgItemText(HWND dlg, int id, const std::string& text) {
    if (has(dlg, id)) dialogs_[dlg].texts[id] = text;
}

bool FakePlatform::HasDlgItem(HWND dlg, int id) { return has(dlg, id); }

int FakePlatform::ListAddString(HWND dlg, int id, const std::string& row) {
    if (!has(dlg, id)) return -1;
    auto& l = dialogs_[dlg].lists[id];
    l.rows.push_back(row);
    // The new row's index, counted from 0: the first row added gives 0.
    return static_cast<int>(l.rows.size()) - 1;
}

int FakePlatform::ListGetCount(HWND dlg, int id) {
    return has(dlg, id) ? static_cast<int>(dialogs_[dlg].lists[id].rows.size()) : -1;
}

void FakePlatform::ListSetTopIndex(HWND dlg, int id, int row) {
    if (has(dlg, id)) dialogs_[dlg].lists[id].top = row;
}

void FakePlatform::ListSetCurSel(HWND dlg, int id, int row) {
    if (has(dlg, id)) dialogs_[dlg].lists[id].sel = row;
}

void FakePlatform::ListResetContent(HWND dlg, int id) {
    if (has(dlg, id)) dialogs_[dlg].lists[id] = List{};
}

int FakePlatform::MessageBox(HWND owner, const std::string& text, const std::string& caption, unsigned style) {
    messages.push_back({owner, text, caption, style});
    if (!answers.empty()) {
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    return (style & MB_YESNO) ? IDYES : IDOK;
}

int FakePlatform::DialogBox(const DialogTemplate& templ, HWND, DlgProc proc) {
    dialogs_opened.push_back(templ.name);
    std::vector<int> ids;
    for (const auto& c : templ.controls)
        if (c.id >= 0) ids.push_back(c.id);
    HWND h = make_dialog(ids, templ.name);
    // The procedure is stored before WM_INITDIALOG is sent, as press() looks it up by handle.
    procs_[h] = proc;
    proc(h, WM_INITDIALOG, 0, 0);
    auto s = scripts_.find(templ.name);
    if (s != scripts_.end() && !s->second.empty()) {
        // The script leaves the queue before it runs, so if it opens the same template again, that
        // inner dialog gets the next script and not this one.
        Script script = std::move(s->second.front());
        s->second.pop_front();
        script(*this, h);
    }
    // A dialog that the script did not close cannot be answered: report it as cancelled.
    return dialogs_[h].ended ? dialogs_[h].result : -1;
}

void FakePlatform::EndDialog(HWND dlg, int result) {
    dialogs_[dlg].ended = true;
    dialogs_[dlg].result = result;
}

}  // namespace qm::test
