#pragma once
// What the message boxes of a run without a screen said, for standard error.
#include <string>
#include <vector>

#include "common/winsys/headless_platform.h"

namespace qm {

// "CAPTION: text; CAPTION: text", each line break a blank; empty without messages.
std::string message_line(const std::vector<ShownMessage>& messages);

}  // namespace qm
