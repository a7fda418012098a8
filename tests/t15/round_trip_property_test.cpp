#include "schiffli/codec/stitch_type.h"
#include "tests/support/t15_round_trip.h"
#include "tests/t15/t15_fixtures.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace {

class RoundTripPropertyTest : public T15Test {};

// Random designs as a host makes them: ordinary stitches near and far, some
// short enough to be dropped, jumps up to the ends of the 16-bit range,
// stops of every type, command stitches, and borer sections (also at the
// very start, and one left open at the end) with holes near and far, jumps
// and stops inside and a borer-off point near or far from the last hole.
// Command and borer-on stitches, which move with the needle as it stands,
// stay within one machine step of the last point written (stitches no
// longer than the minimum are not).
class HostDesigns {
public:
    HostDesigns(unsigned seed, int minStitch) : m_rng(seed), m_minStitch(minStitch) {}

    TevXArray<TevStitch> Make() {
        m_list = TevXArray<TevStitch>();
        m_x = m_y = m_writtenX = m_writtenY = 0;
        if (Chance(8))
            Section(true, true);
        for (int n = Int(1, 30); n > 0; --n) {
            const int pick = Int(0, 19);
            if (pick < 9)
                Add(kStitchNormal, Move());
            else if (pick < 12)
                Jump(Chance(3) ? Extreme() : Move());
            else if (pick < 14)
                Stop();
            else if (pick < 15)
                Add(kStitchCommand4, Step());
            else
                Section(false, true);
        }
        if (Chance(10))
            Section(false, false);
        return m_list;
    }

private:
    struct Point {
        int x, y;
    };

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool Chance(int oneIn) { return Int(1, oneIn) == 1; }

    Point Clamped(int x, int y) const {
        return {std::clamp(x, -32768, 32767), std::clamp(y, -32768, 32767)};
    }
    Point By(int reach) { return Clamped(m_x + Int(-reach, reach), m_y + Int(-reach, reach)); }
    // Mostly a step of ordinary size; now and then no longer than the
    // larger minimum stitch, or far.
    Point Move() {
        const int pick = Int(0, 9);
        return By(pick == 0 ? 7 : pick == 1 ? 4000 : pick == 2 ? 40000 : 120);
    }
    Point Step() {
        const int reach = Chance(6) ? 0 : 30;
        return Clamped(m_writtenX + Int(-reach, reach), m_writtenY + Int(-reach, reach));
    }
    Point Extreme() { return {Chance(2) ? -32768 : 32767, Chance(2) ? -32768 : 32767}; }

    // Often with a stitch where it lands, as design software starts a
    // section: at its very end or just beside it.
    void Jump(Point p) {
        Add(kStitchJump, p);
        if (Chance(2))
            Add(kStitchNormal, Chance(2) ? p : By(2));
    }

    void Add(int type, Point p) {
        const long long dx = p.x - m_writtenX, dy = p.y - m_writtenY;
        const bool landing =
            m_list.length() > 0 && m_list[m_list.length() - 1].getFlags() == kStitchJump;
        if (type != kStitchNormal || m_list.length() == 0 || landing ||
            dx * dx + dy * dy > m_minStitch * m_minStitch) {
            m_writtenX = p.x;
            m_writtenY = p.y;
        }
        m_x = p.x;
        m_y = p.y;
        TevStitch s;
        s.setPoint(TevCoord<short>(static_cast<short>(p.x), static_cast<short>(p.y)));
        s.setFlags(static_cast<unsigned char>(type));
        m_list.add(s);
    }

    void Stop() {
        const int types[] = {kStitchStopColor, kStitchStop, kStitchCommand6};
        Add(types[Int(0, 2)], Chance(2) ? Point{m_x, m_y} : Move());
    }

    void Section(bool first, bool closed) {
        Add(kStitchBorerOn, first && Chance(2) ? By(3000) : Step());
        for (int n = Int(0, 8); n > 0; --n) {
            const int pick = Int(0, 9);
            if (pick < 6)
                Add(kStitchNormal, By(Chance(3) ? 3000 : 30));
            else if (pick < 8)
                Jump(By(Chance(2) ? 3000 : 30));
            else if (pick < 9)
                Stop();
            else
                Add(kStitchCommand4, Step());
        }
        if (closed)
            Add(kStitchBorerOff, Chance(3) ? By(5000) : By(10));
    }

    std::mt19937 m_rng;
    TevXArray<TevStitch> m_list;
    int m_minStitch;
    int m_x = 0, m_y = 0;
    int m_writtenX = 0, m_writtenY = 0;
};

// Every stitch, where a failure message would cut a long list short.
std::string Listed(const TevXArray<TevStitch>& design) {
    std::ostringstream os;
    for (const Stitch& s : FromList(design))
        os << s << " ";
    return os.str();
}

struct Group {
    const char* what;
    Settings settings;
};

// Under compensation the reader gives the design's own points back; without
// it, the points inside borer sections where the frame stands.
const Group kGroups[] = {
    {"the defaults", {}},
    {"a borer offset in x", {{L"BORER_OFFSET_X", 10}}},
    {"negative offsets, short steps, a long minimum stitch",
     {{L"BORER_OFFSET_X", -37},
      {L"BORER_OFFSET_Y", -150},
      {L"MAX_STITCH", 10},
      {L"MIN_STITCH", 10}}},
    {"no offset, a long minimum stitch",
     {{L"BORER_OFFSET_X", 0}, {L"BORER_OFFSET_Y", 0}, {L"MIN_STITCH", 10}}},
    {"an offset of several steps",
     {{L"BORER_OFFSET_X", 450}, {L"BORER_OFFSET_Y", -320}, {L"MAX_STITCH", 40}}},
    {"no compensation", {{L"AUTO_BORER_OFFSET", 0}}},
    {"no compensation, offsets of both signs, short steps",
     {{L"AUTO_BORER_OFFSET", 0},
      {L"BORER_OFFSET_X", 25},
      {L"BORER_OFFSET_Y", -60},
      {L"MAX_STITCH", 10},
      {L"MIN_STITCH", 10}}},
    // Without a lead-in of empty records the first record may be a switch or a stop.
    {"no lead-in", {{L"NUMBER_OF_EMPTY_HEADER_STITCHES", 0}}},
    {"a lead-in of one record", {{L"NUMBER_OF_EMPTY_HEADER_STITCHES", 1}}},
};

TEST_F(RoundTripPropertyTest, SavedDesignsReadBackAsTheirNeedlePoints) {
    unsigned seed = 1;
    for (const Group& group : kGroups) {
        CSaurerFile converter;
        Apply(converter, group.settings);
        int minStitch = 0;
        converter.GetSetting(L"MIN_STITCH", minStitch);
        HostDesigns designs(seed++, minStitch);
        for (int i = 0; i < 500; ++i) {
            TevXArray<TevStitch> design = designs.Make();
            const auto expected = ExpectedT15NeedlePoints(design, converter);
            ASSERT_TRUE(expected) << group.what << ", design " << i << ": " << Listed(design);
            const std::wstring path = WPath("p.t15");
            ASSERT_EQ(converter.Save(path.c_str(), design), 1);
            TevXArray<TevStitch> back;
            ASSERT_EQ(converter.Read(path.c_str(), back), 1);
            ASSERT_EQ(T15NeedlePoints(back), *expected)
                << group.what << ", design " << i << ": " << Listed(design);
        }
    }
}

} // namespace
