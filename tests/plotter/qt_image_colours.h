#pragma once
// Looking for a colour in a rendered picture.
#include <QColor>
#include <QImage>

#include "common/draw/canvas.h"

namespace qm::test {

inline bool has_colour(const QImage& image, Rgb c) {
    const QColor wanted(c.r, c.g, c.b);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == wanted) return true;
        }
    }
    return false;
}

}  // namespace qm::test
