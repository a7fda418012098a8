#include "tools/schiffli/formats/stitch_json.h"

#include "tools/schiffli/formats/json_cursor.h"
#include "tools/schiffli/formats/quick_digits.h"
#include "tools/schiffli/formats/stitch_fields.h"
#include "tools/schiffli/printable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr std::string_view kStitchesKey = "stitches";

// Every key with a one-digit value, no white space, and the comma after it.
constexpr std::size_t shortestStitch() {
    std::size_t n = 2 + kStitchFieldCount;
    for (const StitchField& field : kStitchFields)
        n += field.name.size() + 4;
    return n;
}

// Room for any stitch the quick way reads: every key, seven values of a sign
// and five digits, and the byte after each.
constexpr std::ptrdiff_t kQuickRoom = 128;

// What the writer puts before value K: "{" or ",", the key, the colon.
template <std::size_t K> struct MemberLead {
    static constexpr std::size_t kSize = kStitchFields[K].name.size() + 4;
    static constexpr std::array<char, kSize> kText = [] {
        std::array<char, kSize> text{};
        text[0] = K == 0 ? '{' : ',';
        text[1] = text[kSize - 2] = '"';
        text[kSize - 1] = ':';
        for (std::size_t i = 0; i < kStitchFields[K].name.size(); ++i)
            text[2 + i] = kStitchFields[K].name[i];
        return text;
    }();
};

// Member K as the writer puts it down: no white space, an integer of at most
// five digits without a leading zero.
template <std::size_t K> bool quickMember(const char*& p, StitchValues& values) {
    constexpr StitchField field = kStitchFields[K];
    using Lead = MemberLead<K>;
    if (std::memcmp(p, Lead::kText.data(), Lead::kSize) != 0)
        return false;
    p += Lead::kSize;
    const char* digits = nullptr;
    const int value = QuickDigits(p, digits);
    if (value == kNoQuickDigits || (*digits == '0' && p - digits > 1))
        return false;
    values[K] = value;
    return value >= field.min && value <= field.max;
}

template <std::size_t... K>
bool quickMembers(const char*& p, StitchValues& values, std::index_sequence<K...>) {
    return (quickMember<K>(p, values) && ...);
}

// A stitch in the writer's own form, which is most of any list: its end, or
// null for anything else, which the general way then reads. At least
// kQuickRoom bytes stand from p.
const char* quickStitch(const char* p, StitchValues& values) {
    if (!quickMembers(p, values, std::make_index_sequence<kStitchFieldCount>()) || *p != '}' ||
        !IsStitchType(values[0]))
        return nullptr;
    return p + 1;
}

class JsonStitchReader {
public:
    JsonStitchReader(TextSource& text, Design& design) : m_in(text), m_design(design) {}

    bool Run(std::string& error, std::uint64_t& offset) {
        // A byte order mark may lead UTF-8 text; it is no part of the JSON.
        if (m_in.Room(3) && std::string_view(m_in.At(), 3) == "\xEF\xBB\xBF")
            m_in.MoveTo(m_in.At() + 3);
        bool read = readOuter();
        if (read && m_in.Peek() != -1)
            read = m_in.Fail("expected the end of the text");
        if (read && !m_sawStitches)
            read = fail("expected an object with a \"stitches\" array");
        if (read)
            return true;
        error = m_cause.empty() ? m_in.Error() : m_cause;
        offset = m_cause.empty() ? m_in.ErrorOffset() : m_causeOffset;
        m_design.reset();
        return false;
    }

private:
    // A fault of the content, found at offset (where the cursor stands,
    // unless told).
    bool fail(const std::string& cause, std::uint64_t offset = UINT64_MAX) {
        if (m_cause.empty()) {
            m_cause = cause;
            m_causeOffset = offset == UINT64_MAX ? m_in.Offset() : offset;
        }
        return false;
    }

    // A value of the wrong kind: a container is refused on sight, any other
    // value once it is seen to be well-formed, as it is met.
    bool refuse(const std::string& message) {
        const int c = m_in.Peek();
        const std::uint64_t at = m_in.Offset();
        const char* kind = c == '{' ? "an object" : c == '[' ? "an array" : nullptr;
        if (!kind && !m_in.Scalar(kind))
            return false;
        return fail(message + kind, at);
    }

    std::string label() const { return "stitches[" + std::to_string(m_design.length()) + "]"; }

    bool key(std::string& name) {
        std::string_view raw;
        bool escaped = false;
        m_in.Peek();
        m_keyAt = m_in.Offset();
        if (!m_in.Key(raw, escaped))
            return false;
        name = escaped ? JsonCursor::Unescape(raw) : std::string(raw);
        return true;
    }

    // Members until the closer; each is read by member(name).
    template <typename F> bool members(F member) {
        if (m_in.Peek() == '}') {
            m_in.MoveTo(m_in.At() + 1);
            return true;
        }
        for (char found = ','; found == ',';) {
            std::string name;
            if (!key(name) || !member(name) || !m_in.ExpectEither(',', '}', found))
                return false;
        }
        return true;
    }

    bool readOuter() {
        if (m_in.Peek() != '{')
            return refuse("expected an object with a \"stitches\" array, found ");
        m_in.MoveTo(m_in.At() + 1);
        return members([this](const std::string& name) {
            if (name != kStitchesKey)
                return m_in.SkipValue();
            if (m_sawStitches)
                return fail("\"stitches\" appears twice", m_keyAt);
            m_sawStitches = true;
            return readStitches();
        });
    }

