#pragma once
// What a user types into a dialog's fields, as control ids with their texts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/winsys/headless_platform.h"

namespace qm::test {

using Typed = std::vector<std::pair<int, std::string>>;  // control id, text

// What a list of typed fields becomes with one of them changed.
inline Typed with(Typed typed, int id, const std::string& text) {
    for (auto& [field, t] : typed)
        if (field == id) t = text;
    return typed;
}

// One field given one text: accepted, or refused with string `explain` under `caption`.
struct FieldCase {
    int id;
    const char* text;
    int explain;  // 0: accepted
    const char* caption;
};

inline void type_all(HeadlessPlatform& p, HWND h, const Typed& typed) {
    for (const auto& [id, text] : typed) ASSERT_TRUE(p.type_text(h, id, text)) << id;
}

}  // namespace qm::test
