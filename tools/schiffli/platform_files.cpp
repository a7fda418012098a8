#include "tools/schiffli/platform_files.h"

#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/file.h"
#include "schiffli/platform/file_error.h"
#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/mem_file.h"
#include "schiffli/platform/paths.h"
#include "schiffli/platform/whole_file.h"
#include "tools/schiffli/printable.h"
#include "tools/schiffli/text_source.h"

#include <algorithm>
#include <cstdint>
#include <istream>
#include <memory>
#include <new>
#include <ostream>
#include <streambuf>

namespace fs = std::filesystem;

namespace {

std::string readCause(const std::error_code& cause) {
    if (cause == std::errc::no_such_file_or_directory)
        return "no such file";
    return DescribeFailure("cannot read the file", cause);
}

Failure readFailure(const std::error_code& cause) {
    Failure failure = Failure::Of(FailureKind::Unreadable, readCause(cause));
    failure.system = cause;
    return failure;
}

Failure writeFailure(const fs::path& target, const std::error_code& cause) {
    Failure failure = Failure::Of(FailureKind::Unwritable, WriteCause(target, cause));
    failure.system = cause;
    return failure;
}

// Hands what the stream gathers to the temporary file; the first failure is
// kept and nothing more is written after it.
class AtomicFileBuffer : public std::streambuf {
public:
    explicit AtomicFileBuffer(CAtomicFile& file) : m_file(file) {
        setp(m_bytes, m_bytes + sizeof m_bytes);
    }
    const std::error_code& Failure() const { return m_failure; }

protected:
    int_type overflow(int_type c) override {
        if (!drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain() {
        if (!m_failure && pptr() > pbase() && !m_file.Write(pbase(), std::size_t(pptr() - pbase())))
            m_failure = m_file.Error();
        setp(m_bytes, m_bytes + sizeof m_bytes);
        return !m_failure;
    }

    CAtomicFile& m_file;
    std::error_code m_failure;
    char m_bytes[1 << 16];
};

// A file read through a stream; the first failure is kept, and the stream
// then sees the end of the file.
class InputFileBuffer : public std::streambuf {
public:
    CFile file;
    std::error_code failure;

protected:
    int_type underflow() override {
        if (failure)
            return traits_type::eof();
        std::size_t got = 0;
        try {
            got = file.Read(m_bytes, sizeof m_bytes);
        } catch (const CFileException& e) {
            failure = e.Cause();
        }
        m_read += got;
        setg(m_bytes, m_bytes, m_bytes + got);
        return got ? traits_type::to_int_type(m_bytes[0]) : traits_type::eof();
    }

    // Readers that measure the stream seek to its end and back.
    pos_type seekoff(off_type offset, std::ios_base::seekdir from,
                     std::ios_base::openmode mode) override {
        off_type base = 0;
        try {
            if (from == std::ios_base::cur)
                base = off_type(m_read) - off_type(egptr() - gptr());
            else if (from == std::ios_base::end)
                base = off_type(file.GetLength());
        } catch (const CFileException& e) {
            failure = e.Cause();
            return pos_type(off_type(-1));
        }
        if (offset == 0 && from == std::ios_base::cur)
            return pos_type(base);
        return seekpos(pos_type(base + offset), mode);
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode) override {
        if (failure || off_type(position) < 0)
            return pos_type(off_type(-1));
        try {
            file.Seek(std::uint64_t(off_type(position)));
        } catch (const CFileException& e) {
            failure = e.Cause();
            return pos_type(off_type(-1));
        }
        m_read = std::uint64_t(off_type(position));
        setg(m_bytes, m_bytes, m_bytes);
        return position;
    }

private:
    std::uint64_t m_read = 0; // where the file stands after the last read
    char m_bytes[1 << 16];
};

// Large enough that a piece costs nothing beside the reading of it.
constexpr std::size_t kTextPiece = 4 << 20;

// A file read into one buffer of its length a piece at a time. When memory
// cannot hold that buffer, only the first piece is read, into one of its own,
// so that a text whose start is no stitch list still fails as its reader
// finds; only a reader that asks for more learns that memory ran short.
class FileText : public TextSource {
public:
    bool Open(const fs::path& path, Failure& failure);
    // Whether a read failed, the file held less than its length or memory
    // could not hold it; failure then tells why.
    bool Failed(Failure& failure) const;

protected:
    bool ReadOn() override;

private:
    CFile m_file;
    CMemFile m_bytes;
    std::unique_ptr<unsigned char[]> m_firstPiece;
    unsigned char* m_store = nullptr;
    std::size_t m_room = 0; // what the buffer holds
    std::error_code m_failure;
    std::string m_shortOfMemory; // said once a reader asks beyond the room
};

bool FileText::Open(const fs::path& path, Failure& failure) {
    if (!m_file.Open(LibraryPath(path).c_str(), CFile::modeRead)) {
        failure = readFailure(m_file.Error());
        return false;
    }
    const std::uint64_t length = m_file.GetLength();
    if (length > SIZE_MAX) {
        failure = readFailure(FileError::TooLarge);
        return false;
    }
    // A large file lands on huge pages, as the library reads its own; only
    // the pieces read touch the buffer.
    const auto size = static_cast<std::size_t>(length);
    const std::string lack = "not enough memory to read its " + std::to_string(size) + " bytes";
    try {
        m_store = m_bytes.Resize(size);
        m_room = size;
    } catch (const std::bad_alloc&) {
        try {
            m_room = std::min(size, kTextPiece);
            m_firstPiece.reset(new unsigned char[m_room]);
            m_store = m_firstPiece.get();
            m_shortOfMemory = lack;
        } catch (const std::bad_alloc&) {
            failure = Failure::Of(FailureKind::NoMemory, lack);
            return false;
        }
    }
    Place(reinterpret_cast<const char*>(m_store), size);
    return true;
}

bool FileText::ReadOn() {
    if (m_failure)
        return false;
    const std::size_t at = std::size_t(End() - Begin());
    if (at == m_room) {
        m_failure = std::make_error_code(std::errc::not_enough_memory);
        return false;
    }
    const std::size_t want = std::min(kTextPiece, m_room - at);
    std::size_t got = 0;
    try {
        got = m_file.Read(m_store + at, want);
    } catch (const CFileException& e) {
        m_failure = e.Cause();
        return false;
    }
    if (got == 0) {
        m_failure = FileError::ShortRead;
        return false;
    }
    Extend(got);
    return true;
}

bool FileText::Failed(Failure& failure) const {
    if (m_failure == std::errc::not_enough_memory)
        failure = Failure::Of(FailureKind::NoMemory, m_shortOfMemory);
    else if (m_failure)
        failure = readFailure(m_failure);
    return bool(m_failure);
}

} // namespace

namespace {

template <typename Buffer> bool readWhole(const fs::path& path, Buffer& bytes, Failure& failure) {
    std::error_code cause;
    try {
        if (ReadWholeFile(LibraryPath(path).c_str(), bytes, cause))
            return true;
    } catch (const CFileException& e) {
        cause = e.Cause();
    }
    failure = readFailure(cause);
    return false;
}

// The calls that tell their cause as text, over those that give the value.
template <typename Run> bool asText(Run run, std::string& error) {
    Failure failure;
    if (run(failure))
        return true;
    error = failure.Cause();
    return false;
}

} // namespace

bool ReadWholeFile(const fs::path& path, std::string& bytes, Failure& failure) {
    return readWhole(path, bytes, failure);
}

bool ReadWholeFile(const fs::path& path, CMemFile& bytes, Failure& failure) {
    return readWhole(path, bytes, failure);
}

bool ReadWholeFile(const fs::path& path, std::string& bytes, std::string& error) {
    return asText([&](Failure& failure) { return readWhole(path, bytes, failure); }, error);
}

bool ReadFileText(const fs::path& path, const std::function<bool(TextSource&, Failure&)>& read,
                  Failure& failure) {
    FileText text;
    if (!text.Open(path, failure))
        return false;
    const bool done = read(text, failure);
    return !text.Failed(failure) && done;
}

bool ReadFileText(const fs::path& path, const std::function<bool(TextSource&, std::string&)>& read,
                  std::string& error) {
    return asText(
        [&](Failure& failure) {
            return ReadFileText(
                path, [&](TextSource& text, Failure& f) { return read(text, f.text); }, failure);
        },
        error);
}

bool CheckReadable(const fs::path& path, Failure& failure) {
    CFile file;
    if (file.Open(LibraryPath(path).c_str(), CFile::modeRead))
        return true;
    failure = readFailure(file.Error());
    return false;
}

bool CheckReadable(const fs::path& path, std::string& error) {
    return asText([&](Failure& failure) { return CheckReadable(path, failure); }, error);
}

bool ReadFileStream(const fs::path& path,
                    const std::function<bool(std::istream&, std::string&)>& read,
                    std::string& error) {
    InputFileBuffer buffer;
    if (!buffer.file.Open(LibraryPath(path).c_str(), CFile::modeRead)) {
        error = readCause(buffer.file.Error());
        return false;
    }
    std::istream in(&buffer);
    const bool done = read(in, error);
    if (buffer.failure) {
        error = readCause(buffer.failure);
        return false;
    }
    return done;
}

bool CheckWritable(const fs::path& target, Failure& failure) {
    CAtomicFile file;
    if (file.Open(LibraryPath(target).c_str()))
        return true;
    failure = writeFailure(target, file.Error());
    return false;
}

bool WriteFileAtomically(const fs::path& target,
                         const std::function<bool(std::ostream&, Failure&)>& write,
                         Failure& failure) {
    CAtomicFile file;
    if (!file.Open(LibraryPath(target).c_str())) {
        failure = writeFailure(target, file.Error());
        return false;
    }
    AtomicFileBuffer buffer(file);
    std::ostream out(&buffer);
    const bool written = write(out, failure);
    out.flush();
    std::error_code cause = buffer.Failure();
    if (written && !cause) {
        if (file.Commit())
            return true;
        cause = file.Error();
    }
    file.Abandon();
    if (cause)
        failure = writeFailure(target, cause);
    return false;
}

bool WriteFileAtomically(const fs::path& target,
                         const std::function<bool(std::ostream&, std::string&)>& write,
                         std::string& error) {
    return asText(
        [&](Failure& failure) {
            return WriteFileAtomically(
                target, [&](std::ostream& out, Failure& f) { return write(out, f.text); }, failure);
        },
        error);
}

std::string WriteCause(const fs::path& target, const std::error_code& cause) {
    std::error_code ec;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (cause == std::errc::no_such_file_or_directory &&
        !fs::is_directory(LongSystemPath(folder), ec))
        return "cannot write the file: the folder " + DisplayPath(folder) + " does not exist";
    return DescribeFailure("cannot write the file", cause);
}

std::wstring LibraryPath(const fs::path& path) {
    return WidePath(path);
}

std::string DisplayPath(const fs::path& path) {
    return Printable(path.u8string());
}
