/*
 * Turns a message box into one line on standard error and answers it at once, so the caller never
 * waits.
 */
#include "common/winsys/console_platform.h"

#include <cstdio>

#include "common/winsys/message_line.h"

namespace qm {

int ConsolePlatform::MessageBox(HWND, const std::string& text, const std::string& caption, unsigned style) {
    ++messages_;
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), message_text(caption, text).c_str());
    // Nobody can answer: the answer that changes nothing.
    switch (message_buttons(style)) {
        // Only the button bits count: MB_YESNO | MB_ICONQUESTION is 0x24, which the mask reduces
        // to 4.
        case MB_YESNO: return IDNO;
        case MB_YESNOCANCEL: return IDCANCEL;
        default: return IDOK;
    }
}

}  // namespace qm
