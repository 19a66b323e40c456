#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/winsys/headless_platform.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/state.h"
#include "support/state_fixture.h"

namespace qm {
namespace {

// Every opener with its dialog's template; open answers whether the opener reported a
// dialog (an end code).
struct Opener {
    const char* templ;
    bool built;
    std::function<bool(HWND)> open;
};

Opener opener(const char* templ, DialogOpener fn) {
    return {templ, dialog_exists(fn), [fn](HWND owner) { return fn(owner) != 0; }};
}

std::vector<Opener> openers() {
    return {opener("editaccounts", DoEditAccountsDlg),
            opener("initial", DoInitDlg),
            opener("withdrawal", DoWithDlg),
            opener("income", DoIncoDlg),
            opener("loan", DoLoanDlg),
            opener("mortgage", DoMortDlg),
            opener("transfer", DoTranDlg),
            opener("fundamentals", DoFundDlg),
            opener("mortgagec", DoMcDlg),
            opener("moschedule", DoMoScheDlg),
            opener("refinance", DoRefDlg),
            opener("inflate", DoInfDlg)};
}

class DialogOpeners : public test::CleanState {
protected:
    HeadlessPlatform ws;
};

// A stub left in place after its dialog landed, or taken away while the dialog still
// opens nothing, shows here.
TEST_F(DialogOpeners, AnOpenerOpensItsDialogOnceBuiltAndNothingBefore) {
    for (const Opener& o : openers()) {
        SCOPED_TRACE(o.templ);
        reset_program_state();
        ws.dialogs_opened.clear();
        const bool reported = o.open(0);
        if (o.built) {
            ASSERT_FALSE(ws.dialogs_opened.empty());
            EXPECT_EQ(ws.dialogs_opened.front(), o.templ);
            continue;
        }
        EXPECT_FALSE(reported);
        EXPECT_TRUE(ws.dialogs_opened.empty());
        EXPECT_TRUE(ws.windows().empty());
        EXPECT_TRUE(ws.messages.empty());
    }
}

}  // namespace
}  // namespace qm
