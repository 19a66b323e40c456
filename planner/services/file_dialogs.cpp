/*
 * Runs one modal dialog for picking a file name, in an Open and a Save variant that differ in
 * caption and in how the final name is checked. proc turns the control messages into calls that
 * list a directory, fill in the name field or try to finish. Each successful listing moves the
 * process's working directory, so run notes the starting one and it is restored on the way out.
 * szFileSpec_ carries the current pattern from listing to listing, and accept_file sets the
 * results just before the dialog closes with 1.
 */
#include "planner/services/file_dialogs.h"

#include <filesystem>
#include <system_error>

#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "common/winsys/program_start.h"
#include "planner/model/state.h"

namespace qm {

namespace {

namespace fs = std::filesystem;

constexpr int ID_NAME = 16;
constexpr int ID_PATH = 17;
constexpr int ID_FILES = 18;
constexpr int NAME_CHARS = 80;    // what the user may type
constexpr int READ_CHARS = 4096;  // what the program may have shown there

enum class Variant { Open, Save };

// Why a file cannot be saved in the typed folder.
std::string missing_folder_text(const std::string& folder) {
    // With an error code exists does not throw; a folder that cannot be examined gets the second
    // wording.
    std::error_code ec;
    return fs::exists(folder, ec) ? "Cannot save there: " + folder + " is not a folder."
                                  : "Cannot save there: the folder " + folder + " does not exist.";
}

// Both templates are built on the first call and live until the program ends, so the returned
// reference stays valid while the dialog is up.
const DialogTemplate& openfile_template(Variant v) {
    auto make = [](const char* caption) {
        DialogTemplate t;
        t.name = "openfile";
        t.caption = caption;
        t.controls = {ControlSpec(ID_NAME, ControlKind::Edit, "", 0, "Open File Name:"),
                      ControlSpec(ID_PATH, ControlKind::Static, "", 0, "Files in"),
                      ControlSpec(ID_FILES, ControlKind::ListBox, "", LBS_NOTIFY),
                      ControlSpec(IDOK, ControlKind::DefButton, "&OK"),
                      ControlSpec(IDCANCEL, ControlKind::Button, "&CANCEL")};
        return t;
    };
    static const DialogTemplate open = make("Open");
    static const DialogTemplate save = make("Save As");
    return v == Variant::Open ? open : save;
}

bool has_wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// The pattern of a search path without its directory part.
std::string pattern_of(const std::string& spec) {
    const std::size_t slash = spec.rfind('/');
    return slash == std::string::npos ? spec : spec.substr(slash + 1);
}

// The directory as the caller gets it: within the working directory the dialog started
// in it is relative ("./", "./sub/"), so that paths stay short and valid there;
// elsewhere absolute. It keeps its case and ends with "/".
std::string returned_directory(const std::string& dir, const std::string& start) {
    std::string out = dir;
    if (!start.empty()) {
        // The added slash keeps sibling names apart. With start "/home/u", the directory
        // "/home/u/sub" becomes "./sub/", but "/home/u2" does not match "/home/u/" and comes back
        // as "/home/u2/".
        const std::string prefix = start.back() == '/' ? start : start + "/";
        if (dir == start)
            out = "./";
        else if (dir.compare(0, prefix.size(), prefix) == 0)
            out = "./" + dir.substr(prefix.size());
    }
    if (out.empty() || out.back() != '/') out += '/';
    return out;
}

// State of one dialog from opening to closing. Once open has run, szFileSpec_ holds a pattern
// without a directory, and listing_ describes the rows of the last successful listing, which is
// what DlgDirSelect needs to tell directories from files.
class FileNameDialog {
public:
    FileNameDialog(Variant v, const std::string& pattern, const std::string& ext, int attrs)
        : variant_(v), szFileSpec_(pattern), szDefExt_(ext), wFileAttr_(attrs) {}

