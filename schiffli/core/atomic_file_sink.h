#ifndef SCHIFFLI_CORE_ATOMIC_FILE_SINK_H
#define SCHIFFLI_CORE_ATOMIC_FILE_SINK_H

#include "schiffli/codec/byte_sink.h"

#include <memory>

class CAtomicFile;

// A file written to its temporary file a window at a time, while the writer
// goes on. After a refused write nothing more is written; Finish then returns
// false and the target tells why.
class AtomicFileSink : public ByteSink {
public:
    explicit AtomicFileSink(CAtomicFile& target);

    void Expect(std::size_t) override {}
    void Rewrite(const void* src, std::size_t n) override;
    void Finish() override;
    bool Failed() const { return m_failed; }

private:
    void MakeRoom(std::size_t n) override;
    void HandOn();

    CAtomicFile& m_target;
    std::unique_ptr<unsigned char[]> m_storage;
    std::size_t m_size;
    bool m_failed = false;
};

#endif
