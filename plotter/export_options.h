#pragma once
// quillgrf --export: draws one graph into a picture file without any window, for users
// who want the graph in a report. quillgrf --print prints it the same way on the default
// printer, as Print Graph would.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

enum class PictureFormat { Png, Svg, Pdf };

struct ExportOptions {
    bool print = false;  // --print: the printer instead of a picture
    std::string output;
    PictureFormat format = PictureFormat::Png;
    int16_t type = 0;       // 1 to 5, 6 to 9 the graphs of files of their own (file_graphs.h); 0: the data file's
    int16_t accounts = -1;  // account group K (menu item 666 + K); -1: none asked for
    int16_t line_on = 0;    // the window's start: bar form
    int16_t pie = -1;       // point whose pie is drawn; -1: the graph itself
    int width = 600;
    int height = 450;
    std::string datafile = "plotinf.tmp";
};

constexpr int EXPORT_MAX_SIDE = 8192;

// The picture format a file name's extension asks for (.png, .svg, .pdf in any case);
// false for any other name.
bool picture_format_of(const std::string& path, PictureFormat& format);

// True when the arguments (after the program name) ask for an export, a print, the
// usage or the version.
bool wants_export(const std::vector<std::string>& args);
bool wants_help(const std::vector<std::string>& args);
bool wants_print(const std::vector<std::string>& args);
bool wants_version(const std::vector<std::string>& args);

// Fills opts from the arguments; on a bad argument returns false with a one-line reason.
bool parse_export_options(const std::vector<std::string>& args, ExportOptions& opts, std::string& error);

// Sets the plotter's state (plot) to show what opts ask for from the data read (plot.pd),
// whose own type is file_type; false with a one-line reason when the data cannot show it.
bool apply_export_options(const ExportOptions& opts, int16_t file_type, std::string& error);

// Reads opts.datafile into the plotter's state and applies opts; false with a one-line
// reason when the file cannot be read, holds no data or cannot show what opts ask for.
// Types 6 to 9 read their own file beside opts.datafile instead.
bool load_plot_for(const ExportOptions& opts, std::string& error);

// Both of the above for a windowless command; on failure says why on standard error
// as one line and returns false.
bool prepare_plot_command(const std::vector<std::string>& args, ExportOptions& opts);

extern const char* const EXPORT_USAGE;

}  // namespace qm
