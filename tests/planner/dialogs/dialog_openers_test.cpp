/*
 * Runs a table of dialog openers one after another and checks that the first dialog each of them
 * opens has the template named beside it. No script is registered for the dialogs, and the opener
 * must still return a code other than 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/winsys/headless_platform.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/model/state.h"
#include "support/state_fixture.h"

namespace qm {
namespace {

// Every opener with its dialog's template.
struct Opener {
    const char* templ;
    DialogOpener open;
};

Opener opener(const char* templ, DialogOpener fn) { return {templ, fn}; }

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
            opener("moschedule", [](HWND h) {
                // This opener takes a mortgage record besides the window, so a small wrapper with
                // the common signature hands it a zeroed one.
                DATA mortgage{};
                return DoMoScheDlg(h, mortgage);
            }),
            opener("refinance", DoRefDlg),
            opener("inflate", DoInfDlg),
            opener("chance", DoChanceDlg),
            opener("compare", DoCompareDlg)};
}

class DialogOpeners : public test::CleanState {
protected:
    HeadlessPlatform ws;
};

TEST_F(DialogOpeners, EachOpenerOpensItsOwnDialog) {
    for (const Opener& o : openers()) {
        SCOPED_TRACE(o.templ);
        // State and the list of opened dialogs are cleared on every turn; otherwise front() would
        // still name the dialog of the first opener.
        reset_program_state();
        ws.dialogs_opened.clear();
        EXPECT_NE(o.open(0), 0) << "its end code";
        ASSERT_FALSE(ws.dialogs_opened.empty());
        EXPECT_EQ(ws.dialogs_opened.front(), o.templ);
    }
}

}  // namespace
}  // namespace qm
