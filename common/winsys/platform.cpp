#include "common/winsys/platform.h"

namespace qm {

namespace {
Platform* current = nullptr;
}

Platform& platform() { return current ? *current : uninstalled_platform(); }

void set_platform(Platform* p) { current = p; }

Platform* installed_platform() { return current; }

void stop_message(HWND owner, const std::string& text, const std::string& caption) {
    platform().MessageBox(owner, text, caption, MB_OK | MB_ICONSTOP);
}

}  // namespace qm
