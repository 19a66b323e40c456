#pragma once
// The back end for runs without a window: messages go to standard error, questions are
// answered No, and a dialog can be answered only from texts given in advance.
#include <map>
#include <string>

#include "common/winsys/platform.h"

namespace qm {

class ConsolePlatform : public Platform {
public:
    struct DialogAnswer {
        std::map<int, std::string> texts;  // control id -> text typed
        int press = IDOK;                  // the button pressed after typing
    };
    void answer_dialog(const std::string& template_name, DialogAnswer answer);

    std::string GetDlgItemText(HWND dlg, int id, int size) override;
    void SetDlgItemText(HWND dlg, int id, const std::string& text) override;
    bool HasDlgItem(HWND dlg, int id) override;
    int ListAddString(HWND, int, const std::string&) override { return -1; }
    int ListGetCount(HWND, int) override { return 0; }
    void ListSetTopIndex(HWND, int, int) override {}
    void ListSetCurSel(HWND, int, int) override {}
    void ListResetContent(HWND, int) override {}
    int MessageBox(HWND owner, const std::string& text, const std::string& caption, unsigned style) override;
    int DialogBox(const DialogTemplate& templ, HWND owner, DlgProc proc) override;
    void EndDialog(HWND dlg, int result) override;

    int messages_shown() const { return messages_; }

private:
    struct OpenDialog {
        const DialogTemplate* templ = nullptr;
        std::map<int, std::string> texts;
        bool ended = false;
        int result = 0;
    };
    std::map<std::string, DialogAnswer> answers_;
    std::map<HWND, OpenDialog> open_;
    HWND next_ = 1000;
    int messages_ = 0;
};

}  // namespace qm
