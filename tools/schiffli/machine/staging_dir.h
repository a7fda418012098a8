#ifndef SCHIFFLI_TOOLS_STAGING_DIR_H
#define SCHIFFLI_TOOLS_STAGING_DIR_H

#include <cstdint>
#include <filesystem>
#include <string>

// A private folder in the system's temporary folder, removed with all it
// holds when this goes. The library names the needle-pattern and design
// data files itself (".NPF", ".PSR"), so a file that is called otherwise on
// a file system that tells case apart passes through a copy in here.
class StagingDir {
public:
    StagingDir() = default;
    StagingDir(const StagingDir&) = delete;
    StagingDir& operator=(const StagingDir&) = delete;
    ~StagingDir();

    // Creates the folder; error holds the cause when it cannot.
    bool Create(std::string& error);
    std::filesystem::path File(const std::string& name) const { return m_dir / name; }

private:
    std::filesystem::path m_dir;
    std::uint64_t m_leftover = 0;
};

#endif
