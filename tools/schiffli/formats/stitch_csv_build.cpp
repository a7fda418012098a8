#include "tools/schiffli/formats/stitch_csv.h"

#include "schiffli/host/large_block.h"
#include "tools/schiffli/formats/stitch_csv_header.h"
#include "tools/schiffli/formats/stitch_text.h"
#include "tools/schiffli/platform_files.h"
#include "tools/schiffli/threads.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <ostream>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Stitches made between two hand-overs to the file's writer and its reader.
constexpr int kBatch = 1 << 13;
// The most bytes a stitch line takes: seven values of a sign and five digits
// and the byte after each.
constexpr std::size_t kLongestStitchLine = 7 * kStitchFieldCount;
// A list shorter than this is made in place: a thread would cost it more
// than it saves.
constexpr int kStitchesPerMaker = 1 << 17;
constexpr int kMostMakers = 4;

// A list's bytes, made into one buffer of their length, in parts side by
// side on threads of their own (each part sized first, so that the buffer
// can be laid out), while the commit writes them and the read-back reads
// them, each as far as they are made from the start: the list then costs
// about what the slower of those two does.
class MadeText {
public:
    MadeText(const Design& design, const StitchLayout& layout)
        : m_design(design), m_layout(layout) {
        const int n = design.length();
        const int makers = std::clamp(n / kStitchesPerMaker, 1, kMostMakers);
        for (int k = 0; k < makers; ++k) {
            Part part;
            part.from = int(std::int64_t(n) * k / makers);
            part.to = int(std::int64_t(n) * (k + 1) / makers);
            m_parts.push_back(part);
        }
        m_makers.reserve(m_parts.size());
    }
    MadeText(const MadeText&) = delete;
    MadeText& operator=(const MadeText&) = delete;
    // Makers still waiting for a buffer that never came are let go.
    ~MadeText() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_abandoned = !m_laidOut;
        }
        m_more.notify_all();
        for (std::thread& maker : m_makers)
            maker.join();
        if (m_bytes)
            LargeBlockAllocator<char>().deallocate(m_bytes, m_size + kStitchTextSlack);
    }

    // Returns once the buffer is laid out; throws when memory cannot hold it.
    void Start() {
        const bool threaded = kThreadsRun && m_design.length() >= kStitchesPerMaker;
        std::vector<Part*> inPlace;
        for (Part& part : m_parts) {
            try {
                if (threaded) {
                    m_makers.emplace_back([this, &part] { makeOnThread(part); });
                    continue;
                }
            } catch (const std::system_error&) {
            }
            inPlace.push_back(&part);
        }
        for (Part* part : inPlace)
            size(*part);
        layOut();
        for (Part* part : inPlace)
            make(*part);
    }

    const char* Data() const { return m_bytes; }
    std::size_t Size() const { return m_size; }

    // How many bytes from the start are made once more than from are; from
    // is below Size().
    std::size_t MadeBeyond(std::size_t from) {
        std::unique_lock<std::mutex> lock(m_mutex);
        std::size_t made = 0;
        m_more.wait(lock, [&] { return (made = madeFromStart()) > from; });
        return made;
    }

