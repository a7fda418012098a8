#include "tools/schiffli/machine/staging_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace fs = std::filesystem;

StagingDir::~StagingDir() {
    std::error_code ec;
    if (!m_dir.empty())
        fs::remove_all(m_dir, ec);
}

bool StagingDir::Create(std::string& error) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    std::string name = ((ec ? fs::path("/tmp") : base) / "schiffli-XXXXXX").string();
    if (!::mkdtemp(name.data())) {
        error = std::string("cannot make a temporary folder: ") + std::strerror(errno);
        return false;
    }
    m_dir = name;
    return true;
}
