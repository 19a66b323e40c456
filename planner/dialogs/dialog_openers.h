#pragma once
// The openers of the dialogs that the main window, the event bar, the scenario view and the
// schedule window open. Each takes its owner window (0: none).
#include <cstdint>

#include "common/winsys/platform.h"
#include "planner/model/records.h"

namespace qm {

// A modal dialog: returns its end code (1 for OK and Cancel alike), or 0 when it opened
// none because it was open already.
using DialogOpener = int16_t (*)(HWND owner);
// What edits event `event` of the open plan.
using DialogEditor = int16_t (*)(HWND owner, int event);

int16_t DoEditAccountsDlg(HWND hWnd);  // the accounts editor
int16_t DoInitDlg(HWND hWnd);          // the initial values
// The event dialogs add an event to the open plan, or, given one, edit that event.
int16_t DoWithDlg(HWND hWnd);  // a withdrawal
int16_t DoWithDlg(HWND hWnd, int event);
int16_t DoIncoDlg(HWND hWnd);  // a deposit
int16_t DoIncoDlg(HWND hWnd, int event);
int16_t DoLoanDlg(HWND hWnd);  // a loan
int16_t DoLoanDlg(HWND hWnd, int event);
int16_t DoMortDlg(HWND hWnd);  // a mortgage
int16_t DoMortDlg(HWND hWnd, int event);
int16_t DoTranDlg(HWND hWnd);  // a transfer
int16_t DoTranDlg(HWND hWnd, int event);
int16_t DoFundDlg(HWND hWnd);  // the fundamentals: new tax, inflation or account rates
int16_t DoFundDlg(HWND hWnd, int event);
int16_t DoMcDlg(HWND hWnd);            // the mortgage calculator
// The amortisation schedule of a mortgage, which ends with its totals (amortisation.h).
int16_t DoMoScheDlg(HWND hWnd, DATA& mortgage);
// The refinance analysis: from the menu, or of the mortgage the mortgage dialog edits.
int16_t DoRefDlg(HWND hWnd);
int16_t DoRefDlg(HWND hWnd, const DATA& mortgage);
int16_t DoInfDlg(HWND hWnd);           // the inflation calculator
int16_t DoChanceDlg(HWND hWnd);        // the chance of success
int16_t DoCompareDlg(HWND hWnd);       // two to four scenario files side by side
int16_t DoHistoryDlg(HWND hWnd);       // the historical test

// The Account Rate dialog for the account at table index Selected_Item, opened by the
// fundamentals: 0 without opening when no account has that index.
int16_t DoAccDlg(HWND hWnd);

}  // namespace qm
