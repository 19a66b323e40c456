#pragma once
// "Export...": the graph in the window saved under a name the user chooses in the save
// dialog, as a PNG, SVG or PDF picture of the window's size, or its plotted series as CSV
// (an "Age" column and one column per series, named as the legend names them). The
// name's extension chooses the form.
#include <functional>
#include <string>

#include "common/base/scoped_install.h"
#include "common/winsys/platform.h"
#include "plotter/export_options.h"

namespace qm {

// What draws and writes a picture: the Qt side's write_plot_picture in the program;
// false with the one-line reason in error.
using PictureWriter =
    std::function<bool(const std::string& path, PictureFormat format, int width, int height, std::string& error)>;
PictureWriter installed_picture_writer();
void set_picture_writer(PictureWriter writer);
using PictureWriterInstall = ScopedInstall<installed_picture_writer, set_picture_writer>;

// The series of the graph shown as CSV; a pie gives those of the graph it breaks down.
std::string plotted_series_csv();

// Writes the graph shown to path in the form its extension asks for; false with the
// one-line reason "cannot write PATH: WHY". The data files the graph is read from are
// never written over.
bool export_graph(const std::string& path, int width, int height, std::string& error);

// The command: the save dialog, then the export; a failure says why under "FILE ERROR".
void export_shown_graph(HWND h);

}  // namespace qm
