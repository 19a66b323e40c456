/*
 * Quotes a CSV field only where its content calls for it: a"b becomes "a""b", while ab stays bare.
 */
#include "common/base/csv_text.h"

namespace qm {

std::string csv_field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace qm
