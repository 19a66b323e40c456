#pragma once
// The openers of the dialogs that the main window, the event bar, the scenario view and the
// schedule window open. Each takes its owner window (0: none). Until a dialog is built its
// opener is a stub that opens nothing (dialog_stubs.cpp), and the menu items and buttons
// that lead to it are greyed; taking the stub away is all it takes to bring them in.
#include <cstdint>

#include "common/winsys/platform.h"

namespace qm {

// A modal dialog: returns its end code (1 for OK and Cancel alike), or 0 when it opened
// none because it was open already.
using DialogOpener = int16_t (*)(HWND owner);

int16_t DoEditAccountsDlg(HWND hWnd);  // the accounts editor
int16_t DoInitDlg(HWND hWnd);          // the initial values
int16_t DoWithDlg(HWND hWnd);          // a withdrawal
int16_t DoIncoDlg(HWND hWnd);          // a deposit
int16_t DoLoanDlg(HWND hWnd);          // a loan
int16_t DoMortDlg(HWND hWnd);          // a mortgage
int16_t DoTranDlg(HWND hWnd);          // a transfer
int16_t DoFundDlg(HWND hWnd);          // the fundamentals: new tax, inflation or account rates
int16_t DoMcDlg(HWND hWnd);            // the mortgage calculator
int16_t DoMoScheDlg(HWND hWnd);        // the amortisation schedule of the mortgage at current_event
int16_t DoRefDlg(HWND hWnd);           // the refinance analysis
int16_t DoInfDlg(HWND hWnd);           // the inflation calculator

// The Account Rate dialog for the account at table index Selected_Item, opened by the
// fundamentals: 0 without opening when no account has that index.
int16_t DoAccDlg(HWND hWnd);

// Whether the opener's dialog is built.
bool dialog_exists(DialogOpener opener);

// The style of a button that opens the dialog: disabled while the dialog is not built.
inline unsigned opener_button_style(DialogOpener opener) { return dialog_exists(opener) ? 0u : WS_DISABLED; }

}  // namespace qm
