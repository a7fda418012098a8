#include "tools/schiffli/machine/staging_dir.h"

#include "schiffli/platform/leftovers.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace fs = std::filesystem;

StagingDir::~StagingDir() {
    std::error_code ec;
    if (!m_dir.empty())
        fs::remove_all(m_dir, ec);
    LeftoverLock().Forget(m_leftover);
}

bool StagingDir::Create(std::string& error) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    std::string name = ((ec ? fs::path("/tmp") : base) / "schiffli-XXXXXX").string();
    LeftoverLock lock;
    if (!::mkdtemp(name.data())) {
        error = std::string("cannot make a temporary folder: ") + std::strerror(errno);
        return false;
    }
    m_dir = name;
    m_leftover = lock.Add(m_dir);
    return true;
}
