#include "planner/results/printer.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "common/base/text.h"
#include "common/print/printer.h"
#include "planner/engine/schedule_marks.h"
#include "planner/engine/text_helpers.h"
#include "planner/engine/utils.h"
#include "planner/model/state.h"
#include "planner/results/page_files.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"

namespace qm {

namespace {

// Printer units: the page layout of a 300-dot printer. The fonts are this size where
// the page has room for it and smaller where it has not.
constexpr int FONT_HEIGHT = 30;
constexpr int FONT_WIDTH = 20;
constexpr int ROW_RIGHT = 30000;  // rows neither wrap nor clip
constexpr int TAB_COLUMNS = 8;
// A page's rows are as wide as the schedule's rules at least; it holds the title block
// (from the page number to the line below the time) and PAGE_LINES rows.
constexpr int PAGE_COLUMNS = 156;
constexpr int TITLE_LINES = 7;

Font printer_font(const char* face, int weight, int width) {
    Font f;
    f.face = face;
    f.height = width * FONT_HEIGHT / FONT_WIDTH;
    f.width = width;
    f.weight = weight;
    f.pitch_and_family = FIXED_PITCH;
    return f;
}

// The schedule's columns line up only in a fixed-pitch face; the title block is set in
// the serif face.
struct PageFonts {
    Font roman, bold, title;
};

PageFonts page_fonts(int width) {
    return {printer_font("Courier", 400, width), printer_font("Courier", 800, width),
            printer_font("Tms Rmn", 800, width)};
}

// A row's height: the font's height and its leading, which a face may give as less
// than none.
int line_height_of(const FontMetrics& tm) { return tm.height + std::max(0, tm.external_leading); }

// The largest fonts in which the page's widest row and its title block with `rows` rows
// fit the printable area (rows 0: the widest row alone), as measure gives the row font's
// metrics.
template <class Measure>
PageFonts fitted_fonts(Measure measure, Size area, int columns, int rows) {
    for (int width = FONT_WIDTH;; --width) {
        const PageFonts fonts = page_fonts(width);
        const FontMetrics tm = measure(fonts.roman);
        const bool across = tm.ave_char_width * columns <= area.cx;
        const bool down = rows == 0 || line_height_of(tm) * (TITLE_LINES + rows) <= area.cy;
        if ((across && down) || width == 1) return fonts;
    }
}

// The same on the page's canvas; the row font is left selected.
PageFonts fitted_fonts(Canvas& dc, Size area, int columns, int rows) {
    return fitted_fonts(
        [&dc](const Font& f) {
            dc.select_font(f);
            return dc.font_metrics();
        },
        area, columns, rows);
}

bool is_landscape(const PrinterDC& dc) { return dc.orientation() == DMORIENT_LANDSCAPE; }

Size printable_area(const PrinterDC& dc) { return {dc.horz_res(), dc.vert_res()}; }

// A page in portrait holds PAGE_LINES rows, the fonts made smaller where they do not
// fit. In landscape the page is too low for them: the fonts are as large as the
// schedule's columns allow across the page, and the page holds the rows that fit below
// its title block in them.
int page_lines_of(PrinterDC& dc) {
    if (!is_landscape(dc)) return PAGE_LINES;
    const Size area = printable_area(dc);
    auto measure = [&dc](const Font& f) { return dc.measure_font(f); };
    const PageFonts fonts = fitted_fonts(measure, area, PAGE_COLUMNS, 0);
    const int line_height = std::max(line_height_of(dc.measure_font(fonts.roman)), 1);
    return std::max(area.cy / line_height - TITLE_LINES, 1);
}

// The rows a page file prints (its marker lines print nothing).
int printed_rows(const std::vector<std::string>& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return !begins_with(line, BOLD_ON) && !begins_with(line, BOLD_OFF);
    }));
}

std::string expand_tabs(const std::string& line) {
    std::string out;
    for (char c : line) {
        if (c != '\t') {
            out += c;
            continue;
        }
        do out += ' ';
        while (out.size() % TAB_COLUMNS != 0);
    }
    return out;
}

// The PDF printer's file of a whole print: Schedule.pdf.
const char* const PRINT_NAME = "Schedule";

void debug_message(const std::string& text) { stop_message(planner.hWndMain, text, "DEBUG"); }

