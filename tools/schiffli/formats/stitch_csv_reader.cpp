#include "tools/schiffli/formats/stitch_csv.h"

#include "tools/schiffli/formats/quick_digits.h"
#include "tools/schiffli/formats/stitch_csv_header.h"
#include "tools/schiffli/formats/stitch_fields.h"
#include "tools/schiffli/printable.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <utility>

namespace {

// Seven one-digit values, six commas and the line end.
constexpr std::size_t kShortestStitchLine = 2 * kStitchFieldCount;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

const char* skipBlanks(const char* p, const char* limit) {
    while (p < limit && isBlank(*p))
        ++p;
    return p;
}

// Room for any line the quick way reads: seven values of a sign and five
// digits, with the byte after each.
constexpr std::ptrdiff_t kQuickRoom = 64;

// Value K as the writer puts it down: no blanks, at most five digits, the
// comma after it or, for the last, \n.
template <std::size_t K> bool quickValue(const char*& p, StitchValues& values) {
    constexpr StitchField field = kStitchFields[K];
    const char* digits = nullptr;
    const int value = QuickDigits(p, digits);
    if (value == kNoQuickDigits || *p++ != (K + 1 < kStitchFieldCount ? ',' : '\n'))
        return false;
    values[K] = value;
    return value >= field.min && value <= field.max;
}

template <std::size_t... K>
bool quickValues(const char*& p, StitchValues& values, std::index_sequence<K...>) {
    return (quickValue<K>(p, values) && ...);
}

// A stitch line in the writer's own form, which is most of any list: the
// start of the next line, or null for anything else, which the general way
// then reads. At least kQuickRoom bytes stand from the line.
const char* quickLine(const char* p, StitchValues& values) {
    if (!quickValues(p, values, std::make_index_sequence<kStitchFieldCount>()) ||
        !IsStitchType(values[0]))
        return nullptr;
    return p;
}

enum class Fault { none, tooLong, notInteger, badValue, tooFew, tooMany };

// Where a stitch line went wrong: the field and where its text starts.
struct LineFault {
    Fault fault = Fault::none;
    int field = 0;
    const char* text = nullptr;
};

} // namespace

// Reads on from where it stopped, into a design of its caller's, until the
// design holds the most stitches asked for or the text ends.
class CsvReader {
public:
    explicit CsvReader(TextSource& text)
        : m_text(text), m_begin(text.Begin()), m_at(text.Begin()), m_end(text.End()) {}

    // Where the line that failed starts.
    std::uint64_t FaultOffset() const { return std::uint64_t(m_at - m_begin); }

    bool Run(Design& design, long long most, std::string& error) {
        m_design = &design;
        m_most = most;
        bool& header = m_header;
        while (design.length() < most && (m_at < m_end || more())) {
            if (header && quickLines())
                continue;
            ++m_line;
            // The longest line and the byte after its end at hand, so that
            // the end of what is at hand is never taken for the end of the
            // text.
            while (std::size_t(m_end - m_at) <= kMaxCsvLineBytes + 2 && more()) {
            }
            m_limit = m_at + std::min<std::size_t>(std::size_t(m_end - m_at), kMaxCsvLineBytes + 2);
            const char* first = skipBlanks(m_at, m_limit);
            const bool passOver = atLineEnd(first) || (first < m_limit && *first == '#');
            if (header && !passOver) {
                if (!readStitch(error))
                    return false;
                continue;
            }
            const char* stop = contentEnd();
            if (!stop)
                return fail(error, tooLong());
            if (!passOver) {
                if (!IsCsvHeader(std::string_view(m_at, std::size_t(stop - m_at))))
                    return fail(error, expectedHeader());
                header = true;
            }
            m_at = nextLine(stop);
        }
        if (!header) {
            ++m_line;
            return fail(error, expectedHeader());
        }
        return true;
    }

    // Whether the list is read to its end: a text without a header never is.
    bool Done() const { return m_header && m_at == m_end && m_text.Whole(); }

private:
    static std::string expectedHeader() {
        return "expected the header \"" + CsvHeaderLine() + "\"";
    }
    static std::string tooLong() {
        return "longer than " + std::to_string(kMaxCsvLineBytes) + " bytes";
    }

    bool more() {
        if (!m_text.More())
            return false;
        m_end = m_text.End();
        return true;
    }

    // Room for as many stitches as the rest of the text can hold, taken at
    // the first stitch, once it shows that the text is a list: a text that
    // is none fails first.
    void reserveRest() {
        m_reserved = true;
        const std::size_t rest = m_text.Size() - std::size_t(m_at - m_begin);
        const std::size_t room = std::size_t(m_design->length()) + (rest + 1) / kShortestStitchLine;
        m_design->reserve(
            int(std::min<std::size_t>({room, std::size_t(INT_MAX), std::size_t(m_most)})));
    }

    bool fail(std::string& error, const std::string& cause) {
        m_design->reset();
        error = "line " + std::to_string(m_line) + ": " + cause;
        return false;
    }

    // Whether p stands at the end of the line: its \n, its \r\n, or the end
    // of the file.
    bool atLineEnd(const char* p) const {
        if (p == m_end)
            return true;
        if (p == m_limit)
            return false;
        return *p == '\n' || (*p == '\r' && (p + 1 == m_end || (p + 1 < m_limit && p[1] == '\n')));
    }

    // The end of the current line's content; null when that lies beyond the
    // longest line.
    const char* contentEnd() const {
        const auto* nl =
            static_cast<const char*>(std::memchr(m_at, '\n', std::size_t(m_limit - m_at)));
        const char* stop = nl ? nl : m_limit == m_end ? m_end : nullptr;
        if (stop && stop > m_at && stop[-1] == '\r')
            --stop;
        return stop && std::size_t(stop - m_at) <= kMaxCsvLineBytes ? stop : nullptr;
    }

