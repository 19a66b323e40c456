#pragma once
// The loan and mortgage dialogs on the scripted window system: opened to add an event or,
// as the scenario view does, to edit one; the user's typing; and the tests both dialogs
// share: the bounds of their fields, the order of their checks, the ways of cancelling
// and help.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/event_dialog.h"
#include "planner/model/records_io.h"
#include "planner/model/state.h"
#include "planner/model/string_table.h"
#include "planner/services/help_topics.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "typed_fields.h"
#include "planner/services/open_plan.h"

namespace qm::test {

inline float typed_value(const Typed& typed, int id) {
    for (const auto& [field, text] : typed)
        if (field == id) return std::stof(text);
    return 0.0f;
}

// A float field of the record, or (nullptr) the number of years.
inline float stored(const DATA& d, float DATA::*field) { return field ? d.*field : d.no_years; }

// One field given one text: accepted and stored, or refused with string `explain` (0:
// accepted) under its caption.
struct BoundCase {
    int id;
    const char* text;
    int explain;
    const char* caption;
    float DATA::*field;
};

// One check of OK in its place in the order: a text it refuses, its caption, its field.
struct CheckStep {
    int id;
    const char* bad;
    const char* caption;
    float DATA::*field;
};

enum class Way { CancelButton, EscapeKey, CloseBox };
constexpr Way WAYS[] = {Way::CancelButton, Way::EscapeKey, Way::CloseBox};

struct DialogIds {
    DialogOpener opener;
    DialogEditor editor;
    const char* templ;
    int ok;
    int cancel;
    int help;
    unsigned long help_context;
};

class LoanDialogs : public CleanState {
protected:
    using User = std::function<void(HeadlessPlatform&, HWND)>;

    explicit LoanDialogs(const DialogIds& ids) : ids_(ids) {}

    // Opens the dialog from the main window to add an event.
    int16_t add(const User& user) {
        script(user);
        return ids_.opener(0);
    }
    // Opens it on event i, as the scenario view's EDIT does.
    int16_t edit(int i, const User& user) {
        script(user);
        return ids_.editor(0, i);
    }

    void close_by(HeadlessPlatform& p, HWND h, Way way) const {
        switch (way) {
            case Way::CancelButton: p.press(h, ids_.cancel); break;
            case Way::EscapeKey: p.cancel_key(h); break;
            case Way::CloseBox: p.close_window(h); break;
        }
    }
    std::string shown(int id) const { return ws.text(dlg, id); }
    static std::vector<uint8_t> bytes(int i) { return record_bytes(scenario.data[static_cast<std::size_t>(i)]); }
    // The copy of the record the open dialog works on, and its bytes.
    static const DATA& working() { return *open_event_record(); }
    static std::vector<uint8_t> working_bytes() { return record_bytes(working()); }

    // Each case on its own, the other fields valid, in a new event.
    void expect_bounds(const Typed& valid, const std::vector<BoundCase>& cases) {
        for (const BoundCase& c : cases) {
            SCOPED_TRACE(std::to_string(c.id) + ": " + c.text);
            reset_program_state();
            ws.messages.clear();
            bool ended = false;
            add([&](HeadlessPlatform& p, HWND h) {
                type_all(p, h, with(valid, c.id, c.text));
                p.press(h, ids_.ok);
                ended = p.ended(h);
                if (!ended) p.press(h, ids_.cancel);
            });
            EXPECT_EQ(ended, c.explain == 0);
            if (c.explain == 0) {
                EXPECT_TRUE(ws.messages.empty());
                EXPECT_EQ(scenario.current_event, 1);
                EXPECT_EQ(stored(scenario.data[0], c.field), std::stof(c.text));
                continue;
            }
            EXPECT_EQ(scenario.current_event, 0);
            ASSERT_EQ(ws.messages.size(), 1u);
            EXPECT_EQ(ws.messages[0].text, load_string(c.explain));
            EXPECT_EQ(ws.messages[0].caption, c.caption);
            EXPECT_EQ(ws.messages[0].style, MB_OK | MB_ICONHAND);
            EXPECT_EQ(ws.messages[0].owner, dlg);
        }
    }

    // With every field from one on spoiled, OK refuses the first of them; the fields
    // before it hold what was typed, the others are still clear, and no payment was
    // computed. `before_ok` does the user's other steps, `also` checks what else was stored.
    void expect_check_order(const Typed& valid, const std::vector<CheckStep>& steps, const User& before_ok,
                            const std::function<void(const DATA&)>& also) {
        for (std::size_t first = 0; first < steps.size(); ++first) {
            SCOPED_TRACE(steps[first].caption);
            reset_program_state();
            ws.messages.clear();
            add([&](HeadlessPlatform& p, HWND h) {
                Typed typed = valid;
                for (std::size_t k = first; k < steps.size(); ++k) typed = with(typed, steps[k].id, steps[k].bad);
                type_all(p, h, typed);
                before_ok(p, h);
                p.press(h, ids_.ok);
                EXPECT_FALSE(p.ended(h));
                const DATA& d = working();
                for (std::size_t k = 0; k < steps.size(); ++k)
                    EXPECT_EQ(stored(d, steps[k].field), k < first ? typed_value(valid, steps[k].id) : 0.0f)
                        << "field " << steps[k].id;
                EXPECT_EQ(d.monthly_payment, 0.0f);
                also(d);
                p.press(h, ids_.cancel);
            });
            ASSERT_EQ(ws.messages.size(), 1u);
            EXPECT_EQ(ws.messages[0].caption, steps[first].caption);
        }
    }

    void expect_help() {
        add([&](HeadlessPlatform& p, HWND h) {
            p.press(h, ids_.help);
            EXPECT_FALSE(p.ended(h));
            p.press(h, ids_.cancel);
        });
        ASSERT_EQ(ws.help_requests.size(), 1u);
        EXPECT_EQ(ws.help_requests[0].owner, dlg);
        EXPECT_EQ(ws.help_requests[0].file, HELP_FILE);
        EXPECT_EQ(ws.help_requests[0].command, HELP_CONTEXT);
        EXPECT_EQ(ws.help_requests[0].data, ids_.help_context);
    }

    HeadlessPlatform ws;
    HWND dlg = 0;

private:
    void script(const User& user) {
        ws.on_dialog(ids_.templ, [this, user](HeadlessPlatform& p, HWND h) {
            dlg = h;
            user(p, h);
        });
    }

    DialogIds ids_;
};

}  // namespace qm::test
