#ifndef SCHIFFLI_TESTS_SUPPORT_TEST_FILES_H
#define SCHIFFLI_TESTS_SUPPORT_TEST_FILES_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A test of what Windows lacks (a POSIX tool, cairo) skips there, saying why.
#if defined(_WIN32)
#define SKIP_ON_WINDOWS(why) GTEST_SKIP() << why
#else
#define SKIP_ON_WINDOWS(why) static_cast<void>(0)
#endif

using Bytes = std::vector<unsigned char>;

// "C0 0C 00 00 ..." to bytes; blanks and line breaks are ignored.
Bytes FromHex(const std::string& hex);
std::string ToHex(const Bytes& bytes);

// Bytes repeated n times, for runs of records in expected files.
Bytes Repeat(const Bytes& bytes, int n);
Bytes Concat(std::initializer_list<Bytes> parts);

Bytes ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const Bytes& bytes);

// Wide form of a path, as the library takes it.
std::wstring Wide(const std::filesystem::path& path);

// The settings file of the running test executable.
std::filesystem::path SettingsFilePath();

// Each test gets an empty directory of its own, removed afterwards, and the
// settings file beside the test executable is removed before the test, so
// every converter starts from the built-in defaults.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path Path(const std::string& name) const {
        return m_dir / std::filesystem::u8path(name);
    }
    std::wstring WPath(const std::string& name) const { return Wide(Path(name)); }
    const std::filesystem::path& Dir() const { return m_dir; }
    // The names of the files in the directory, sorted.
    std::vector<std::string> Listing() const;

private:
    std::filesystem::path m_dir;
};

#endif
