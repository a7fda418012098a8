#include "schiffli/platform/atomic_file.h"

#include <utility>

CAtomicFileGroup*& CAtomicFileGroup::Current() {
    thread_local CAtomicFileGroup* current = nullptr;
    return current;
}

bool CAtomicFileGroup::MayReplace(const FileIdentity& id) {
    const CAtomicFileGroup* group = Current();
    return !group || !group->m_mayReplace || group->m_mayReplace(id);
}

void CAtomicFileGroup::Made(const FileIdentity& id) {
    const CAtomicFileGroup* group = Current();
    if (group && group->m_made)
        group->m_made(id);
}

CAtomicFileGroup::Collecting::Collecting(CAtomicFileGroup& group) : m_outer(Current()) {
    Current() = &group;
}

CAtomicFileGroup::Collecting::~Collecting() { Current() = m_outer; }

// The written temporary file moves into the group; the object the save made
// is left empty, so that its end removes nothing.
void CAtomicFileGroup::Take(CAtomicFile& file) {
    auto held = std::make_unique<CAtomicFile>();
    std::swap(held->m_handle, file.m_handle);
    std::swap(held->m_target, file.m_target);
    std::swap(held->m_temp, file.m_temp);
    std::swap(held->m_leftover, file.m_leftover);
    std::swap(held->m_device, file.m_device);
    std::swap(held->m_kept, file.m_kept);
    m_files.push_back(std::move(held));
}
