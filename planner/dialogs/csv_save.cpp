/*
 * Turns a file choice into one call of the caller's write function, returning before it when no
 * file is chosen or an overwrite is refused.
 */
#include "planner/dialogs/csv_save.h"

#include "common/base/file_checks.h"
#include "planner/model/scenario_files.h"
#include "planner/services/dir_listing.h"
#include "planner/services/file_dialogs.h"
#include "planner/services/open_plan.h"

namespace qm {

void save_csv_as(HWND hDlg, std::string& spec, const CsvWriter& write) {
    std::string dir, name;
    if (!DoSaveOpenDlg(hDlg, spec, ".csv", DDL_ALL, dir, name)) return;
    spec = dir + "*.csv";  // the next Save starts where this one went
    const std::string path = dir + name;
    // spec has moved by now, so refusing here still leaves the next Save in this directory.
    if (readable(path) && !overwrite_anyway(path, hDlg)) return;
    std::string why;
    if (!write(path, &why)) stop_message(hDlg, "Cannot write " + path + ": " + why, "FILE ERROR");
}

}  // namespace qm
