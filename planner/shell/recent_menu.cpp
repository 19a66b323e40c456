/*
 * Keeps the File menu's recent items in step with the settings file. planner.recent_files holds
 * the list the menu shows now: it tells which items a refresh removes and which path an item's
 * command means, so it must change together with the menu.
 */
#include "planner/shell/recent_menu.h"

#include <filesystem>

#include "common/base/text.h"
#include "planner/shell/recent_files.h"
#include "common/winsys/platform.h"
#include "planner/model/state.h"
#include "planner/shell/main_menu.h"
#include "planner/services/open_plan.h"

namespace qm {

const char* const UNREMEMBERED_NAME =
    "The name of this scenario holds a control character: it is open, but its name cannot be remembered as the "
    "last or a recent scenario.";

namespace {

namespace fs = std::filesystem;

// "&1 plan.ret": the access key is the item's number; an "&" of the name stays one.
std::string item_text(int k, const std::string& path) {
    std::string name;
    for (char c : fs::path(path).filename().string()) {
        // Doubled, it shows as a plain character: R&D.ret as the first item becomes "&1 R&&D.ret".
        if (c == '&') name += '&';
        name += c;
    }
    return "&" + std::to_string(k + 1) + " " + name;
}

}  // namespace

void show_recent_files(HWND hWnd) {
    Platform& ws = platform();
    const HMENU menu = ws.GetMenu(hWnd);
    // Removal goes by the old list, so it has to come before the list is read again; a shorter new
    // list would leave stale items behind.
    for (std::size_t k = 0; k < planner.recent_files.size(); ++k)
        ws.DeleteMenu(menu, CM_RECENT_FILE + static_cast<int>(k));
    if (!planner.recent_files.empty()) ws.DeleteMenu(menu, CM_RECENT_SEPARATOR);
    planner.recent_files = read_recent_files();
    // Each item goes in just before Exit, thus below the one inserted before it; the separator
    // follows last.
    for (std::size_t k = 0; k < planner.recent_files.size(); ++k)
        ws.InsertMenu(menu, CM_EXIT, MF_BYCOMMAND | MF_STRING, CM_RECENT_FILE + static_cast<int>(k),
                      item_text(static_cast<int>(k), planner.recent_files[k]));
    if (!planner.recent_files.empty())
        ws.InsertMenu(menu, CM_EXIT, MF_BYCOMMAND | MF_SEPARATOR, CM_RECENT_SEPARATOR, "");
}

void add_recent_file(HWND hWnd, const std::string& path) {
    if (!fits_one_line(path)) {
        platform().MessageBox(hWnd, UNREMEMBERED_NAME, "FILE WARNING", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    remember_recent_file(path);
    show_recent_files(hWnd);
}

std::string recent_file(int command) {
    const int k = command - CM_RECENT_FILE;
    if (k < 0 || k >= static_cast<int>(planner.recent_files.size())) return "";
    const std::string& path = planner.recent_files[static_cast<std::size_t>(k)];
    std::error_code ec;
    const fs::path here = fs::path(path).lexically_relative(fs::current_path(ec));
    // From /home/plans, /home/plans/a/x.ret gives ./a/x.ret, while /home/b.ret would begin with
    // ".." and keeps its whole path, as does one without a relative form.
    if (ec || here.empty() || *here.begin() == "..") return path;
    return (fs::path(".") / here).string();
}

}  // namespace qm
