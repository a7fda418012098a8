#include "tools/schiffli/formats/stitch_csv.h"

#include "schiffli/host/large_block.h"
#include "tools/schiffli/formats/stitch_csv_header.h"
#include "tools/schiffli/formats/stitch_text.h"
#include "tools/schiffli/platform_files.h"
#include "tools/schiffli/threads.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <ostream>
#include <system_error>
#include <thread>

namespace {

// Stitches made between two hand-overs to the file's writer and its reader.
constexpr int kBatch = 1 << 13;

// A list's bytes, made on a thread of their own into one buffer of their
// length, while the commit writes them and the read-back reads them, each
// as far as they are made: the three take about as long each, so the list
// costs about what the slowest of them does.
class MadeText {
public:
    MadeText(const Design& design, const StitchLayout& layout)
        : m_design(design), m_layout(layout),
          m_size(CsvHeaderLine().size() + 1 + StitchTextSize(design, 0, design.length(), layout)),
          m_bytes(LargeBlockAllocator<char>().allocate(m_size + kStitchTextSlack)) {}
    MadeText(const MadeText&) = delete;
    MadeText& operator=(const MadeText&) = delete;
    ~MadeText() {
        if (m_maker.joinable())
            m_maker.join();
        LargeBlockAllocator<char>().deallocate(m_bytes, m_size + kStitchTextSlack);
    }

    void Start() {
        try {
            if (kThreadsRun) {
                m_maker = std::thread([this] { make(); });
                return;
            }
        } catch (const std::system_error&) {
        }
        make();
    }

    const char* Data() const { return m_bytes; }
    std::size_t Size() const { return m_size; }

    // How many bytes are made once more than from are; from is below Size().
    std::size_t MadeBeyond(std::size_t from) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_more.wait(lock, [&] { return m_made > from; });
        return m_made;
    }

private:
    void make() {
        const std::string& header = CsvHeaderLine();
        std::memcpy(m_bytes, header.data(), header.size());
        char* at = m_bytes + header.size();
        *at++ = '\n';
        const int n = m_design.length();
        int from = 0;
        do {
            const int to = std::min(n, from + kBatch);
            at = WriteStitchText(at, m_design, from, to, m_layout);
            from = to;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_made = std::size_t(at - m_bytes);
            }
            m_more.notify_all();
        } while (from < n);
    }

    const Design& m_design;
    const StitchLayout& m_layout;
    const std::size_t m_size;
    char* const m_bytes;
    std::mutex m_mutex;
    std::condition_variable m_more;
    std::size_t m_made = 0;
    std::thread m_maker;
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

} // namespace

std::optional<BuiltFile> BuildCsvFile(const std::filesystem::path& path, const DesignOptions&,
                                      const Design& design, Failure&) {
    const auto made = std::make_shared<MadeText>(design, CsvLineLayout());
    made->Start();
    return BuiltFile{[made](Design& back, Failure& cause) {
                         MadeTextSource text(*made);
                         std::uint64_t offset = 0;
                         return ReadStitchCsv(text, back, cause, offset);
                     },
                     [made, path](Failure& cause) {
                         return WriteFileAtomically(
                             path,
                             [&made](std::ostream& out, Failure&) {
                                 for (std::size_t at = 0; at < made->Size();) {
                                     const std::size_t to = made->MadeBeyond(at);
                                     out.write(made->Data() + at, std::streamsize(to - at));
                                     at = to;
                                 }
                                 return true;
                             },
                             cause);
                     },
                     {}};
}
