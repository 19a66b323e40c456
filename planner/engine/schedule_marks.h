#pragma once
// The special lines of a schedule output file (the schedule file of a saving run and the
// print file of a printing run). Each stands alone on its line; every other line prints
// as it is.
namespace qm {

constexpr const char* BOLD_ON = "?BO";      // the following lines print bold
constexpr const char* BOLD_OFF = "?Bo";     // the following lines print in the normal font
constexpr const char* HEADER_PLACE = "??";  // the column header block goes here
constexpr const char* SPECIAL_LEAD = "?";   // what every special line begins with; none is counted on a page

}  // namespace qm