    int16_t run(HWND owner, std::string& path_out, std::string& name_out) {
        curpath_ = current_directory();
        if (curpath_.empty() || curpath_[0] != '/') curpath_.clear();  // unknown: nothing to go back to
        const int code = platform().DialogBox(
            openfile_template(variant_), owner,
            [this](HWND h, unsigned m, std::intptr_t w, std::intptr_t l) { return proc(h, m, w, l); });
        // Also when the dialog went without OK or CANCEL (its owner destroyed).
        restore_working_directory();
        // Any code but 1 counts as a cancel and leaves the caller's strings alone.
        if (code != 1) return 0;
        path_out = szFilePath_;
        name_out = szFileName_;
        return 1;
    }

private:
    int proc(HWND dlg, unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
        switch (message) {
            case WM_INITDIALOG: open(dlg); return 1;
            case WM_COMMAND:
                switch (wParam) {
                    case ID_NAME:
                        // A short read is enough here, as only emptiness matters.
                        if (lParam == EN_CHANGE) enable_ok(dlg, !platform().GetDlgItemText(dlg, ID_NAME, 2).empty());
                        return 1;
                    case ID_FILES:
                        if (lParam == LBN_SELCHANGE)
                            selection_changed(dlg);
                        else if (lParam == LBN_DBLCLK)
                            double_clicked(dlg);
                        return 1;
                    case IDOK: ok(dlg); return 1;
                    case IDCANCEL: close(dlg, 0); return 1;
                    default: return 0;
                }
            default: return 0;
        }
    }

    bool list(HWND dlg, std::string& spec) { return DlgDirList(dlg, spec, ID_FILES, ID_PATH, wFileAttr_, listing_); }

    void enable_ok(HWND dlg, bool enable) { platform().EnableDlgItem(dlg, IDOK, enable); }

    // Sets the OK button itself, so that its state matches the text without waiting for an edit
    // notification.
    void show_name(HWND dlg, const std::string& text) {
        platform().SetDlgItemText(dlg, ID_NAME, text);
        enable_ok(dlg, !text.empty());
    }

    void open(HWND dlg) {
        platform().LimitDlgItemText(dlg, ID_NAME, NAME_CHARS);
        // A pattern whose directory is gone (or was never here) is listed in the working
        // directory instead, so the dialog always starts somewhere usable.
        std::string spec = szFileSpec_;
        if (!list(dlg, spec)) {
            spec = pattern_of(szFileSpec_);
            list(dlg, spec);
        }
        szFileSpec_ = spec;
        show_name(dlg, szFileSpec_);
    }

    void selection_changed(HWND dlg) {
        std::string name;
        if (DlgDirSelect(dlg, ID_FILES, listing_, name)) name += szFileSpec_;
        show_name(dlg, name);
    }

    void double_clicked(HWND dlg) {
        std::string name;
        if (!DlgDirSelect(dlg, ID_FILES, listing_, name)) {
            // ok reads the name back from the edit control, so the name must be shown first.
            // Without a selection it is empty and ok only beeps.
            show_name(dlg, name);
            ok(dlg);
            return;
        }
        // The row's name is relative to the listed directory, which is also the working directory,
        // so it can be listed as it stands.
        name += szFileSpec_;
        if (list(dlg, name))
            show_name(dlg, szFileSpec_);
        else
            platform().MessageBeep();
    }

    // Tries the text in a fixed order: a pattern to list, then a directory to enter, and only then
    // a file to accept. The first two leave the dialog open.
    void ok(HWND dlg) {
        std::string name = platform().GetDlgItemText(dlg, ID_NAME, READ_CHARS);
        if (name.empty()) {
            platform().MessageBeep();
            return;
        }
        if (name.back() == '/') name += szFileSpec_;
        if (has_wildcard(name)) {
            if (list(dlg, name)) {
                szFileSpec_ = name;
                show_name(dlg, szFileSpec_);
            } else {
                platform().MessageBeep();
            }
            return;
        }
        // A plain "sub" is tried as a directory first. A failed listing changes nothing, so
        // accept_file still works from the directory on show.
        std::string inside = name + "/" + szFileSpec_;
        if (list(dlg, inside)) {
            szFileSpec_ = inside;
            show_name(dlg, szFileSpec_);
            return;
        }
        accept_file(dlg, name);
    }

