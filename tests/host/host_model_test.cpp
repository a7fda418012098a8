/*
 * Pins down the behaviour of the host's basic types and helpers: the byte layout of a machine
 * record, the growth, copying and moving of the array, the reset of a stitch, the angle at a point
 * and the splitting and copying of strings. Each test builds its own values and shares no state
 * with the others. Expected results are written out as literals, so a changed layout or growth
 * step shows up here.
 */
#include "schiffli/host/angle.h"
#include "schiffli/host/string_utils.h"
#include "schiffli/host/tev_saurer.h"
#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"
#include "tests/support/test_files.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

TEST(TevSaurerTest, FiveByteLayoutRoundTrips) {
    TevSaurer r;
    r.code = 0xFE;
    r.arg1 = -2;
    r.arg2 = 0x0107;
    // The code comes first, then each argument with its high byte in front: -2 becomes FF FE and
    // 0x0107 becomes 01 07.
    unsigned char b[5] = {};
    EXPECT_TRUE(r.save(b, 5));
    EXPECT_EQ(ToHex(Bytes(b, b + 5)), "FE FF FE 01 07");
    TevSaurer back;
    back.load(b, 5);
    EXPECT_EQ(back, r);
    EXPECT_EQ(TevSaurer(), (TevSaurer{0, 0, 0}));
}

TEST(TevXArrayTest, GrowsTo32ThenDoublesAndCompares) {
    TevXArray<TevCoord<short>> a;
    EXPECT_EQ(a.capacity(), 0);
    a.add(TevCoord<short>(1, 2));
    EXPECT_EQ(a.capacity(), 32);
    // With the element above this makes 33, one more than the first block of 32 holds, so the
    // capacity doubles to 64.
    for (int i = 1; i < 33; ++i)
        a.add(TevCoord<short>(short(i), 0));
    EXPECT_EQ(a.capacity(), 64);
    TevXArray<TevCoord<short>> b = a;
    EXPECT_TRUE(a == b);
    // The copy has storage of its own: changing one field of one element makes the arrays differ
    // and leaves a as it was.
    b[5].y = 9;
    EXPECT_TRUE(a != b);
    b.remove(b.length() - 1);
    EXPECT_EQ(b.length(), 32);
    b.reset();
    EXPECT_EQ(b.length(), 0);
    EXPECT_EQ(b.capacity(), 0);
    TevXArray<TevCoord<short>>* base = &a;
    EXPECT_TRUE(*base == a);
}

TEST(TevXArrayTest, MovesHandOverTheStorage) {
    TevXArray<TevCoord<short>> a;
    a.add(TevCoord<short>(1, 2));
    // Taken before the moves, as the same address afterwards proves that the elements were not
    // copied.
    const TevCoord<short>* storage = a.data();
    TevXArray<TevCoord<short>> b = std::move(a);
    EXPECT_EQ(b.data(), storage);
    TevXArray<TevCoord<short>> c;
    c = std::move(b);
    EXPECT_EQ(c.data(), storage);
    EXPECT_EQ(c.length(), 1);
}

TEST(TevStitchTest, ResetClearsEverything) {
    TevStitch s;
    s.setPoint(TevCoord<short>(3, 4));
    s.setColor(5);
    s.setFlags(8);
    s.setSaurer(TevSaurer{1, 2, 3});
    s.reset();
    EXPECT_EQ(s, TevStitch());
    EXPECT_EQ(s.getPoint(), TevCoord<short>(0, 0));
}

TEST(AngleRadTest, StraightRightAngleAndReversal) {
    const TevCoord<short> o(0, 0);
    // The angle lies between the two arms at the middle point, so going straight on gives pi and
    // turning back gives 0. The sign is left open by fabs.
    EXPECT_NEAR(std::fabs(angleRad(TevCoord<short>(-10, 0), o, TevCoord<short>(10, 0))), M_PI, 1e-12);
    EXPECT_NEAR(std::fabs(angleRad(TevCoord<short>(-10, 0), o, TevCoord<short>(0, 10))), M_PI / 2,
                1e-12);
    EXPECT_NEAR(angleRad(TevCoord<short>(10, 0), o, TevCoord<short>(20, 0)), 0.0, 1e-12);
    // Exact differences: far-apart points do not wrap.
    EXPECT_NEAR(angleRad(TevCoord<short>(-30000, 0), TevCoord<short>(30000, 0),
                         TevCoord<short>(-30000, 0)),
                0.0, 1e-12);
}

struct SplitCase {
    const wchar_t* path;
    const wchar_t* dir;
    const wchar_t* name;
    const wchar_t* ext;
};

TEST(StringUtilsTest, SplitPath) {
    // Only a dot after the last slash starts the extension, so "my.designs" stays whole, and of
    // several dots the last one counts. A leading dot leaves the name empty, and a trailing space
    // stays in the extension.
    const SplitCase cases[] = {
        {L"/d/my.designs/rose.pat", L"/d/my.designs/", L"rose", L".pat"},
        {L"/d/my.designs/rose", L"/d/my.designs/", L"rose", L""},
        {L"rose.tar.T15", L"", L"rose.tar", L".T15"},
        {L"/d/.hidden", L"/d/", L"", L".hidden"},
        {L"a.pat ", L"", L"a", L".pat "},
    };
    for (const SplitCase& c : cases) {
        wchar_t drive[3], dir[256], name[256], ext[256];
        StringUtils::splitPath(c.path, drive, 3, dir, 256, name, 256, ext, 256);
        EXPECT_EQ(std::wstring(dir), c.dir);
        EXPECT_EQ(std::wstring(name), c.name);
        EXPECT_EQ(std::wstring(ext), c.ext);
        char nPath[260], nDrive[3], nDir[256], nName[256], nExt[256];
        StringUtils::copyString(nPath, c.path, 260);
        StringUtils::splitPath(nPath, nDrive, 3, nDir, 256, nName, 256, nExt, 256);
        // The narrow extension is widened character by character, which is enough for the plain
        // ASCII of these cases.
        EXPECT_EQ(std::wstring(nExt, nExt + std::char_traits<char>::length(nExt)), c.ext);
    }
}

TEST(StringUtilsTest, OverlongInputIsCutAndTerminated) {
    // The path has 1 + 300 + 4 = 305 characters; a buffer of 260 keeps 259 of them and the
    // terminator.
    const std::wstring longPath = L"/" + std::wstring(300, L'x') + L".pat";
    wchar_t buf[260];
    StringUtils::copyString(buf, longPath.c_str(), 260);
    EXPECT_EQ(std::wstring(buf).size(), 259u);
    char narrow[8];
    // A character without a narrow form becomes one '?', so the 8 bytes hold seven characters and
    // the terminator.
    StringUtils::copyString(narrow, L"ab\u00e9cdefghij", 8);
    EXPECT_EQ(std::string(narrow), "ab?cdef");
    // Each part is cut on its own: four places hold three characters and the terminator, so
    // "/abcdef/" becomes "/ab".
    wchar_t drive[3], dir[4], name[4], ext[4];
    StringUtils::splitPath(L"/abcdef/ghijkl.mnopq", drive, 3, dir, 4, name, 4, ext, 4);
    EXPECT_EQ(std::wstring(dir), L"/ab");
    EXPECT_EQ(std::wstring(name), L"ghi");
    EXPECT_EQ(std::wstring(ext), L".mn");
}

} // namespace
