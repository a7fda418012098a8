#include "tests/support/t15_round_trip.h"

#include "schiffli/codec/stitch_type.h"
#include "schiffli/t15/t15_step_limit.h"

#include <cstdint>
#include <cstdlib>

std::ostream& operator<<(std::ostream& os, const T15NeedlePoint& p) {
    return os << "{" << p.type << " at (" << p.x << ", " << p.y << ")}";
}

std::vector<T15NeedlePoint> T15NeedlePoints(const TevXArray<TevStitch>& stitches) {
    std::vector<T15NeedlePoint> points;
    for (int i = 0; i < stitches.length(); ++i) {
        const TevStitch& s = stitches[i];
        if (s.getFlags() != kStitchJump)
            points.push_back({s.getFlags(), s.getPoint().x, s.getPoint().y});
    }
    return points;
}

namespace {

int setting(const CSaurerFile& converter, const wchar_t* key) {
    int value = 0;
    converter.GetSetting(key, value);
    return value;
}

bool isStop(int type) {
    return type == kStitchStopColor || type == kStitchStop || type == kStitchCommand6;
}

// The machine's side of the design, stitch by stitch: where the frame has
// been written to and whether the needle is down.
class Machine {
public:
    explicit Machine(const CSaurerFile& converter)
        : m_minStitch(setting(converter, L"MIN_STITCH")),
          m_limit(T15StepLimit(static_cast<short>(setting(converter, L"MAX_STITCH")))),
          m_offsetX(static_cast<short>(setting(converter, L"BORER_OFFSET_X"))),
          m_offsetY(static_cast<short>(setting(converter, L"BORER_OFFSET_Y"))),
          m_compensated(setting(converter, L"AUTO_BORER_OFFSET") != 0) {}

    // False for a stitch the rules do not cover.
    bool Take(const TevStitch& s, bool first) {
        const int type = s.getFlags();
        const TevCoord<short> p = s.getPoint();
        const std::int64_t dx = p.x - m_at.x, dy = p.y - m_at.y;
        const bool moves = dx != 0 || dy != 0;
        // An ordinary stitch no longer than MIN_STITCH from the last point
        // written is dropped (neither the first stitch nor one where a jump
        // lands ever is); the next one is measured from that same point.
        const bool landing = m_lastType == kStitchJump;
        m_lastType = type;
        if (type == kStitchNormal && !first && !landing &&
            dx * dx + dy * dy <= std::int64_t{m_minStitch} * m_minStitch)
            return true;
        // Types 4 and 8 move in the machine's mode as it stands: with the
        // needle down every step would be a stitch, which only a one-step move
        // keeps to one needle point.
        const bool plainMove = type == kStitchCommand4 || type == kStitchBorerOn;
        if (plainMove && m_needleDown && (std::abs(dx) > m_limit || std::abs(dy) > m_limit))
            return false;
        m_at = p;
        switch (type) {
        case kStitchNormal:
            // A long stitch arrives through jumps; its end is the needle point.
            Add(kStitchNormal, p);
            m_needleDown = true;
            return true;
        case kStitchJump:
            m_needleDown = false;
            return true;
        case kStitchCommand4:
            // Written as plain steps: a stitch where the needle is down, a
            // jump where it is not, nothing for no move at all.
            if (m_needleDown && moves)
                Add(kStitchNormal, p);
            return true;
        case kStitchBorerOn:
        case kStitchBorerOff:
            if ((type == kStitchBorerOn) == m_borer)
                return false;
            // The borer stitches themselves stand outside the offset run.
            m_borer = !m_borer;
            m_points.push_back({type, p.x, p.y});
            m_needleDown = false;
            return true;
        default:
            if (!isStop(type))
                return false;
            // The tape has one stop code: every stop reads back as type 2.
            Add(kStitchStopColor, p);
            m_needleDown = false;
            return true;
        }
    }

    std::vector<T15NeedlePoint> Points() const { return m_points; }
    bool Covered() const { return m_minStitch >= 0; }

private:
    // Inside a borer section the frame stands off by the offset run,
    // (x, -y) in design terms, and without compensation the reader shows
    // where the frame is.
    void Add(int type, const TevCoord<short>& p) {
        if (m_borer && !m_compensated)
            m_points.push_back(
                {type, static_cast<short>(p.x + m_offsetX), static_cast<short>(p.y - m_offsetY)});
        else
            m_points.push_back({type, p.x, p.y});
    }

    int m_minStitch;
    int m_limit;
    short m_offsetX;
    short m_offsetY;
    bool m_compensated;
    TevCoord<short> m_at;
    bool m_needleDown = false;
    bool m_borer = false;
    int m_lastType = -1;
    std::vector<T15NeedlePoint> m_points;
};

} // namespace

// The closing stop that every file ends with is removed by the reader, so
// it needs no rule here.
std::optional<std::vector<T15NeedlePoint>>
ExpectedT15NeedlePoints(const TevXArray<TevStitch>& design, const CSaurerFile& converter) {
    Machine machine(converter);
    if (!machine.Covered())
        return std::nullopt;
    for (int i = 0; i < design.length(); ++i)
        if (!machine.Take(design[i], i == 0))
            return std::nullopt;
    return machine.Points();
}
