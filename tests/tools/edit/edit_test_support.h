#ifndef SCHIFFLI_TESTS_TOOLS_EDIT_EDIT_TEST_SUPPORT_H
#define SCHIFFLI_TESTS_TOOLS_EDIT_EDIT_TEST_SUPPORT_H

#include "tests/tools/render/render_test_support.h"
#include "tools/schiffli/formats/design.h"

#include <ostream>
#include <vector>

// A stitch as the edit tests compare it: its machine record apart.
struct Row {
    int type, x, y, color;
    bool operator==(const Row& o) const {
        return type == o.type && x == o.x && y == o.y && color == o.color;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "{" << r.type << ", " << r.x << ", " << r.y << ", " << r.color << "}";
}

inline std::vector<Row> RowsOf(const Design& design) {
    std::vector<Row> rows;
    for (int i = 0; i < design.length(); ++i)
        rows.push_back({design[i].getFlags(), design[i].getPoint().x, design[i].getPoint().y,
                        design[i].getColor()});
    return rows;
}

#endif
