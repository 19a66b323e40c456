/*
 * Turns the arguments of a windowless command into ExportOptions, then loads the data and sets the
 * shared plot state so that a graph can be drawn from it. prepare_plot_command runs the two stages
 * in order: parse_export_options looks at the arguments alone, and load_plot_for reads a file and
 * checks the request against what it holds. For graph types 1 to 5 apply_export_options comes
 * last, because its account and point checks count what was read into plot.pd. A failure travels
 * up as false with its reason in error, and prepare_plot_command is the one place that prints it.
 */
#include "plotter/export_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "plotdata/plot_reader.h"
#include "plotdata/side_file.h"
#include "plotter/file_graphs.h"
#include "plotter/plot_state.h"

namespace qm {

const char* const EXPORT_USAGE =
    "usage: quillgrf [1-4|6-9] [DATAFILE] open the graph window (type: 1 net worth, 2 incoming/outgoing,\n"
    "                                   3 incoming, 4 outgoing, 6 net worth range, 7 net worth of each plan,\n"
    "                                   8 net worth by start year, 9 chance sensitivity; data from plotinf.tmp,\n"
    "                                   6 to 9 from plotrange.tmp, plotcompare.tmp, plothistory.tmp,\n"
    "                                   plotsensitivity.tmp)\n"
    "       quillgrf --export OUT.png|OUT.svg|OUT.pdf [--type 1-9] [--accounts K] [--bar|--line] "
    "[--pie INDEX] [--size WxH] [DATAFILE]\n"
    "       quillgrf --print [--type 1-9] [--accounts K] [--bar|--line] [--pie INDEX] [DATAFILE]\n"
    "       (types 6 to 9 draw their own file beside DATAFILE)\n"
    "       quillgrf --help | --version\n";

namespace {

// Matches whole arguments at any position, even one standing where another option's value belongs:
// "--export --help" counts as asking for help.
bool given(const std::vector<std::string>& args, const char* option) {
    return std::find(args.begin(), args.end(), option) != args.end();
}

// Accepts text only if the whole of it is a decimal number within lo to hi. from_chars skips no
// blanks and takes no plus sign, an overflow shows in r.ec, and comparing r.ptr with end refuses a
// tail as in "12a". value is left untouched on failure.
bool parse_int(const std::string& text, int lo, int hi, int& value) {
    int v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    if (text.empty() || r.ec != std::errc() || r.ptr != end || v < lo || v > hi) return false;
    value = v;
    return true;
}

// Splits at the first x: "600x450" gives 600 and 450, while "600x450x2" fails because "450x2" is
// not a whole number. width may already be set when the height turns out bad, so the caller must
// give up on false.
bool parse_size(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    return parse_int(text.substr(0, x), 1, EXPORT_MAX_SIDE, width) &&
           parse_int(text.substr(x + 1), 1, EXPORT_MAX_SIDE, height);
}

}  // namespace

bool picture_format_of(const std::string& path, PictureFormat& format) {
    const std::size_t dot = path.rfind('.');
    // A slash after the last dot means that the dot belongs to a directory: "out.d/graph" has no
    // extension.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold in non-ASCII names.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == "png")
        format = PictureFormat::Png;
    else if (ext == "svg")
        format = PictureFormat::Svg;
    else if (ext == "pdf")
        format = PictureFormat::Pdf;
    else
        return false;
    return true;
}

bool wants_export(const std::vector<std::string>& args) { return given(args, "--export"); }

bool wants_help(const std::vector<std::string>& args) { return given(args, "--help") || given(args, "-h"); }

bool wants_print(const std::vector<std::string>& args) { return given(args, "--print"); }

bool wants_version(const std::vector<std::string>& args) { return given(args, "--version"); }

bool parse_export_options(const std::vector<std::string>& args, ExportOptions& opts, std::string& error) {
    bool datafile_given = false;
    bool size_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        // Takes the next argument as the option's value, whatever it looks like, and moves i past
        // it so that the loop does not read it again as an option or data file. The reference a
        // stays bound to the option itself, so messages still name it after i has moved.
        auto value = [&]() {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        // Keeps two failures apart: a missing value leaves the message set by value(), a bad one
        // names what was expected. That wording holds the bounds as plain text, so a changed limit
        // needs its message changed too.
        auto number = [&](int lo, int hi, const char* what, int& out) {
            if (!value()) return false;
            if (parse_int(v, lo, hi, out)) return true;
            error = "option " + a + " needs " + what + ", not '" + v + "'";
            return false;
        };
        int n = 0;
        if (a == "--export") {
            if (!value()) return false;
            if (!picture_format_of(v, opts.format)) {
                error = "option --export needs a file name ending in .png, .svg or .pdf, not '" + v + "'";
                return false;
            }
            opts.output = v;
        } else if (a == "--print") {
            opts.print = true;
        } else if (a == "--type") {
            if (!number(1, LAST_GRAPH_NUMBER, "a graph type from 1 to 9", n)) return false;
            opts.type = static_cast<int16_t>(n);
        } else if (a == "--accounts") {
            if (!number(0, MAX_ACCOUNT_GROUP, "an account group from 0 to 4", n)) return false;
            opts.accounts = static_cast<int16_t>(n);
        } else if (a == "--pie") {
            if (!number(0, PLOT_MAX_POINTS - 1, "a point index from 0 to 99", n)) return false;
            opts.pie = static_cast<int16_t>(n);
        } else if (a == "--bar" || a == "--line") {
            // Both switches set the same field, so the last one on the command line wins.
            opts.line_on = a == "--line";
        } else if (a == "--size") {
            if (!value()) return false;
            if (!parse_size(v, opts.width, opts.height)) {
                error = "option --size needs WIDTHxHEIGHT, each from 1 to 8192, not '" + v + "'";
                return false;
            }
            // Has to be remembered apart from opts, whose width and height hold defaults and
            // cannot tell whether a size was asked for.
            size_given = true;
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown option '" + a + "'";
            return false;
        } else if (datafile_given) {
            error = "only one data file can be drawn, not '" + opts.datafile + "' and '" + a + "'";
            return false;
        } else {
            opts.datafile = a;
            datafile_given = true;
        }
    }
    // Conflicts between options are checked after the loop, since the arguments may come in any
    // order.
    if (opts.print && !opts.output.empty()) {
        error = "options --print and --export cannot go together";
        return false;
    }
    if (opts.print && size_given) {
        error = "option --size goes with --export: a print takes the page's size";
        return false;
    }
    if (!opts.print && opts.output.empty()) {
        error = "option --export OUT or --print is missing";
        return false;
    }
    // Type 0 passes, as no type was asked for: apply_export_options then lets the account group
    // choose the accounts graph. "--type 1 --accounts 2" is refused.
    if (opts.accounts >= 0 && opts.type != 0 && opts.type != PLOT_ACCOUNTS) {
        error = "option --accounts draws graph type 5, not type " + std::to_string(opts.type);
        return false;
    }
    if (opts.pie >= 0 && file_graph_numbered(opts.type)) {
        error = "option --pie draws a pie of graph types 1 to 5, not type " + std::to_string(opts.type);
        return false;
    }
    return true;
}

bool apply_export_options(const ExportOptions& opts, int16_t file_type, std::string& error) {
    int16_t type = opts.type;
    // An explicit type comes first, then the one implied by an account group, then the data file's
    // own. A type outside the range drawn from plot.pd falls back to net worth.
    if (type == 0) type = opts.accounts >= 0 ? PLOT_ACCOUNTS : file_type;
    if (type < PLOT_NET_WORTH || type > PLOT_ACCOUNTS) type = PLOT_NET_WORTH;

    if (type == PLOT_ACCOUNTS) {
        // "--type 5" without --accounts leaves accounts at -1, which becomes group 0 here.
        const int16_t k = std::max<int16_t>(opts.accounts, 0);
        // Group k begins at account ACCOUNT_GROUP_SIZE * k, counted from 0, so a start equal to
        // the count is already an empty group. With no accounts even group 0 is refused.
        if (ACCOUNT_GROUP_SIZE * k >= account_count()) {
            error = "the data file holds " + std::to_string(account_count()) + " accounts, none in group " +
                    std::to_string(k);
            return false;
        }
        choose_account_group(k);
    } else {
        choose_graph(type);
    }
    plot.line_on = opts.line_on;
    if (opts.pie >= 0) {
        // The parser could only hold the index below PLOT_MAX_POINTS; the real count is known now.
        // With 40 points, 39 is the last index accepted.
        if (opts.pie >= point_count()) {
            error = "the data file holds " + std::to_string(point_count()) + " points, no point " +
                    std::to_string(opts.pie);
            return false;
        }
        // Opened after the graph has been chosen above, since the pie breaks down that graph.
        open_pie(opts.pie);
    }
    return true;
}

bool prepare_plot_command(const std::vector<std::string>& args, ExportOptions& opts) {
    std::string error;
    // The && keeps load_plot_for from running on half-filled options, so error holds the reason of
    // the first stage that failed.
    if (parse_export_options(args, opts, error) && load_plot_for(opts, error)) return true;
    std::fprintf(stderr, "quillgrf: %s\n", error.c_str());
    return false;
}

namespace {

// Types 6 to 9 need their own file alone.
bool load_file_graph_for(const FileGraph& g, const ExportOptions& opts, std::string& error) {
    // opts.datafile only says where to look here; it is not read itself.
    const std::string path = side_file_beside(opts.datafile, g.file_name);
    std::string why;
    if (!g.read(path, why)) {
        error = "cannot read " + std::string(g.file_what) + " '" + path + "': " + why;
        return false;
    }
    // Chosen only after a successful read, and by kind, the value plot_type holds, not by the
    // number the user typed.
    choose_file_graph(g.kind);
    return true;
}

}  // namespace

bool load_plot_for(const ExportOptions& opts, std::string& error) {
    reset_plot_state();
    // Numbers 0 to 5 are not in the file graph table, so they give nullptr and go on to the plot
    // data file.
    if (const FileGraph* g = file_graph_numbered(opts.type)) return load_file_graph_for(*g, opts, error);
    std::error_code ec;
    PlotSelection sel;
    // With ec passed, a missing path or a failed lookup gives false instead of an exception. The
    // || keeps directories and other special files from reaching read_plot_file.
    if (!std::filesystem::is_regular_file(opts.datafile, ec) || !read_plot_file(opts.datafile, plot.pd, sel)) {
        error = "cannot read the plot data file '" + opts.datafile + "'";
        return false;
    }
    // The file's own selection goes in before apply_export_options, so that what the options
    // choose has the last word.
    take_selection(sel);
    // The window shows such a file as an empty frame; a picture or a print of it would
    // be of nothing.
    if (point_count() == 0) {
        error = "the plot data file '" + opts.datafile + "' holds no data";
        return false;
    }
    return apply_export_options(opts, plot.pd.plot_type_tmp, error);
}

}  // namespace qm
