#pragma once
// A reader of CSV as RFC 4180 has it, for tests that read back what a program wrote:
// records end with "\n" or "\r\n", fields are separated by commas, and a field in quotes
// may hold commas, quotes (doubled) and line ends.
#include <string>
#include <vector>

namespace qm::test {

using CsvRecord = std::vector<std::string>;

// The records of text; false with why when it is no CSV (a quote inside an unquoted
// field, text after a closing quote, an open quote at the end, a last record without its
// line end).
inline bool read_csv(const std::string& text, std::vector<CsvRecord>& records, std::string& why) {
    records.clear();
    CsvRecord record;
    std::string field;
    bool quoted = false;      // inside quotes
    bool was_quoted = false;  // the field's quotes are closed: only a separator may follow
    bool any = false;         // the record has begun
    auto fail = [&](std::size_t at, const char* what) {
        why = std::string(what) + " at byte " + std::to_string(at);
        return false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
                was_quoted = true;
            }
            continue;
        }
        if (c == ',' || c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            record.push_back(field);
            field.clear();
            was_quoted = false;
            any = c == ',';
            if (c == ',') continue;
            if (c == '\r') ++i;
            records.push_back(record);
            record.clear();
            continue;
        }
        if (was_quoted) return fail(i, "text after a closing quote");
        if (c == '"') {
            if (!field.empty()) return fail(i, "a quote inside an unquoted field");
            quoted = true;
        } else {
            field += c;
        }
        any = true;
    }
    if (quoted) return fail(text.size(), "an open quote");
    if (any || was_quoted) return fail(text.size(), "a last record without its line end");
    return true;
}

}  // namespace qm::test
