#pragma once
// Choosing a file by name from a directory listing, for opening and for saving. Both
// return the chosen directory (ending with "/") and file name, also after CANCEL.
#include <cstdint>
#include <string>

#include "common/platform.h"

namespace qm {

// What the listing shows (the callers ask for all three).
constexpr int DDL_FILES = 0x0001;
constexpr int DDL_DIRECTORIES = 0x0010;
constexpr int DDL_DRIVES = 0x4000;
constexpr int DDL_ALL = DDL_FILES | DDL_DIRECTORIES | DDL_DRIVES;

// Return 1 for OK and 0 for CANCEL.
int16_t DoFileOpenDlg(HWND owner, const std::string& szFileSpecIn, const std::string& szDefExtIn, int wFileAttrIn,
                      std::string& szFilePathOut, std::string& szFileNameOut);
int16_t DoSaveOpenDlg(HWND owner, const std::string& szFileSpecIn, const std::string& szDefExtIn, int wFileAttrIn,
                      std::string& szFilePathOut, std::string& szFileNameOut);

}  // namespace qm
