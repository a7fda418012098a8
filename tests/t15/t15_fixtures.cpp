#include "tests/t15/t15_fixtures.h"

#include <stdexcept>

std::ostream& operator<<(std::ostream& os, const Stitch& s) {
    os << "{" << s.type << " at (" << s.x << ", " << s.y << ")";
    if (s.color)
        os << " colour " << s.color;
    if (s.code)
        os << " code " << s.code;
    return os << "}";
}

TevXArray<TevStitch> ToList(const Design& design) {
    TevXArray<TevStitch> list;
    for (const Stitch& s : design) {
        TevStitch t;
        t.setPoint(TevCoord<short>(static_cast<short>(s.x), static_cast<short>(s.y)));
        t.setFlags(static_cast<unsigned char>(s.type));
        t.setColor(static_cast<unsigned char>(s.color));
        TevSaurer record;
        record.code = static_cast<unsigned char>(s.code);
        t.setSaurer(record);
        list.add(t);
    }
    return list;
}

Design FromList(const TevXArray<TevStitch>& list) {
    Design out;
    for (int i = 0; i < list.length(); ++i) {
        const TevStitch& t = list[i];
        out.push_back(
            {t.getFlags(), t.getPoint().x, t.getPoint().y, t.getColor(), t.getSaurer().code});
    }
    return out;
}

void Apply(CSaurerFile& f, const Settings& settings) {
    for (const auto& s : settings)
        if (!f.SetSetting(s.first, s.second))
            throw std::invalid_argument("unknown setting");
}

// Written out here rather than taken from the library, so that a slip in
// the library's table shows.
Bytes Header(unsigned blocks) {
    Bytes h = FromHex(R"(
        00 00 00 00 0F 00 00 00 00 00 00 00 FF 89 89 89
        89 00 86 89 89 89 71 00 3F 40 80 40 3F 00 8F 89
        89 89 71 00 7E 81 81 81 81 00 7E 81 81 81 7E 00
        FF 04 08 20 FF 00 3F 40 80 40 3F 00 00 00 00 00
        00 00 00 00 00 00 00 00 00 00 00 00 00 00 08 10
        24 42 81 00 86 89 89 89 71 00 FC 0A 09 0A FC 00
        7F 80 80 80 7F 00 FF 19 29 49 86 00 FF 89 89 89
        89 00 FF 19 29 49 86 00 81 42 24 10 08 00 00 00
        00 00 00 00 00 00 00 00 00 00 86 89 89 89 7E 00
        08 08 08 08 08 00 FF 04 08 20 FF 00 7E 81 81 81
        7E 00 3F 40 80 40 3F 00 08 08 08 08 08 00 7E A1
        89 85 7E 00 7E A1 89 85 7E 00 00 00 00 00 00 00)");
    for (int i = 0; i < 4; ++i)
        h[static_cast<std::size_t>(i)] = static_cast<unsigned char>(blocks >> (8 * i));
    h.resize(396, 0);
    return h;
}

std::string Body(const Bytes& file, int leadIn, int closingRun) {
    std::size_t end = file.size();
    while (end >= 4 && file[end - 4] == 0 && file[end - 3] == 0 && file[end - 2] == 0 &&
           file[end - 1] == 0)
        end -= 4;
    const std::size_t start = 396 + 4 * static_cast<std::size_t>(leadIn);
    const std::size_t tail = 4 + 4 * static_cast<std::size_t>(closingRun);
    if (end < start + tail)
        return "file too short: " + std::to_string(file.size());
    return ToHex(Bytes(file.begin() + long(start), file.begin() + long(end - tail)));
}

Bytes T15Test::Write(const Design& design, const Settings& settings) {
    CSaurerFile f;
    Apply(f, settings);
    auto list = ToList(design);
    EXPECT_EQ(f.Save(WPath("w.t15").c_str(), list), 1);
    return ReadBytes(Path("w.t15"));
}

int T15Test::Read(const Bytes& file, Design& out, const Settings& settings) {
    WriteBytes(Path("r.t15"), file);
    CSaurerFile f;
    Apply(f, settings);
    TevXArray<TevStitch> list;
    const int result = f.Read(WPath("r.t15").c_str(), list);
    out = FromList(list);
    return result;
}
