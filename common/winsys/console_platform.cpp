#include "common/winsys/console_platform.h"

#include <cstdio>

namespace qm {

void ConsolePlatform::answer_dialog(const std::string& template_name, DialogAnswer answer) {
    answers_[template_name] = std::move(answer);
}

std::string ConsolePlatform::GetDlgItemText(HWND dlg, int id, int size) {
    auto d = open_.find(dlg);
    if (d == open_.end() || size <= 0) return "";
    auto t = d->second.texts.find(id);
    if (t == d->second.texts.end()) return "";
    return t->second.substr(0, static_cast<std::size_t>(size - 1));
}

void ConsolePlatform::SetDlgItemText(HWND dlg, int id, const std::string& text) {
    auto d = open_.find(dlg);
    if (d != open_.end()) d->second.texts[id] = text;
}

bool ConsolePlatform::HasDlgItem(HWND dlg, int id) {
    auto d = open_.find(dlg);
    if (d == open_.end()) return false;
    for (const auto& c : d->second.templ->controls)
        if (c.id == id) return true;
    return false;
}

int ConsolePlatform::MessageBox(HWND, const std::string& text, const std::string& caption, unsigned style) {
    ++messages_;
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return (style & MB_YESNO) ? IDNO : IDOK;
}

int ConsolePlatform::DialogBox(const DialogTemplate& templ, HWND, DlgProc proc) {
    auto a = answers_.find(templ.name);
    if (a == answers_.end()) return -1;
    HWND h = next_++;
    open_[h].templ = &templ;
    proc(h, WM_INITDIALOG, 0, 0);
    for (const auto& [id, text] : a->second.texts) open_[h].texts[id] = text;
    proc(h, WM_COMMAND, a->second.press, 0);
    // Nobody can type again here: a dialog that did not accept the answer fails.
    int result = open_[h].ended ? open_[h].result : -1;
    open_.erase(h);
    return result;
}

void ConsolePlatform::EndDialog(HWND dlg, int result) {
    auto d = open_.find(dlg);
    if (d == open_.end()) return;
    d->second.ended = true;
    d->second.result = result;
}

}  // namespace qm
