#pragma once
// A drawing surface of our own: pens, brushes and fonts, lines, rectangles, ellipses,
// pie wedges and text, in logical units that an isotropic mapping turns into device
// units. Pens, brushes and fonts are values: selecting one replaces the previous one.
// Back ends: RecordingCanvas (tests) and QtPainterCanvas (window, pictures, printer).
#include <cstdint>
#include <string>

#include "common/base/geometry.h"

namespace qm {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    friend bool operator!=(Rgb a, Rgb b) { return !(a == b); }
};

enum class PenStyle { Solid, Null };
struct Pen {
    Rgb colour;
    int width = 1;  // logical units
    PenStyle style = PenStyle::Solid;
};

enum class BrushStyle { Solid, Hollow };
struct Brush {
    Rgb colour{255, 255, 255};
    BrushStyle style = BrushStyle::Solid;
};

// Low bits of a font's pitch-and-family byte.
constexpr uint8_t DEFAULT_PITCH = 0;
constexpr uint8_t FIXED_PITCH = 1;
constexpr uint8_t VARIABLE_PITCH = 2;

struct Font {
    std::string face;
    int height = 0;  // character height (ascent + descent) in logical units; 0: the face's default
    int width = 0;   // average character width; 0: the face's own at that height
    int weight = 400;
    uint8_t pitch_and_family = DEFAULT_PITCH;
};

struct FontMetrics {
    int height = 0;  // character height, without the external leading
    int external_leading = 0;
    int ave_char_width = 0;
};

enum class BkMode { Transparent, Opaque };

// Flags of draw_text (a single line in a rectangle).
constexpr unsigned DT_LEFT = 0x00;
constexpr unsigned DT_CENTER = 0x01;
constexpr unsigned DT_RIGHT = 0x02;
constexpr unsigned DT_VCENTER = 0x04;
constexpr unsigned DT_BOTTOM = 0x08;

// Logical to device units. Isotropic: both axes take the smaller of the two extent
// ratios (each keeps its own sign), so a circle stays a circle.
struct Mapping {
    Size window_ext{1, 1};
    Size viewport_ext{1, 1};
    Point viewport_origin;  // device point of the logical origin

    double scale_x() const;
    double scale_y() const;
    Point to_device(Point logical) const;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // A new mapping starts with the viewport origin at the device origin.
    virtual void set_isotropic(Size window_ext, Size viewport_ext) = 0;
    virtual void set_viewport_origin(Point device) = 0;

    virtual void select_pen(const Pen& pen) = 0;
    virtual void select_brush(const Brush& brush) = 0;
    virtual void select_font(const Font& font) = 0;
    virtual FontMetrics font_metrics() = 0;  // of the selected font, in logical units
    virtual void set_text_colour(Rgb colour) = 0;
    virtual void set_bk_colour(Rgb colour) = 0;
    virtual void set_bk_mode(BkMode mode) = 0;  // Opaque: text cells are filled with the bk colour

    virtual void move_to(Point p) = 0;
    virtual void line_to(Point p) = 0;                      // from the current position, which then moves to p
    virtual void rectangle(const Rect& r) = 0;              // outlined with the pen, filled with the brush
    virtual void fill_rect(const Rect& r, Rgb colour) = 0;  // no outline, pen and brush untouched
    virtual void ellipse(const Rect& bounds) = 0;
    // The wedge of the ellipse in bounds from the radial through start counter-clockwise
    // (as seen on the device) to the radial through end; both on one radial: the whole ellipse.
    virtual void pie(const Rect& bounds, Point start, Point end) = 0;
    virtual void text_out(Point top_left, const std::string& text) = 0;
    virtual void draw_text(const Rect& r, const std::string& text, unsigned flags) = 0;
};

// Truncates towards zero into the device coordinate range; NaN gives 0.
int to_coord(double v);

}  // namespace qm
