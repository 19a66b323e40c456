#pragma once
// The procedure of a dialog that runs work off the interface thread and shows its result:
// Run checks the fields and starts the work (BackgroundWork) with its progress bar, Cancel
// stops it (and, with no work going on, closes as OK does), and a complete result shows
// as a figure in large type, a summary and a table, which Graph hands to the plotter and
// Save writes as CSV. A dialog says what is its own: its controls, how its fields make the
// work, and how its result reads.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/winsys/platform.h"
#include "planner/dialogs/background_work.h"
#include "planner/dialogs/result_texts.h"
#include "planner/services/help_topics.h"

namespace qm {

struct ResultDialogIds {
    std::vector<int> fields;  // usable only while no work goes on
    int run, cancel, graph, save, help, ok;
    int progress, figure, summary, table;
    int timer;
    unsigned tick_ms;
    unsigned long help_context;
};

template <class Result>
class ResultDialog {
public:
    using Work = typename BackgroundWork<Result>::Work;
    // What Run starts: the work and the items it counts.
    struct Start {
        int items;
        Work work;
    };

    ResultDialog(const DialogTemplate& templ, ResultDialogIds ids)
        : templ_(templ), ids_(std::move(ids)), work_(ids_.progress, ids_.timer, ids_.tick_ms) {}
    virtual ~ResultDialog() = default;

    int16_t show_modal(HWND owner) {
        return static_cast<int16_t>(platform().DialogBox(
            templ_, owner, [this](HWND h, unsigned m, std::intptr_t w, std::intptr_t l) { return proc(h, m, w, l); }));
    }

protected:
    // The fields' first texts.
    virtual void fill_fields(HWND hDlg) = 0;
    // The fields read and checked, then the plan; none, after its message, on a refusal.
    virtual std::optional<Start> start_from_fields(HWND hDlg) = 0;
    virtual bool cancelled(const Result& r) const = 0;
    // A result that could not be had for want of threads or memory: as cancelled, but said.
    virtual bool short_of_memory(const Result& r) const = 0;
    // What is said then, or when no thread could be started for the work of `items`.
    virtual std::string short_of_memory_text(int items) const = 0;
    virtual std::string figure(const Result& r) const = 0;
    virtual std::string summary(const Result& r) const = 0;
    // A header line, then one line per row.
    virtual std::string table(const Result& r) const = 0;
    virtual void graph(HWND hDlg, const Result& r) = 0;
    virtual bool write_csv(const std::string& path, const Result& r, std::string* why) = 0;

private:
    int proc(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t) {
        switch (message) {
            case WM_INITDIALOG:
                fill_fields(hDlg);
                show_result(hDlg);
                return 1;
            case WM_TIMER:
                if (wParam == ids_.timer) tick(hDlg);
                return 1;
            case WM_COMMAND: return command(hDlg, static_cast<int>(wParam)) ? 1 : 0;
            // However the dialog goes, the thread goes first.
            case WM_DESTROY: work_.stop(hDlg); return 0;
            default: return 0;
        }
    }

    bool command(HWND hDlg, int id) {
        if (id == ids_.run) {
            start(hDlg);
        } else if (id == ids_.cancel || id == IDCANCEL) {
            if (work_.running()) {
                work_.cancel(hDlg);
                show_result(hDlg);
            } else {
                platform().EndDialog(hDlg, 1);
            }
        } else if (id == ids_.graph) {
            if (result_) graph(hDlg, *result_);
        } else if (id == ids_.save) {
            if (result_)
                save_csv_as(hDlg, csv_spec_, [this](const std::string& path, std::string* why) {
                    return write_csv(path, *result_, why);
                });
        } else if (id == ids_.help) {
            platform().WinHelp(hDlg, HELP_FILE, HELP_CONTEXT, ids_.help_context);
        } else if (id == ids_.ok) {
            work_.stop(hDlg);
            platform().EndDialog(hDlg, 1);
        } else {
            return false;
        }
        return true;
    }

    void start(HWND hDlg) {
        std::optional<Start> s = start_from_fields(hDlg);
        if (!s) return;
        result_.reset();
        show_result(hDlg);
        items_ = s->items;
        if (!work_.start(hDlg, s->items, std::move(s->work))) {
            say_short_of_memory(hDlg);
            return;
        }
        enable(hDlg);
    }

    void tick(HWND hDlg) {
        std::optional<Result> done = work_.tick(hDlg);
        if (!done) return;
        if (short_of_memory(*done)) {
            say_short_of_memory(hDlg);
            return;
        }
        if (!cancelled(*done)) result_ = std::move(done);
        show_result(hDlg);
    }

    // The work could not be had: nothing is shown, and the plan is as it was.
    void say_short_of_memory(HWND hDlg) {
        platform().SetProgress(hDlg, ids_.progress, 0, items_);
        stop_message(hDlg, short_of_memory_text(items_), templ_.caption);
        show_result(hDlg);
    }

    void enable(HWND hDlg) {
        Platform& p = platform();
        const bool idle = !work_.running();
        for (int id : ids_.fields) p.EnableDlgItem(hDlg, id, idle);
        p.EnableDlgItem(hDlg, ids_.run, idle);
        for (int id : {ids_.graph, ids_.save}) p.EnableDlgItem(hDlg, id, idle && result_.has_value());
    }

    void show_result(HWND hDlg) {
        Platform& p = platform();
        p.ListResetContent(hDlg, ids_.table);
        if (result_) {
            p.SetDlgItemText(hDlg, ids_.figure, figure(*result_));
            std::string text = summary(*result_);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            p.SetDlgItemText(hDlg, ids_.summary, text);
            const std::vector<std::string> rows = lines_of(table(*result_));
            for (std::size_t k = 1; k < rows.size(); ++k) p.ListAddString(hDlg, ids_.table, rows[k]);
        } else {
            p.SetDlgItemText(hDlg, ids_.figure, "");
            p.SetDlgItemText(hDlg, ids_.summary, "");
        }
        enable(hDlg);
    }

    const DialogTemplate& templ_;
    const ResultDialogIds ids_;
    BackgroundWork<Result> work_;
    std::optional<Result> result_;  // the last complete run's, shown
    int items_ = 0;                 // of the last work started
    std::string csv_spec_ = "./*.csv";
};

}  // namespace qm
