#pragma once
// Money text shared by both programs: "$-1,234.56" from a two-decimal rendering.
#include <string>

namespace qm {

// Removes every blank, then cuts at the first character that is none of "$.-0123456789".
void pack_string(std::string& s);

// Replaces s by its money text; with pad non-zero the text is preceded by one blank.
void dollarize(std::string& s, int pad = 0);

// The money text of v rendered with format ("%-11.2f" or "%-13.2f").
std::string money(float v, const char* format);

}  // namespace qm
