/*
 * Reads environment variables, counting an empty one as unset, to tell whether a window can open,
 * and builds the error line for when it can't.
 */
#include "common/winsys/window_display.h"

#include <cstdlib>

#include "common/base/text.h"

namespace qm {

namespace {

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

bool window_display_available() {
    if (named("DISPLAY") || named("WAYLAND_DISPLAY")) return true;
    if (!named("QT_QPA_PLATFORM")) return false;
    // The test above has shown the variable is set, so getenv can't return null here.
    const std::string platform = std::getenv("QT_QPA_PLATFORM");
    return !begins_with(platform, "xcb") && !begins_with(platform, "wayland");
}

std::string no_display_line(const std::string& program, const std::string& instead) {
    return program + ": cannot open a window: no display (set DISPLAY, or use " + instead + ")";
}

}  // namespace qm
