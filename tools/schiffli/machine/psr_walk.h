#ifndef SCHIFFLI_TOOLS_PSR_WALK_H
#define SCHIFFLI_TOOLS_PSR_WALK_H

#include "schiffli/platform/failure.h"

#include <cstdint>
#include <string>

// The design data file walked part by part as the library's loader reads it,
// for dump, check and the reason of a failed load. Offsets are bytes from
// the start of the file.
class PsrVisitor {
public:
    virtual ~PsrVisitor() = default;
    // The first 256 bytes; reserved is the offset of the first reserved byte
    // that is not zero, 0 when they all are.
    virtual void Header(std::uint32_t signature, std::uint32_t version, std::uint64_t reserved);
    // The pattern count (patterns true) or the record count.
    virtual void Count(std::uint64_t offset, bool patterns, std::int32_t count);
    virtual void Pattern(std::uint64_t offset, std::int32_t index, std::uint32_t rapport,
                         std::uint32_t needles, std::uint32_t size, const unsigned char* bytes);
    virtual void Record(std::uint64_t offset, std::int32_t index, const unsigned char* entry);
    // Where and why the loader gives up; nothing follows.
    virtual void Refusal(std::uint64_t offset, const std::string& cause);
    // Bytes after the last record, which the loader never reads.
    virtual void Trailing(std::uint64_t offset, std::uint64_t count);
};

void WalkPsr(const std::string& bytes, PsrVisitor& visitor);

// The first refusal of the walk, damage at its offset; of kind None when the
// loader takes the whole file.
Failure PsrRefusal(const std::string& bytes);

#endif
