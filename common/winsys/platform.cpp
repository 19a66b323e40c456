/*
 * Holds one shared pointer to the back end in use, through which the message helpers reach
 * whichever is installed.
 */
#include "common/winsys/platform.h"

namespace qm {

namespace {
// Not owned: it must be cleared or replaced before the back end it points to is destroyed.
Platform* current = nullptr;
}

Platform& platform() { return current ? *current : uninstalled_platform(); }

void set_platform(Platform* p) { current = p; }

Platform* installed_platform() { return current; }

ControlSpec column_list(int id, unsigned style, int width, int height, std::vector<std::string> header) {
    // The caller's bits stay: LBS_NOTIFY (8) becomes 24 with LBS_FIXEDFONT (16).
    ControlSpec c(id, ControlKind::ListBox, "", style | LBS_FIXEDFONT);
    c.width = width;
    c.height = height;
    c.header = std::move(header);
    return c;
}

void stop_message(HWND owner, const std::string& text, const std::string& caption) {
    platform().MessageBox(owner, text, caption, MB_OK | MB_ICONSTOP);
}

bool yes_to(HWND owner, const std::string& question, const std::string& caption) {
    // Any answer but IDYES, IDCANCEL included, gives false.
    return platform().MessageBox(owner, question, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace qm
