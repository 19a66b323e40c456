#include "common/winsys/platform.h"

#include "common/winsys/console_platform.h"

namespace qm {

namespace {
Platform* current = nullptr;
}

Platform& platform() {
    static ConsolePlatform console;
    return current ? *current : console;
}

void set_platform(Platform* p) { current = p; }

void stop_message(HWND owner, const std::string& text, const std::string& caption) {
    platform().MessageBox(owner, text, caption, MB_OK | MB_ICONSTOP);
}

}  // namespace qm
