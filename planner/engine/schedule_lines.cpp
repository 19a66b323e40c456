/*
 * Writes a run's lines to a dialog list or an open text file; send_item makes a sink for just one
 * line. The list drops the header request, while the file sets it off with empty lines. A failed
 * file write leaves its errno in error_ until start_run clears it.
 */
#include "planner/engine/schedule_lines.h"

#include <cerrno>

#include "common/winsys/platform.h"
#include "planner/engine/schedule_marks.h"
#include "planner/engine/utils.h"

namespace qm {

namespace {

bool is_header_request(const std::string& item) { return item.rfind(HEADER_PLACE, 0) == 0; }

}  // namespace

ListSink::ListSink(HWND hDlg, int list, bool at_top)
    : hDlg_(hDlg), list_(list), at_top_(at_top), reads_(platform().HasDlgItem(hDlg, list)) {
    renew();
}

void ListSink::close(bool completed) {
    // An unfinished run leaves the list's selection and scroll position as they are.
    if (!completed || !reads_) return;
    Platform& p = platform();
    if (at_top_) {
        p.ListSetCurSel(hDlg_, list_, 0);
        return;
    }
    const int n = p.ListGetCount(hDlg_, list_);
    p.ListSetTopIndex(hDlg_, list_, n - 1);
    p.ListSetCurSel(hDlg_, list_, n - 1);
}

int16_t ListSink::line(const std::string& text) {
    if (is_header_request(text)) return 0;
    return static_cast<int16_t>(platform().ListAddString(hDlg_, list_, text));
}

bool FileSink::open(HWND, Plan&) {
    start_run();
    return file_ != nullptr;
}

void FileSink::fail_with(int error) {
    // errno may be 0 after a failure; EIO then keeps failed() true.
    if (!error_) error_ = error ? error : EIO;
}

void FileSink::put(const char* text) {
    if (std::fputs(text, file_) == EOF) fail_with(errno);
}

int16_t FileSink::line(const std::string& text) {
    if (is_header_request(text)) put("\n\n");
    put(text.c_str());
    put("\n");
    return 0;
}

void FileSink::put_mark(const char* mark) {
    if (!file_) return;
    put(mark);
    put("\n");
}

int16_t send_item(int16_t mode, std::FILE* ofile, HWND hDlg, int value, const std::string& item) {
    if (mode == RUN_LIST) return ListSink(hDlg, value).send(item);
    return FileSink(ofile).send(item);
}

void send_mo_item(HWND hDlg, int value, const std::string& item) { platform().ListAddString(hDlg, value, item); }

}  // namespace qm
