#pragma once
// The programs' icon, drawn once as an SVG (desktop/quillmoor.svg) and built into the
// programs as a Qt resource: every window and both About boxes show it, and the
// install renders the theme's PNGs from it.
#include <QIcon>
#include <QImage>

namespace qm {

// The icon drawn at size x size pixels on a transparent ground; a null image when the
// resource is missing.
QImage program_icon_image(int size);

// The icon at the usual sizes from 16 to 256 pixels, for windows and title bars.
QIcon program_icon();

}  // namespace qm
