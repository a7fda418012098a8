#include "schiffli/platform/temp_name.h"

namespace {

constexpr int kRandomLetters = 8;

// splitmix64: every bit of the seed reaches every letter.
std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

std::string TempFileName(std::uint64_t seed, unsigned attempt) {
    static const char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uint64_t bits = mix(seed + 0x9E3779B97F4A7C15ull * (attempt + 1ull));
    std::string name = kTempNamePrefix;
    for (int i = 0; i < kRandomLetters; ++i, bits /= 36)
        name += kLetters[bits % 36];
    return name;
}
