#include "planner/results/schedule_file.h"

#include <string>

#include "planner/model/state.h"
#include "planner/services/event_descriptions.h"
#include "planner/services/file_dialogs.h"

namespace qm {

std::FILE* open_schedule_file(HWND hDlg) {
    PlannerState& p = planner;
    if (!p.schedule_dialog_set) {
        p.sch_dir = "./";
        p.sch_name = "*";
        p.sch_ext = ".sch";
        p.sch_spec = p.sch_dir + p.sch_name + p.sch_ext;
        p.schedule_dialog_set = true;
    }
    if (!DoSaveOpenDlg(hDlg, p.sch_spec, p.sch_ext, DDL_ALL, p.sch_dir, p.sch_name)) return nullptr;
    // The next saving run starts in the directory chosen now.
    p.sch_spec = p.sch_dir + "*" + p.sch_ext;

    const std::string path = p.sch_dir + p.sch_name;
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        platform().MessageBox(hDlg, "Cannot open " + path, "FILE ERROR", MB_OK | MB_ICONSTOP);
        return nullptr;
    }
    fill_list(0, f);
    return f;
}

}  // namespace qm
