/*
 * Computes how logical points become device points: one common scale, a sign for each axis, then
 * rounding, limiting and the shift to the origin.
 */
#include "common/draw/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qm {

namespace {

// A zero window extent counts as ratio 1, which avoids a division by zero.
double ratio(int viewport, int window) { return window == 0 ? 1.0 : static_cast<double>(viewport) / window; }

double isotropic_scale(const Mapping& m) {
    return std::min(std::fabs(ratio(m.viewport_ext.cx, m.window_ext.cx)),
                    std::fabs(ratio(m.viewport_ext.cy, m.window_ext.cy)));
}

}  // namespace

// Window 100 by 100 on viewport 200 by -50 has ratios 2 and -0.5, so the scales are 0.5 and -0.5.
double Mapping::scale_x() const { return std::copysign(isotropic_scale(*this), ratio(viewport_ext.cx, window_ext.cx)); }

double Mapping::scale_y() const { return std::copysign(isotropic_scale(*this), ratio(viewport_ext.cy, window_ext.cy)); }

// Rounding comes first because to_coord truncates; the origin is added after the limit, so the sum
// may lie outside the 16-bit range.
Point Mapping::to_device(Point logical) const {
    return {viewport_origin.x + to_coord(std::round(logical.x * scale_x())),
            viewport_origin.y + to_coord(std::round(logical.y * scale_y()))};
}

int to_coord(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<int16_t>::min();
    constexpr double hi = std::numeric_limits<int16_t>::max();
    return static_cast<int>(std::clamp(v, lo, hi));
}

}  // namespace qm