// A second print while one is in progress would rewrite the files the first is
// printing: the first one's "Abort..." window comes to the front instead.
bool refused_while_printing() {
    if (!print_job.printing) return false;
    bring_abort_window_to_top();
    return true;
}

struct PrintInProgress {
    // Every page of a print shows when the print was started.
    PrintInProgress() {
        print_job.printing = true;
        get_date(print_job.date);
        get_time(print_job.time);
    }
    ~PrintInProgress() { print_job.printing = false; }
    PrintInProgress(const PrintInProgress&) = delete;
    PrintInProgress& operator=(const PrintInProgress&) = delete;
};

bool user_aborted() { return print_job.bAbortPrn == 1 || print_job.abortisup == 0; }

// The pages of a printing run's print file, printed; ran is the run's result.
int16_t print_run_pages(HWND owner, int16_t ran) {
    // After a failed run the print file is an old one, or none: nothing is printed.
    const int16_t pages = ran ? make_pages(schedule_page_lines()) : 0;
    if (pages < 1) {
        stop_message(owner, "Cannot print file!", "Print Schedule");
        return 0;
    }
    return print_pages(owner, pages);
}

}  // namespace

const DialogTemplate& print_sch_template() {
    static const DialogTemplate t = [] {
        DialogTemplate d;
        d.name = "print_sch";
        d.caption = "Abort...";
        d.hidden = true;
        d.close_box = false;  // ABORT is the one way to stop a print
        d.controls = {
            ControlSpec(ABORT_PAGE_TEXT, ControlKind::Edit, "", ES_CENTER | ES_READONLY),
            ControlSpec(ABORT_BUTTON, ControlKind::DefButton, "&ABORT"),
        };
        return d;
    }();
    return t;
}

int PRINDLGPROC(HWND hDlg, unsigned message, std::intptr_t wParam, std::intptr_t) {
    switch (message) {
        case WM_INITDIALOG: platform().SetDlgItemFocus(hDlg, ABORT_BUTTON); return 0;
        case WM_COMMAND:
            if (wParam == ABORT_BUTTON) {
                print_job.bAbortPrn = 1;
                print_job.abortisup = 0;
            } else {
                print_job.bAbortPrn = 0;
            }
            return 1;
        default: return 0;
    }
}

int16_t DoPrinDlg(HWND hWnd, PrinterDC* hdcPrn, const std::string& nFileName, int16_t pageno, int16_t nopages) {
    const int set = install_abort_proc(hdcPrn);
    if (set < 0) debug_message(cfmt("Error=%d SETABORTPROC", set));
    const int started = hdcPrn->start_doc(nFileName);
    if (started < 0) {
        debug_message(cfmt("Error=%d nFileName=%s", started, nFileName.c_str()));
        debug_message("Cannot STARTDOC");
        return 0;
    }
    Platform& p = platform();
    if (!print_job.hAbortDlg) {
        print_job.bAbortPrn = 0;
        print_job.hAbortDlg = p.CreateDialog(print_sch_template(), hWnd, PRINDLGPROC);
        if (!print_job.hAbortDlg) {
            hdcPrn->abort_doc();
            debug_message("Cannot Create Abort Dialog");
            return 0;
        }
    }
    p.SetDlgItemText(print_job.hAbortDlg, ABORT_PAGE_TEXT, cfmt("   Now printing Page %d of %d.....", pageno, nopages));
    p.ShowWindow(print_job.hAbortDlg, SW_SHOW);
    p.EnableWindow(hWnd, false);
    print_job.abortisup = 1;
    return 1;
}