    // The typed name names a file; a directory part in it is where the file lies.
    void accept_file(HWND dlg, const std::string& typed) {
        std::string dir = listing_.directory.empty() ? current_directory() : listing_.directory;
        std::string base = typed;
        const std::size_t slash = typed.rfind('/');
        if (slash != std::string::npos) {
            base = typed.substr(slash + 1);
            std::error_code ec;
            // For "/x" the part before the slash is empty, so the root is named outright;
            // "sub/x.dat" splits into "sub" and "x.dat".
            const std::string folder = slash == 0 ? "/" : typed.substr(0, slash);
            // Resolves a relative folder against the working directory, which is the one listed,
            // and reports an error if it does not exist.
            const fs::path where = fs::canonical(folder, ec);
            if (ec || !fs::is_directory(where, ec) || base.empty()) {
                // A new file cannot be made there: the save says why, not only that it cannot.
                if (variant_ == Variant::Save && !base.empty())
                    platform().MessageBox(dlg, missing_folder_text(folder), "FILE ERROR", MB_OK | MB_ICONSTOP);
                else
                    platform().MessageBeep();
                return;
            }
            dir = where.string();
        }
        auto present = [&dir](const std::string& name, bool files_only) {
            std::error_code ec;
            const fs::path p = fs::path(dir) / name;
            return files_only ? fs::is_regular_file(p, ec) : fs::exists(p, ec);
        };
        // Opening needs a regular file, looked for as typed and then with the default extension.
        // The extension is appended unchanged, so it has to bring its own dot.
        if (variant_ == Variant::Open) {
            if (!present(base, true)) {
                base += szDefExt_;
                if (!present(base, true)) {
                    platform().MessageBeep();
                    return;
                }
            }
        } else if (!present(base, false) && base.find('.') == std::string::npos) {
            // Saving extends only a name that is not there yet and has no dot: with ".dat", a new
            // "plan" becomes "plan.dat", while "plan.old" or an existing "plan" stays as typed.
            base += szDefExt_;
        }
        const std::string path = returned_directory(dir, curpath_);
        // The limit covers directory and name together, and a total of exactly SZFNAME_CHARS
        // passes. A longer one leaves the dialog open for another try.
        if (path.size() + base.size() > SZFNAME_CHARS) {
            platform().MessageBox(dlg,
                                  cfmt("%s%s is too long: a file name with its directory holds at most %zu characters.",
                                       path.c_str(), base.c_str(), SZFNAME_CHARS),
                                  "FILE ERROR", MB_OK | MB_ICONSTOP);
            return;
        }
        // run copies these out after DialogBox returns, so they are set before the dialog is
        // closed.
        szFilePath_ = path;
        szFileName_ = base;
        close(dlg, 1);
    }

    // May run twice, from close and again from run; the second call sets the same directory. With
    // an empty curpath_ it does nothing.
    void restore_working_directory() {
        std::error_code ec;
        if (!curpath_.empty()) fs::current_path(curpath_, ec);
    }

    void close(HWND dlg, int code) {
        restore_working_directory();
        platform().EndDialog(dlg, code);
    }

    Variant variant_;
    std::string szFileSpec_;
    std::string szDefExt_;
    int wFileAttr_;
    std::string szFileName_;
    std::string szFilePath_;
    std::string curpath_;
    DirListing listing_;
};

}  // namespace

// Returns 1 only for a file that was found, as typed or with the default extension.
int16_t DoFileOpenDlg(HWND owner, const std::string& szFileSpecIn, const std::string& szDefExtIn, int wFileAttrIn,
                      std::string& szFilePathOut, std::string& szFileNameOut) {
    FileNameDialog d(Variant::Open, szFileSpecIn, szDefExtIn, wFileAttrIn);
    return d.run(owner, szFilePathOut, szFileNameOut);
}

// The file need not exist yet, but a folder typed with its name must.
int16_t DoSaveOpenDlg(HWND owner, const std::string& szFileSpecIn, const std::string& szDefExtIn, int wFileAttrIn,
                      std::string& szFilePathOut, std::string& szFileNameOut) {
    FileNameDialog d(Variant::Save, szFileSpecIn, szDefExtIn, wFileAttrIn);
    return d.run(owner, szFilePathOut, szFileNameOut);
}

}  // namespace qm
