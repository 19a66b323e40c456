#pragma once
// What the dialogs that work out a result on a thread of their own (chance, compare,
// history) share, so that each is only its fields and its own commands.
//
// A dialog derives from ResultDialog, naming its ids in ResultButtons, and writes:
//   work()        its BackgroundWork, a member declared last so that a thread still at
//                 work ends before what it writes into goes;
//   open(hDlg)    the fields and the empty result on WM_INITDIALOG;
//   start(hDlg)   Run (or Compare): the fields checked in order, then the work started;
//   tick(hDlg)    each tick of its timer: the result taken once the work has finished;
//   cancel(hDlg)  Cancel while the work runs;
//   close(hDlg)   what Cancel does before the dialog ends when nothing runs;
//   graph, save   its Graph and Save buttons;
//   command(...)  its other buttons; false for an id it does not know.
// ResultDialog does the rest: Cancel (button, Escape, close box) cancels running work or
// else closes and ends with 1; Help opens the dialog's help context; OK stops the work and
// ends with 1; however the dialog goes, the thread goes first.
#include <cstdint>

#include "common/winsys/platform.h"
#include "planner/dialogs/background_work.h"

namespace qm {

struct ResultButtons {
    int start;  // Run, or Compare
    int cancel;
    int graph;
    int save;
    int help;
    int ok;
    int timer;
    unsigned long help_context;
};

class ResultDialog {
public:
    ResultDialog(const ResultDialog&) = delete;
    ResultDialog& operator=(const ResultDialog&) = delete;

    // Runs the dialog modally and returns its end code.
    int16_t show_modal(const DialogTemplate& templ, HWND owner);

protected:
    explicit ResultDialog(ResultButtons buttons) : buttons_(buttons) {}
    virtual ~ResultDialog() = default;

    virtual BackgroundWork& work() = 0;
    virtual void open(HWND hDlg) = 0;
    virtual void start(HWND hDlg) = 0;
    virtual void tick(HWND hDlg) = 0;
    virtual void cancel(HWND hDlg) = 0;
    virtual void close(HWND) {}
    virtual void graph(HWND hDlg) = 0;
    virtual void save(HWND hDlg) = 0;
    virtual bool command(HWND, std::intptr_t /*id*/) { return false; }

private:
    int procedure(HWND hDlg, unsigned message, std::intptr_t wParam);

    ResultButtons buttons_;
};

}  // namespace qm
