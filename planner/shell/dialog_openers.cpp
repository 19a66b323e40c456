/*
 * Keeps a single table of dialog openers, created empty on first use.
 */
#include "planner/shell/dialog_openers.h"

namespace qm {

DialogOpeners& dialog_openers() {
    static DialogOpeners openers;
    return openers;
}

void open_dialog(const DialogOpener& opener, HWND owner) {
    if (opener) opener(owner);
}

}  // namespace qm
