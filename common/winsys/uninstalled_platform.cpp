// Alone in its file: a test program links its own uninstalled_platform instead, and this
// file is then never taken from the library.
#include <errno.h>  // program_invocation_short_name

#include "common/winsys/console_platform.h"

namespace qm {

// A program that installs no back end of its own still says who speaks: by the name it
// was started by, as every command-line tool does.
Platform& uninstalled_platform() {
    static ConsolePlatform console(program_invocation_short_name);
    return console;
}

}  // namespace qm
