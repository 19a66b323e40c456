/*
 * Flattens message boxes into single lines; message_line passes each box through message_text, so
 * both give the same form.
 */
#include "common/winsys/message_line.h"

#include <algorithm>

namespace qm {

std::string message_text(const std::string& caption, const std::string& text) {
    std::string line = caption.empty() ? text : text + " (" + caption + ")";
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

std::string message_line(const std::vector<ShownMessage>& messages) {
    std::string line;
    // "Disk full" with caption SAVE, then "Stopped" without one, give "Disk full (SAVE); Stopped".
    for (const ShownMessage& m : messages) {
        if (!line.empty()) line += "; ";
        line += message_text(m.caption, m.text);
    }
    return line;
}

}  // namespace qm