    bool readStitches() {
        if (m_in.Peek() != '[')
            return refuse("\"stitches\" must be an array, found ");
        m_in.MoveTo(m_in.At() + 1);
        if (m_in.Peek() == ']') {
            m_in.MoveTo(m_in.At() + 1);
            return true;
        }
        for (char found = ','; found == ',';) {
            quickStitches();
            if (!readStitch() || !m_in.ExpectEither(',', ']', found))
                return false;
        }
        return true;
    }

    // Room for as many stitches as the rest of the text can hold, taken at
    // the first stitch, once it shows that the text is a list: a text that
    // is none fails first.
    void reserveRest() {
        m_reserved = true;
        const std::size_t rest = m_in.Size() - m_in.Offset();
        const std::size_t room = std::size_t(m_design.length()) + (rest + 1) / shortestStitch();
        m_design.reserve(int(std::min<std::size_t>(room, INT_MAX)));
    }

    // Reads the stitches from the cursor on that are in the writer's own
    // form, each but the last followed by the writer's ",\n  ", as long as
    // there is room for the quick way. The cursor is left on the first
    // stitch it does not read.
    void quickStitches() {
        static constexpr std::string_view kBetween = ",\n  ";
        const char* at = m_in.At();
        const long long most = INT_MAX - m_design.length();
        StitchValues values;
        if (!m_reserved && m_in.End() - at >= kQuickRoom && quickStitch(at, values))
            reserveRest();
        for (long long n = 0; n < most && m_in.End() - at >= kQuickRoom; ++n) {
            const char* next = quickStitch(at, values);
            if (!next || std::string_view(next, kBetween.size()) != kBetween)
                break;
            AddStitch(m_design, values);
            at = next + kBetween.size();
        }
        m_in.MoveTo(at);
    }

    bool readStitch() {
        if (m_in.Peek() != '{')
            return refuse(label() + ": expected an object, found ");
        if (m_design.length() == INT_MAX)
            return fail("more stitches than a design can hold");
        StitchValues values{};
        if (m_in.End() - m_in.At() >= kQuickRoom)
            if (const char* next = quickStitch(m_in.At(), values)) {
                if (!m_reserved)
                    reserveRest();
                m_in.MoveTo(next);
                AddStitch(m_design, values);
                return true;
            }
        const std::uint64_t start = m_in.Offset();
        m_in.MoveTo(m_in.At() + 1);
        unsigned seen = 0;
        const bool read =
            members([&](const std::string& name) { return readMember(name, values, seen); });
        if (!read)
            return false;
        for (std::size_t k = 0; k < kStitchFields.size(); ++k)
            if (!(seen & (1u << k)))
                return fail(label() + ": missing " + Quoted(kStitchFields[k].name), start);
        if (!m_reserved)
            reserveRest();
        AddStitch(m_design, values);
        return true;
    }

    bool readMember(const std::string& name, StitchValues& values, unsigned& seen) {
        const auto field = std::find_if(kStitchFields.begin(), kStitchFields.end(),
                                        [&name](const StitchField& f) { return f.name == name; });
        if (field == kStitchFields.end())
            return fail(label() + ": unknown key " + Quoted(name), m_keyAt);
        const int k = int(field - kStitchFields.begin());
        if (seen & (1u << k))
            return fail(label() + ": " + Quoted(name) + " appears twice", m_keyAt);
        const std::string prefix = label() + ": " + Quoted(name);
        const int c = m_in.Peek();
        const std::uint64_t at = m_in.Offset();
        if (c != '-' && (c < '0' || c > '9'))
            return refuse(prefix + " must be an integer, found ");
        std::string_view text;
        bool integer = false;
        if (!m_in.Number(text, integer))
            return false;
        if (!integer)
            return fail(prefix + " must be an integer, found a fraction", at);
        long long value = 0;
        const bool fits =
            std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
        const std::string fault = StitchValueFault(k, text, fits, value);
        if (!fault.empty())
            return fail(prefix + " " + fault, at);
        values[std::size_t(k)] = int(value);
        seen |= 1u << k;
        return true;
    }

    JsonCursor m_in;
    Design& m_design;
    std::string m_cause;
    std::uint64_t m_causeOffset = 0;
    std::uint64_t m_keyAt = 0; // where the key last read starts
    bool m_sawStitches = false;
    bool m_reserved = false;
};

} // namespace

bool ReadStitchJson(TextSource& text, Design& design, Failure& failure, std::uint64_t& offset) {
    design.reset();
    std::string cause;
    if (JsonStitchReader(text, design).Run(cause, offset))
        return true;
    failure = Failure::Of(FailureKind::Damaged, std::move(cause));
    return false;
}

bool ReadStitchJson(std::string_view bytes, Design& design, std::string& error,
                    std::uint64_t& offset) {
    TextSource text(bytes);
    Failure failure;
    if (ReadStitchJson(text, design, failure, offset))
        return true;
    error = failure.text;
    return false;
}

bool ReadStitchJson(std::string_view bytes, Design& design, std::string& error) {
    std::uint64_t offset = 0;
    return ReadStitchJson(bytes, design, error, offset);
}
