#include "common/winsys/message_line.h"

#include <algorithm>

namespace qm {

std::string message_line(const std::vector<ShownMessage>& messages) {
    std::string line;
    for (const ShownMessage& m : messages) {
        if (!line.empty()) line += "; ";
        line += m.caption + ": " + m.text;
    }
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

}  // namespace qm
