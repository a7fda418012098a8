#include "schiffli/platform/file_error.h"

#include <gtest/gtest.h>

namespace {

// Causes read the same wherever they come from, as a message puts them after
// a colon.
TEST(FileErrorTest, CausesAreWrittenAsAMessageContinuesThem) {
    struct Case {
        std::error_code cause;
        const char* text;
    };
    const Case cases[] = {
        {std::make_error_code(std::errc::permission_denied), "permission denied"},
        {std::make_error_code(std::errc::no_space_on_device), "no space left on device"},
        {std::make_error_code(std::errc::no_such_file_or_directory), "no such file or directory"},
        {FileError::IsFolder, "is a folder, not a file"},
        {FileError::TooLarge, "the file is too large to hold in memory"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribeCause(c.cause), c.text) << c.cause.message();
    // A refusal of the platform's own needs no word of what failed.
    EXPECT_EQ(DescribeFailure("cannot write the file",
                              std::make_error_code(std::errc::permission_denied)),
              "cannot write the file: permission denied");
    EXPECT_EQ(DescribeFailure("cannot read the file", FileError::IsFifo), "is a FIFO, not a file");
}

} // namespace
