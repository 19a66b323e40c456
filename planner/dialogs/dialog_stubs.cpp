// The openers of the dialogs not built yet: each opens nothing. A dialog that lands brings
// its own opener, and its stub goes from here together with its line in the lists below.
#include "planner/dialogs/dialog_openers.h"

#include <algorithm>
#include <vector>

namespace qm {

bool dialog_exists(DialogOpener opener) {
    static const std::vector<DialogOpener> stubs = {};
    return std::find(stubs.begin(), stubs.end(), opener) == stubs.end();
}

}  // namespace qm
