#include "schiffli/platform/file_error.h"

#include <cctype>

namespace {

class FileErrorCategoryImpl : public std::error_category {
public:
    const char* name() const noexcept override { return "schiffli file"; }

    std::string message(int value) const override {
        switch (static_cast<FileError>(value)) {
        case FileError::IsFolder: return "is a folder, not a file";
        case FileError::IsFifo: return "is a FIFO, not a file";
        case FileError::IsDevice: return "is a device, not a file";
        case FileError::NotRegular: return "is not a regular file";
        case FileError::ShortRead: return "fewer bytes could be read than the file's length";
        case FileError::TooLarge: return "the file is too large to hold in memory";
        case FileError::Guarded:
            return "leads to a file that must not be replaced";
        }
        return "unknown file error";
    }
};

} // namespace

const std::error_category& FileErrorCategory() {
    static const FileErrorCategoryImpl category;
    return category;
}

std::string DescribeCause(const std::error_code& cause) {
    std::string text = cause.message();
    // System texts come capitalised, on Windows with a full stop and a line end.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.' ||
                             text.back() == ' '))
        text.pop_back();
    if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
        !std::isupper(static_cast<unsigned char>(text[1])))
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

std::string DescribeFailure(const char* failed, const std::error_code& cause) {
    if (cause.category() == FileErrorCategory())
        return DescribeCause(cause);
    return std::string(failed).append(": ").append(DescribeCause(cause));
}
