#include "tools/schiffli/formats/damage_cause.h"

#include <gtest/gtest.h>

namespace {

TEST(DamageCause, TheOffsetOfACauseIsFoundAgainOnlyInTheFormItWasMadeIn) {
    EXPECT_EQ(AtByte(1000, "a digit has the code 111"), "at byte 1000: a digit has the code 111");
    EXPECT_EQ(ByteOfCause(AtByte(0, "x")), 0u);
    EXPECT_EQ(ByteOfCause(AtByte(UINT64_MAX, "x")), UINT64_MAX);
    for (const char* other : {"line 3: expected 7 values", "at byte : x", "at byte 12x: y",
                              "at byte 12", "at byte -1: x", "cannot write: at byte 3: x"})
        EXPECT_EQ(ByteOfCause(other), std::nullopt) << other;
}

} // namespace
