#pragma once
// The planner's main window on the headless window system, in a fresh working directory
// with a settings file of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/print/printer_settings.h"
#include "common/winsys/headless_platform.h"
#include "planner/model/scenario_files.h"
#include "planner/model/state.h"
#include "planner/program_state.h"
#include "planner/shell/finance.h"
#include "planner/shell/open_windows.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"

namespace qm {

inline void put_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The file dialog template as the file dialogs present it: edit 16 for the name, OK 1.
inline void choose_in_file_dialog(HeadlessPlatform& ws, const std::string& name) {
    ws.on_dialog("openfile", [name](HeadlessPlatform& p, HWND dlg) {
        p.type_text(dlg, 16, name);
        p.press(dlg, 1);
    });
}

// A stand-in for a view opened before, under a template name of its own: the back end
// runs a template's scripts for stand-ins too, and the views opened are watched.
const char* const OLD_VIEW = "old_view";

// The main window on the headless window system, in a fresh working directory. Every
// scenario view opened is recorded with its owner.
class MainWindow : public test::CleanState {
protected:
    test::TempWorkingDir dir;
    SettingsPathInstall settings{(dir.path() / "quillmoor.ini").string()};
    HeadlessPlatform ws;
    std::map<std::string, std::vector<HWND>> owners;  // of the watched dialogs opened, by template
    HWND main = 0;

    void SetUp() override { watch("event_list"); }

    // Records the owner of every dialog of this template that opens.
    void watch(const std::string& templ) {
        ws.on_dialog(templ, [this, templ](HeadlessPlatform& p, HWND dlg) {
            owners[templ].push_back(p.window(dlg)->owner);
            watch(templ);
        });
    }
    std::vector<HWND>& view_owners() { return owners["event_list"]; }

    // The bundled example scenario (six events) under the given name.
    static void put_example(const std::string& name) {
        const char* src = std::getenv("QM_SOURCE_DIR");
        ASSERT_NE(src, nullptr) << "QM_SOURCE_DIR is set by CTest";
        std::filesystem::copy_file(std::filesystem::path(src) / "examples/retirement.ret", name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // A scenario as the defaults leave it: no events, no accounts.
    static void put_empty_scenario(const std::string& name) {
        planner.szFName = name;
        ASSERT_EQ(saveas_vazaru(), 1);
        reset_program_state();
    }

    void start() {
        main = InitVazaru();
        ASSERT_NE(main, 0);
    }
    // The example as the last scenario, with the view of its start-up closed again, so
    // that what follows opens views of its own.
    void start_with_example_without_view() {
        put_example("plan.ret");
        put_text("finance.dat", "plan.ret\n");
        start();
        close_scenario_view();
        view_owners().clear();
    }
    bool greyed(int id) { return (ws.GetMenuState(ws.GetMenu(main), id) & MF_GRAYED) != 0; }
    int opened(const std::string& templ) const {
        return static_cast<int>(std::count(ws.dialogs_opened.begin(), ws.dialogs_opened.end(), templ));
    }
};

}  // namespace qm
