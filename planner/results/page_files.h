#pragma once
// The print file of a printing run and the page files cut from it: ./ptmpsch.dat holds
// the scenario description and the schedule with its marker lines ("?BO" bold on, "?Bo"
// bold off, "??" the column header's place); page1, page2, ... hold at most 95 counted
// lines each, every page after the first beginning with the column header block.
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/winsys/platform.h"

namespace qm {

extern const char* const PRINT_FILE;  // "./ptmpsch.dat"
constexpr int PAGE_LINES = 95;

// "page%d"
std::string page_file_name(int pageno);

// The output set-up of a printing run: opens the print file, replacing it, and writes
// the scenario description into it. Null (after the message) when it cannot be opened.
std::FILE* open_print_file(HWND hDlg);

// Writes the column header block (six lines, four of them printed); returns 4.
int16_t print_header(std::FILE* filep);

// Cuts the print file into page files; returns their number, or 0 (after its message)
// when a file cannot be opened or written.
int16_t make_pages();

}  // namespace qm
