/*
 * Hands out the installed back end; a null pointer brings back the console one.
 */
#include "common/platform.h"

#include "common/console_platform.h"

namespace qm {

namespace {
Platform* current = nullptr;
}

Platform& platform() {
    static ConsolePlatform console;
    return current ? *current : console;
}

void set_platform(Platform* p) { current = p; }

}  // namespace qm
