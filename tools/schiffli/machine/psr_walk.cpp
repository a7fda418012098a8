#include "tools/schiffli/machine/psr_walk.h"

#include "schiffli/needles/packed_size.h"
#include "schiffli/needles/psr_layout.h"
#include "tools/schiffli/examine/record_dump.h"

namespace {

class Walk {
public:
    Walk(const std::string& bytes, PsrVisitor& visitor)
        : m_data(reinterpret_cast<const unsigned char*>(bytes.data())), m_size(bytes.size()),
          m_visitor(visitor) {}

    bool Header();
    bool Patterns();
    bool Records();
    void Trailing() {
        if (m_at < m_size)
            m_visitor.Trailing(m_at, m_size - m_at);
    }

private:
    std::uint64_t left() const { return m_size - m_at; }
    bool refuse(std::uint64_t at, const std::string& cause) {
        m_visitor.Refusal(at, cause);
        return false;
    }
    bool count(bool patterns, std::int32_t& count);
    bool pattern(std::int32_t index);

    const unsigned char* m_data;
    std::uint64_t m_size;
    PsrVisitor& m_visitor;
    std::uint64_t m_at = 0;
};

bool Walk::Header() {
    if (m_size < psr::kHeaderSize)
        return refuse(0, "too short for the " + ByteCountText(psr::kHeaderSize) + " header: " +
                             ByteCountText(m_size));
    const std::uint32_t signature = psr::GetWord(m_data + psr::kSignatureAt);
    const std::uint32_t version = psr::GetWord(m_data + psr::kVersionAt);
    std::uint64_t reserved = 0;
    for (std::size_t i = psr::kVersionAt + psr::kWordSize; i < psr::kHeaderSize && !reserved; ++i)
        if (m_data[i])
            reserved = i;
    m_visitor.Header(signature, version, reserved);
    if (signature != psr::kSignature)
        return refuse(psr::kSignatureAt, "the signature is " + std::to_string(signature) +
                                             ", not " + std::to_string(psr::kSignature));
    if (version != psr::kVersion)
        return refuse(psr::kVersionAt, "the version is " + std::to_string(version) + ", not " +
                                           std::to_string(psr::kVersion));
    m_at = psr::kHeaderSize;
    return true;
}

bool Walk::count(bool patterns, std::int32_t& count) {
    const char* what = patterns ? "pattern count" : "record count";
    if (left() < psr::kWordSize)
        return refuse(m_at, std::string("the file ends before the ") + what);
    count = static_cast<std::int32_t>(psr::GetWord(m_data + m_at));
    m_visitor.Count(m_at, patterns, count);
    m_at += psr::kWordSize;
    return true;
}

bool Walk::pattern(std::int32_t index) {
    const std::string name = "pattern " + std::to_string(index);
    if (left() < psr::kPatternHeadSize)
        return refuse(m_at, name + " is cut short: " + std::to_string(left()) + " of its " +
                                ByteCountText(psr::kPatternHeadSize) + " head");
    const unsigned char* head = m_data + m_at;
    const std::uint32_t needles = psr::GetWord(head + psr::kNeedlesAt);
    const std::uint32_t size = psr::GetWord(head + psr::kSizeAt);
    const std::uint64_t sizeAt = m_at + psr::kSizeAt;
    const std::uint64_t rest = left() - psr::kPatternHeadSize;
    if (size == 0)
        return refuse(sizeAt, name + " has the size 0, which the loader refuses");
    if (size < PackedSize(needles))
        return refuse(sizeAt, name + " has the size " + std::to_string(size) + ", too small for " +
                                  std::to_string(needles) + " needles (" +
                                  std::to_string(PackedSize(needles)) + ")");
    if (size > rest)
        return refuse(sizeAt, name + " has the size " + std::to_string(size) +
                                  ", more than the " + ByteCountText(rest) + " left");
    m_visitor.Pattern(m_at, index, psr::GetWord(head + psr::kRapportAt), needles, size,
                      head + psr::kPatternHeadSize);
    m_at += psr::kPatternHeadSize + size;
    return true;
}

bool Walk::Patterns() {
    std::int32_t patterns = 0;
    if (!count(true, patterns))
        return false;
    for (std::int32_t i = 0; i < patterns; ++i)
        if (!pattern(i))
            return false;
    return true;
}

bool Walk::Records() {
    std::int32_t records = 0;
    if (!count(false, records))
        return false;
    for (std::int32_t i = 0; i < records; ++i, m_at += psr::kRecordSize) {
        if (left() < psr::kRecordSize)
            return refuse(m_at, "record " + std::to_string(i) + " is cut short: " +
                                    std::to_string(left()) + " of " +
                                    ByteCountText(psr::kRecordSize));
        m_visitor.Record(m_at, i, m_data + m_at);
    }
    return true;
}

class FirstRefusal : public PsrVisitor {
public:
    void Refusal(std::uint64_t offset, const std::string& cause) override {
        refusal = Failure::Of(FailureKind::Damaged, cause, offset);
    }
    Failure refusal;
};

} // namespace

void WalkPsr(const std::string& bytes, PsrVisitor& visitor) {
    Walk walk(bytes, visitor);
    if (walk.Header() && walk.Patterns() && walk.Records())
        walk.Trailing();
}

Failure PsrRefusal(const std::string& bytes) {
    FirstRefusal first;
    WalkPsr(bytes, first);
    return first.refusal;
}

void PsrVisitor::Header(std::uint32_t, std::uint32_t, std::uint64_t) {}
void PsrVisitor::Count(std::uint64_t, bool, std::int32_t) {}
void PsrVisitor::Pattern(std::uint64_t, std::int32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                         const unsigned char*) {}
void PsrVisitor::Record(std::uint64_t, std::int32_t, const unsigned char*) {}
void PsrVisitor::Refusal(std::uint64_t, const std::string&) {}
void PsrVisitor::Trailing(std::uint64_t, std::uint64_t) {}
