#pragma once
// A scripted stand-in for the window system: dialogs are plain control maps, list rows
// are kept, message boxes are recorded and answered from a queue, and a modal dialog
// runs the script registered for its template.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/platform.h"

namespace qm::test {

struct ShownMessage {
    HWND owner;
    std::string text;
    std::string caption;
    unsigned style;
};

class FakePlatform : public Platform {
public:
    FakePlatform();
    ~FakePlatform() override;

    // A dialog window with the given controls, for code that reads or fills controls.
    HWND make_dialog(const std::vector<int>& control_ids, const std::string& name = "fake");
    void set_text(HWND dlg, int id, const std::string& text) { dialogs_[dlg].texts[id] = text; }
    std::string text(HWND dlg, int id) { return dialogs_[dlg].texts[id]; }
    const std::vector<std::string>& rows(HWND dlg, int id) { return dialogs_[dlg].lists[id].rows; }
    int top_index(HWND dlg, int id) { return dialogs_[dlg].lists[id].top; }
    int selection(HWND dlg, int id) { return dialogs_[dlg].lists[id].sel; }
    bool ended(HWND dlg) { return dialogs_[dlg].ended; }

    // Message boxes: every one is recorded; answers come from the queue, else IDOK / IDYES.
    std::vector<ShownMessage> messages;
    std::deque<int> answers;

    // When a modal dialog with this template opens, the script runs after WM_INITDIALOG;
    // it may set texts and press buttons through press(). Every press is a WM_COMMAND.
    using Script = std::function<void(FakePlatform&, HWND)>;
    void on_dialog(const std::string& template_name, Script s) { scripts_[template_name].push_back(std::move(s)); }
    void press(HWND dlg, int id) { procs_[dlg](dlg, WM_COMMAND, id, 0); }
    std::vector<std::string> dialogs_opened;

    std::string GetDlgItemText(HWND dlg, int id, int size) override;
    void SetDlgItemText(HWND dlg, int id, const std::string& text) override;
    bool HasDlgItem(HWND dlg, int id) override;
    int ListAddString(HWND dlg, int id, const std::string& row) override;
    int ListGetCount(HWND dlg, int id) override;
    void ListSetTopIndex(HWND dlg, int id, int row) override;
    void ListSetCurSel(HWND dlg, int id, int row) override;
    void ListResetContent(HWND dlg, int id) override;
    int MessageBox(HWND owner, const std::string& text, const std::string& caption, unsigned style) override;
    int DialogBox(const DialogTemplate& templ, HWND owner, DlgProc proc) override;
    void EndDialog(HWND dlg, int result) override;

private:
    struct List {
        std::vector<std::string> rows;
        int top = 0;
        int sel = -1;
    };
    struct Dialog {
        std::vector<int> ids;
        std::map<int, std::string> texts;
        std::map<int, List> lists;
        bool ended = false;
        int result = 0;
    };
    bool has(HWND dlg, int id);
    std::map<HWND, Dialog> dialogs_;
    std::map<HWND, DlgProc> procs_;
    std::map<std::string, std::deque<Script>> scripts_;
    HWND next_ = 1;
};

}  // namespace qm::test
