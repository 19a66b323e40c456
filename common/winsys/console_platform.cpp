#include "common/winsys/console_platform.h"

#include <cstdio>

namespace qm {

int ConsolePlatform::MessageBox(HWND, const std::string& text, const std::string& caption, unsigned style) {
    ++messages_;
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return (style & MB_YESNO) ? IDNO : IDOK;
}

}  // namespace qm