private:
    struct Part {
        int from = 0, to = 0;
        std::size_t begin = 0, end = 0, made = 0; // end: its size until laid out
    };

    std::size_t madeFromStart() const {
        for (const Part& part : m_parts)
            if (part.made < part.end)
                return part.made;
        return m_size;
    }

    void makeOnThread(Part& part) {
        size(part);
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_more.wait(lock, [&] { return m_laidOut || m_abandoned; });
            if (m_abandoned)
                return;
        }
        make(part);
    }

    void size(Part& part) {
        const std::size_t bytes = StitchTextSize(m_design, part.from, part.to, m_layout);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            part.end = bytes;
            ++m_sized;
        }
        m_more.notify_all();
    }

    // Each part's place behind the header, once all are sized.
    void layOut() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_more.wait(lock, [&] { return m_sized == m_parts.size(); });
        std::size_t at = CsvHeaderLine().size() + 1;
        for (Part& part : m_parts) {
            part.begin = part.made = at;
            part.end = at += part.end;
        }
        m_bytes = LargeBlockAllocator<char>().allocate(at + kStitchTextSlack);
        m_size = at;
        const std::string& header = CsvHeaderLine();
        std::memcpy(m_bytes, header.data(), header.size());
        m_bytes[header.size()] = '\n';
        m_laidOut = true;
        lock.unlock();
        m_more.notify_all();
    }

    void make(Part& part) {
        char* at = m_bytes + part.begin;
        char* const end = m_bytes + part.end;
        const bool last = &part == &m_parts.back();
        for (int from = part.from; from < part.to;) {
            const int to = std::min(part.to, from + kBatch);
            if (last || std::size_t(end - at) >=
                            std::size_t(to - from) * kLongestStitchLine + kStitchTextSlack)
                at = WriteStitchText(at, m_design, from, to, m_layout);
            else
                for (int i = from; i < to; ++i)
                    at = makeNearEnd(at, end, i);
            from = to;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                part.made = std::size_t(at - m_bytes);
            }
            m_more.notify_all();
        }
    }

    // Stitch i at at, whose room is cut at end by the next part: a stitch is
    // written with slack behind it, which must not touch that part's bytes.
    char* makeNearEnd(char* at, const char* end, int i) const {
        if (std::size_t(end - at) >= kStitchTextSlack)
            return WriteStitchText(at, m_design, i, i + 1, m_layout);
        char one[kStitchTextSlack];
        const std::size_t size =
            std::size_t(WriteStitchText(one, m_design, i, i + 1, m_layout) - one);
        std::memcpy(at, one, size);
        return at + size;
    }

    const Design& m_design;
    const StitchLayout& m_layout;
    std::vector<Part> m_parts;
    std::size_t m_size = 0;
    char* m_bytes = nullptr;
    std::mutex m_mutex;
    std::size_t m_sized = 0;
    bool m_laidOut = false;
    bool m_abandoned = false;
    std::condition_variable m_more;
    std::vector<std::thread> m_makers;
};

// The made bytes as a text that comes in as they are made.
class MadeTextSource : public TextSource {
public:
    explicit MadeTextSource(MadeText& text) : m_text(text) { Place(text.Data(), text.Size()); }

protected:
    bool ReadOn() override {
        const std::size_t at = std::size_t(End() - Begin());
        Extend(m_text.MadeBeyond(at) - at);
        return true;
    }

private:
    MadeText& m_text;
};

// A built list: its bytes, and the read-back's place in them, kept from run
// to run.
struct CsvBuild {
    CsvBuild(const Design& design, const StitchLayout& layout) : made(design, layout) {}

    MadeText made;
    std::unique_ptr<MadeTextSource> readBack;
    std::unique_ptr<CsvRuns> runs;
};

// Stitches in each run of the read-back: it compares in memory that stays in
// cache instead of holding a second design.
constexpr int kRun = 1 << 16;

} // namespace

std::optional<BuiltFile> BuildCsvFile(const std::filesystem::path& path, const DesignOptions&,
                                      const Design& design, Failure&) {
    const auto built = std::make_shared<CsvBuild>(design, CsvLineLayout());
    built->made.Start();
    return BuiltFile{[built](Design& back, Failure& cause) {
                         MadeTextSource text(built->made);
                         std::uint64_t offset = 0;
                         return ReadStitchCsv(text, back, cause, offset);
                     },
                     [built, path](Failure& cause) {
                         MadeText& made = built->made;
                         return WriteFileAtomically(
                             path,
                             [&made](std::ostream& out, Failure&) {
                                 for (std::size_t at = 0; at < made.Size();) {
                                     const std::size_t to = made.MadeBeyond(at);
                                     out.write(made.Data() + at, std::streamsize(to - at));
                                     at = to;
                                 }
                                 return true;
                             },
                             cause);
                     },
                     [built](Design& run, Failure& cause) {
                         if (!built->runs) {
                             built->readBack = std::make_unique<MadeTextSource>(built->made);
                             built->runs = std::make_unique<CsvRuns>(*built->readBack);
                         }
                         return built->runs->Next(run, kRun, cause);
                     }};
}
