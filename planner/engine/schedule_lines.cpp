#include "planner/engine/schedule_lines.h"

#include "common/winsys/platform.h"
#include "planner/engine/run_state.h"

namespace qm {

namespace {

bool is_header_request(const std::string& item) { return item.compare(0, 2, "??") == 0; }

}  // namespace

int16_t send_item(int16_t mode, std::FILE* ofile, HWND hDlg, int value, const std::string& item) {
    // Years projected only to bring loans and properties up to the start age stay silent.
    if (run.projecting && run.age < run.age_start) return 0;
    if (mode == 0) {
        if (is_header_request(item)) return 0;
        return static_cast<int16_t>(platform().ListAddString(hDlg, value, item));
    }
    if (!ofile) return 0;
    if (is_header_request(item)) std::fputs("\n\n", ofile);
    std::fputs(item.c_str(), ofile);
    std::fputc('\n', ofile);
    return 0;
}

void send_mo_item(HWND hDlg, int value, const std::string& item) { platform().ListAddString(hDlg, value, item); }

}  // namespace qm
