#pragma once
// What the tests of the dialogs that work on a thread of their own (chance, compare,
// history) start from: program-start state with the bundled example open, a working
// directory of the test's own, the scripted window system and a fixed clock. open() runs
// the dialog with the user's script, which also keeps the dialog's window in dlg.
#include <cstdint>
#include <string>
#include <utility>

#include "common/base/clock.h"
#include "common/winsys/headless_platform.h"
#include "support/example_scenario.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"

namespace qm::test {

class ResultDialogTest : public CleanState {
protected:
    using Opener = int16_t (*)(HWND);
    ResultDialogTest(std::string templ, Opener opener) : templ_(std::move(templ)), opener_(opener) {}

    TempWorkingDir dir;
    HeadlessPlatform ws;
    FixedClockInstall clock{LocalTime{2001, 11, 18, 13, 0, 0}};
    HWND dlg = 0;

    void SetUp() override { open_example_scenario(); }

    int16_t open(const HeadlessPlatform::Script& user) {
        ws.on_dialog(templ_, [this, user](HeadlessPlatform& p, HWND h) {
            dlg = h;
            user(p, h);
        });
        return opener_(0);
    }

private:
    std::string templ_;
    Opener opener_;
};

}  // namespace qm::test
