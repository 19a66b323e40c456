#pragma once
// What other windows do to an open scenario view besides opening it (DoViewDlg).
namespace qm {

// The view's list of event lines.
constexpr int VIEW_LIST = 101;

// After the initial values or a run: an open view's list is emptied and filled in place.
void refill_view();

}  // namespace qm
