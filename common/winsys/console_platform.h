#pragma once
// The back end for runs without a window: each message is one line on standard error,
// "program: text (CAPTION)", questions are answered No, and no dialog can open, since
// nobody is there to answer it.
#include <string>
#include <utility>

#include "common/winsys/platform.h"

namespace qm {

class ConsolePlatform : public Platform {
public:
    // program: the name that begins every line ("quillmor").
    explicit ConsolePlatform(std::string program) : program_(std::move(program)) {}

    std::string GetDlgItemText(HWND, int, int) override { return ""; }
    void SetDlgItemText(HWND, int, const std::string&) override {}
    bool HasDlgItem(HWND, int) override { return false; }
    int ListAddString(HWND, int, const std::string&) override { return -1; }
    int ListGetCount(HWND, int) override { return 0; }
    void ListSetTopIndex(HWND, int, int) override {}
    void ListSetCurSel(HWND, int, int) override {}
    void ListResetContent(HWND, int) override {}
    int MessageBox(HWND owner, const std::string& text, const std::string& caption, unsigned style) override;
    int DialogBox(const DialogTemplate&, HWND, DlgProc) override { return DIALOG_CANCELLED; }
    void EndDialog(HWND, int) override {}

    int messages_shown() const { return messages_; }

private:
    std::string program_;
    int messages_ = 0;
};

}  // namespace qm
