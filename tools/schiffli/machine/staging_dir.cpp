#include "tools/schiffli/machine/staging_dir.h"

#include "schiffli/platform/leftovers.h"
#include "schiffli/platform/process.h"

namespace fs = std::filesystem;

StagingDir::~StagingDir() {
    std::error_code ec;
    if (!m_dir.empty())
        fs::remove_all(m_dir, ec);
    LeftoverLock().Forget(m_leftover);
}

bool StagingDir::Create(std::string& error) {
    std::error_code cause;
    LeftoverLock lock;
    m_dir = MakeTemporaryFolder("schiffli-", cause);
    if (m_dir.empty()) {
        error = "cannot make a temporary folder: " + cause.message();
        return false;
    }
    m_leftover = lock.Add(m_dir);
    return true;
}