    const char* nextLine(const char* stop) const {
        if (stop < m_end && *stop == '\r')
            ++stop;
        return stop < m_end ? stop + 1 : m_end;
    }

    // Reads the lines from m_at on that are in the writer's own form, as
    // long as there is room for the quick way; whether it read any.
    bool quickLines() {
        const char* at = m_at;
        long long lines = 0;
        const long long most = std::min<long long>(INT_MAX, m_most) - m_design->length();
        StitchValues values;
        if (!m_reserved && m_end - at >= kQuickRoom && quickLine(at, values))
            reserveRest();
        while (lines < most && m_end - at >= kQuickRoom) {
            const char* next = quickLine(at, values);
            if (!next)
                break;
            AddStitch(*m_design, values);
            at = next;
            ++lines;
        }
        m_at = at;
        m_line += lines;
        return lines > 0;
    }

    bool readStitch(std::string& error) {
        if (m_design->length() == INT_MAX)
            return fail(error, "more stitches than a design can hold");
        StitchValues values;
        const char* stop = nullptr;
        const LineFault fault = parseStitch(values, stop);
        if (fault.fault != Fault::none)
            return fail(error, explain(fault));
        if (!m_reserved)
            reserveRest();
        AddStitch(*m_design, values);
        m_at = nextLine(stop);
        return true;
    }

    // Reads the seven values of the line at m_at; stop is where its content
    // ends.
    LineFault parseStitch(StitchValues& values, const char*& stop) const {
        const char* p = m_at;
        for (int k = 0; k < kStitchFieldCount; ++k) {
            p = skipBlanks(p, m_limit);
            const char* text = p;
            int value = 0;
            const auto [digits, ec] = std::from_chars(p, m_limit, value);
            p = skipBlanks(digits, m_limit);
            const bool last = k + 1 == kStitchFieldCount;
            const bool end = atLineEnd(p);
            if (ec == std::errc::invalid_argument || (!end && (p == m_limit || *p != ',')))
                return {Fault::notInteger, k, text};
            const StitchField& field = kStitchFields[std::size_t(k)];
            const bool valid = ec == std::errc() && value >= field.min && value <= field.max &&
                               (k != 0 || IsStitchType(value));
            if (!valid)
                return {Fault::badValue, k, text};
            if (end != last)
                return {end ? Fault::tooFew : Fault::tooMany, k, text};
            values[std::size_t(k)] = value;
            if (!last)
                ++p;
        }
        stop = p;
        if (std::size_t(stop - m_at) > kMaxCsvLineBytes)
            return {Fault::tooLong, 0, nullptr};
        return {};
    }

    // The field's text from where it starts to the next comma or the end of
    // the line, without the blanks after it.
    std::string_view fieldText(const char* text, const char* stop) const {
        const char* comma = std::find(text, stop, ',');
        while (comma > text && isBlank(comma[-1]))
            --comma;
        return std::string_view(text, std::size_t(comma - text));
    }

    std::string explain(const LineFault& fault) const {
        const char* stop = contentEnd();
        if (!stop || fault.fault == Fault::tooLong)
            return tooLong();
        const std::string_view name = kStitchFields[std::size_t(fault.field)].name;
        const std::string_view text = fieldText(fault.text, stop);
        switch (fault.fault) {
        case Fault::notInteger:
            return std::string(name) + " is not an integer: " + Quoted(text);
        case Fault::badValue: {
            int value = 0;
            const bool fits =
                std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
            return std::string(name) + " " + StitchValueFault(fault.field, text, fits, value);
        }
        default: {
            const long long found =
                fault.fault == Fault::tooFew ? fault.field + 1 : std::count(m_at, stop, ',') + 1;
            return "expected " + std::to_string(kStitchFieldCount) + " values, found " +
                   std::to_string(found);
        }
        }
    }

    TextSource& m_text;
    const char* const m_begin;
    const char* m_at;
    const char* m_end; // of what is at hand
    const char* m_limit = nullptr;
    Design* m_design = nullptr;
    long long m_most = LLONG_MAX;
    long long m_line = 0;
    bool m_header = false;
    bool m_reserved = false;
};

bool ReadStitchCsv(TextSource& text, Design& design, Failure& failure, std::uint64_t& offset) {
    design.reset();
    CsvReader reader(text);
    std::string cause;
    if (reader.Run(design, LLONG_MAX, cause))
        return true;
    failure = Failure::Of(FailureKind::Damaged, std::move(cause));
    offset = reader.FaultOffset();
    return false;
}

bool ReadStitchCsv(std::string_view bytes, Design& design, std::string& error,
                   std::uint64_t& offset) {
    TextSource text(bytes);
    Failure failure;
    if (ReadStitchCsv(text, design, failure, offset))
        return true;
    error = failure.text;
    return false;
}

bool ReadStitchCsv(std::string_view bytes, Design& design, std::string& error) {
    std::uint64_t offset = 0;
    return ReadStitchCsv(bytes, design, error, offset);
}

CsvRuns::CsvRuns(TextSource& text) : m_reader(new CsvReader(text)) {}

CsvRuns::~CsvRuns() = default;

bool CsvRuns::Next(Design& run, int most, Failure& failure) {
    run.clear();
    if (m_reader->Done())
        return true;
    std::string cause;
    if (m_reader->Run(run, most, cause))
        return true;
    failure = Failure::Of(FailureKind::Damaged, std::move(cause));
    return false;
}