int16_t PrintFile(HWND hWnd, PrinterDC* hdcPrn, const std::string& lpszFileName, int16_t pageno) {
    Canvas* dc = hdcPrn->canvas();
    if (!dc) return 0;
    std::string why;
    std::istringstream file(read_working_text(lpszFileName, why));
    if (!why.empty()) {
        hdcPrn->abort_doc();
        stop_message(hWnd, why, "FILE OPEN ERROR");
        return 0;
    }
    std::vector<std::string> lines;
    std::size_t columns = PAGE_COLUMNS;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(expand_tabs(line));
        columns = std::max(columns, lines.back().size());
    }
    // In landscape the page's own rows decide, so that a page cut for portrait still fits.
    const int rows = is_landscape(*hdcPrn) ? std::max(printed_rows(lines), 1) : PAGE_LINES;
    const PageFonts fonts = fitted_fonts(*dc, printable_area(*hdcPrn), static_cast<int>(columns), rows);
    const int line_height = line_height_of(dc->font_metrics());
    Rect rect{0, 0, hdcPrn->horz_res(), hdcPrn->vert_res()};

    // The same title block in the same place on every page.
    dc->select_font(fonts.title);
    auto title = [&](const std::string& text, int lines_down) {
        dc->draw_text(rect, text, DT_LEFT);
        rect.top += lines_down * line_height;
    };
    if (pageno > 1) dc->draw_text(rect, cfmt("Page %d", pageno), DT_LEFT);
    rect.top += 2 * line_height;
    title("Financial Schedule", 1);
    title("File: " + planner.szFName, 1);
    title("Date: " + print_job.date, 1);
    title("Time: " + print_job.time, 2);

    dc->select_font(fonts.roman);
    for (const std::string& line : lines) {
        if (begins_with(line, BOLD_ON)) {
            dc->select_font(fonts.bold);
            continue;
        }
        if (begins_with(line, BOLD_OFF)) {
            dc->select_font(fonts.roman);
            continue;
        }
        dc->draw_text(Rect{0, rect.top, ROW_RIGHT, ROW_RIGHT}, line, DT_LEFT);
        rect.top += line_height;
        if (user_aborted()) {
            hdcPrn->abort_doc();
            return 0;
        }
    }
    if (hdcPrn->new_frame() < 0 || hdcPrn->end_doc() < 0) {
        hdcPrn->abort_doc();
        stop_message(hWnd, cfmt("The printer did not take page %d.", pageno), "Print Schedule");
        return 0;
    }
    return 1;
}

int16_t SetPrnFile(PrinterDC* hdcPrn, HWND hWnd, const std::string& nFileName, int16_t pageno, int16_t nopages) {
    if (!hdcPrn) return 0;
    int16_t result = 0;
    if (DoPrinDlg(hWnd, hdcPrn, nFileName, pageno, nopages)) {
        result = PrintFile(hWnd, hdcPrn, nFileName, pageno);
    } else {
        stop_message(hWnd, "Cannot open Abort Dialog", "Print Schedule");
    }
    platform().EnableWindow(hWnd, true);
    if (!print_job.abortisup) close_abort_window();
    return result;
}

int16_t print_pages(HWND hWnd, int16_t no_of_pages) {
    if (refused_while_printing()) return 0;
    const PrintInProgress printing;
    std::string why;
    std::unique_ptr<PrinterDC> hdcPrn = GetPrinterDC(hWnd, &why);
    if (!hdcPrn) {
        stop_message(hWnd, why, "Print Schedule");
        return 0;
    }
    for (int16_t i = 1; i <= no_of_pages; ++i) {
        if (!SetPrnFile(hdcPrn.get(), hWnd, page_file_name(i), i, no_of_pages) || !print_job.abortisup) {
            print_job.bAbortPrn = 0;
            print_job.abortisup = 0;
            close_abort_window();
            return 0;
        }
    }
    close_abort_window();
    print_job.abortisup = 0;
    if (hdcPrn->end_print(PRINT_NAME, why) < 0) {
        stop_message(hWnd, why, "Print Schedule");
        return 0;
    }
    const std::string directory = hdcPrn->output_directory();
    hdcPrn.reset();
    if (!directory.empty())
        platform().MessageBox(
            hWnd, cfmt("The schedule was printed into %s as the PDF file %s.pdf.", directory.c_str(), PRINT_NAME),
            "Print Schedule", MB_OK);
    return 1;
}

int schedule_page_lines() {
    const std::unique_ptr<PrinterDC> dc = GetPrinterDC(0, nullptr);
    return dc ? page_lines_of(*dc) : PAGE_LINES;
}

int16_t print_schedule_run(HWND owner) {
    if (refused_while_printing()) return 0;
    PrintFileSink print_file;
    return print_run_pages(owner, do_vazaru(owner, print_file));
}

int16_t print_schedule_run(HWND owner, Plan& plan, RunState& run, RunOptions options) {
    if (refused_while_printing()) return 0;
    PrintFileSink print_file;
    options.lines = &print_file;
    return print_run_pages(owner, run_projection(owner, plan, run, options));
}

}  // namespace qm
