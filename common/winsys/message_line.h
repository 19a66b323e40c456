#pragma once
// Message boxes as lines for standard error, where there is no screen to show them.
#include <string>
#include <vector>

#include "common/winsys/headless_platform.h"

namespace qm {

// One message box as one line: "text (CAPTION)", each line break a blank; the text alone
// without a caption. The text says what failed and why; the caption names the check.
std::string message_text(const std::string& caption, const std::string& text);

// What the message boxes of a run without a screen said: their texts joined by "; ";
// empty without messages.
std::string message_line(const std::vector<ShownMessage>& messages);

}  // namespace qm
