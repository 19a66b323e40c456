// Alone in its file: a test program links its own uninstalled_platform instead, and this
// file is then never taken from the library.
#include "common/winsys/console_platform.h"

namespace qm {

Platform& uninstalled_platform() {
    static ConsolePlatform console;
    return console;
}

}  // namespace qm
