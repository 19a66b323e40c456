#pragma once
// Points, sizes and rectangles in device or logical units.

namespace qm {

struct Point {
    int x = 0, y = 0;
    friend bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(Point a, Point b) { return !(a == b); }
};

struct Size {
    int cx = 0, cy = 0;
};

// Right and bottom are just outside the rectangle, as the window system counts them.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Rect& a, const Rect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

}  // namespace qm
