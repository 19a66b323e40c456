#pragma once
// CSV as spreadsheets read it (RFC 4180), for the files both programs export.
#include <string>

namespace qm {

// One field: as it is, or in quotes with its quotes doubled when it holds a comma, a
// quote or a line end.
std::string csv_field(const std::string& text);

}  // namespace qm
