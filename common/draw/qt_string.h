#pragma once
// Our texts are UTF-8 std::strings; Qt's are QStrings.
#include <QString>
#include <string>

namespace qm {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace qm
