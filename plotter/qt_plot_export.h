#pragma once
// The graph shown, drawn as the window would draw it at a given size, into a picture.
#include <QImage>
#include <string>
#include <vector>

#include "plotter/export_options.h"

namespace qm {

// What the window's client area of width x height shows, as an image.
QImage render_plot_image(int width, int height);

// Writes that picture as PNG, SVG or PDF. It is made whole in memory first and then
// replaces the file at once, so a failure leaves an old picture as it was; false with
// the one-line reason "cannot write PATH: WHY" then.
bool write_plot_picture(const std::string& path, PictureFormat format, int width, int height, std::string& error);

// quillgrf --export: the whole run, without a display. Returns the exit status:
// 0 when the picture is written, 2 on a bad option, a data file that cannot be read or
// holds no data, or a picture that cannot be written (one line on standard error).
int run_export(int argc, char** argv);

}  // namespace qm
