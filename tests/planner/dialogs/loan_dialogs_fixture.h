#pragma once
// The loan and mortgage dialogs on the scripted window system: opened to add an event or,
// as the scenario view does, to edit one; the user's typing; records as bytes, for checks
// that nothing changed.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/records_io.h"
#include "planner/model/state.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"

namespace qm::test {

using Typed = std::vector<std::pair<int, std::string>>;  // control id, text

// One check of OK in its place in the order: a text it refuses with its caption, and
// the field it stores (nullptr: no_years).
struct CheckStep {
    int id;
    const char* bad;
    const char* caption;
    float DATA::*field;
};

inline float stored(const DATA& d, const CheckStep& s) { return s.field ? d.*s.field : d.no_years; }
inline float typed_value(const Typed& typed, int id) {
    for (const auto& [field, text] : typed)
        if (field == id) return std::stof(text);
    return 0.0f;
}

// The valid fields, with every check from `first` on given its bad text.
template <std::size_t N>
Typed spoiled_from(Typed typed, const CheckStep (&steps)[N], std::size_t first) {
    for (std::size_t k = first; k < N; ++k)
        for (auto& [field, text] : typed)
            if (field == steps[k].id) text = steps[k].bad;
    return typed;
}

// The fields checked before `first` hold what was typed; the others are still clear.
template <std::size_t N>
void expect_stored_before(const DATA& d, const Typed& valid, const CheckStep (&steps)[N], std::size_t first) {
    for (std::size_t k = 0; k < N; ++k)
        EXPECT_EQ(stored(d, steps[k]), k < first ? typed_value(valid, steps[k].id) : 0.0f) << "field " << steps[k].id;
}

class LoanDialogs : public CleanState {
protected:
    using User = std::function<void(HeadlessPlatform&, HWND)>;

    LoanDialogs(DialogOpener opener, const char* templ) : opener_(opener), templ_(templ) {}

    // Opens the dialog from the main window to add an event.
    int16_t add(const User& user) { return open(user); }
    // Opens it on event i, as the scenario view's EDIT does.
    int16_t edit(int i, const User& user) {
        const int16_t events = scenario.current_event;
        planner.el_edit_flag = 1;
        scenario.current_event = static_cast<int16_t>(i);
        const int16_t code = open(user);
        scenario.current_event = events;
        planner.el_edit_flag = 0;
        return code;
    }

    static void type_all(HeadlessPlatform& p, HWND h, const Typed& typed) {
        for (const auto& [id, text] : typed) ASSERT_TRUE(p.type_text(h, id, text)) << id;
    }
    // What a list of typed fields becomes with one of them changed.
    static Typed with(Typed typed, int id, const std::string& text) {
        for (auto& [field, t] : typed)
            if (field == id) t = text;
        return typed;
    }
    std::string shown(int id) const { return ws.text(dlg, id); }
    static std::vector<uint8_t> bytes(int i) { return record_bytes(scenario.data[static_cast<std::size_t>(i)]); }

    HeadlessPlatform ws;
    HWND dlg = 0;

private:
    int16_t open(const User& user) {
        ws.on_dialog(templ_, [this, user](HeadlessPlatform& p, HWND h) {
            dlg = h;
            user(p, h);
        });
        return opener_(0);
    }

    DialogOpener opener_;
    const char* templ_;
};

}  // namespace qm::test
