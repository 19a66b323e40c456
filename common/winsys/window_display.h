#pragma once
// Whether a program can open its window at all. Without a display Qt gives up by
// aborting the program; the programs ask first and say so in one line instead.
#include <string>

namespace qm {

// True when the environment names a display (DISPLAY, WAYLAND_DISPLAY) or a Qt platform
// that needs none (QT_QPA_PLATFORM=offscreen, say; not xcb or wayland, which need one).
bool window_display_available();

// The line for standard error, without its newline: "<program>: cannot open a window:
// no display (set DISPLAY, or use <instead>)".
std::string no_display_line(const std::string& program, const std::string& instead);

}  // namespace qm
