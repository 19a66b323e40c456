#pragma once
// Choosing a file by name from a directory listing, for opening and for saving. Both
// return the chosen directory (ending with "/", relative as "./" when it lies within the
// working directory) and the file name; the working directory is as before afterwards.
#include <cstdint>
#include <string>

#include "common/winsys/platform.h"
#include "planner/services/dir_listing.h"

namespace qm {

// Return 1 for OK and 0 for CANCEL. After CANCEL the outputs keep what they held, so a
// caller's defaults survive a dialog the user left.
int16_t DoFileOpenDlg(HWND owner, const std::string& szFileSpecIn, const std::string& szDefExtIn, int wFileAttrIn,
                      std::string& szFilePathOut, std::string& szFileNameOut);
int16_t DoSaveOpenDlg(HWND owner, const std::string& szFileSpecIn, const std::string& szDefExtIn, int wFileAttrIn,
                      std::string& szFilePathOut, std::string& szFileNameOut);

}  // namespace qm
