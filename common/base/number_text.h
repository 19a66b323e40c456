#pragma once
// Numbers as a person types them into a field. The whole text must be the number: blanks
// around it are allowed, anything else (letters, a second number, blanks inside) is not,
// so that nothing typed is thrown away without a word.
#include <optional>
#include <string>

namespace qm {

enum class NumberForm {
    Plain,  // an optional sign, digits with an optional decimal point, an optional exponent
    Money,  // also a leading "$" (before or after the sign) and commas grouping the whole part
            // by thousands: "40,000", "$40,000.50", "$-1,234.56"
};

// The number the text holds; an empty (or blank) text holds 0. None for any other text.
std::optional<double> typed_number(const std::string& text, NumberForm form);

}  // namespace qm
