#ifndef SCHIFFLI_HOST_TEV_COORD_H
#define SCHIFFLI_HOST_TEV_COORD_H

// A point or a step: x then y, in design units.
template <typename T> struct TevCoord {
    T x;
    T y;

    TevCoord() : x(0), y(0) {}
    TevCoord(T px, T py) : x(px), y(py) {}

    int operator==(const TevCoord& o) const { return x == o.x && y == o.y; }
    int operator!=(const TevCoord& o) const { return !(*this == o); }
};

#endif
