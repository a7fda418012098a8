#include "schiffli/core/saurer_file.h"

#include "schiffli/codec/byte_sink.h"
#include "schiffli/core/atomic_file_sink.h"
#include "schiffli/core/machine_format_table.h"
#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/mem_file.h"
#include "schiffli/platform/whole_file.h"

// A build makes the whole file in memory, for a caller that reads it back
// before it replaces the target with it in one step: a failed save leaves an
// existing target as it was. The target is opened first, so that one that
// cannot be written costs no building.
int CSaurerFile::BuildWhole(const wchar_t* path, TevXArray<TevStitch>& stitches,
                            const MachineFormat& format, CAtomicFile& target, CMemFile& mem,
                            LongStitch longStitch) {
    if (!target.Open(path))
        return FailFile(SaurerFileErrorCode::CannotWrite, target.Error());
    MemFileSink out(mem);
    format.encode(out, stitches, MachineFormatState{m_settings, m_patBorerParam, longStitch});
    out.Finish();
    if (mem.GetLength() == 0)
        return Fail(SaurerFileErrorCode::NoStitches, "there is nothing to write");
    return 1;
}

// A save on its own goes to the temporary file as it is made, a window at a
// time, so that the disk has most of it by the end and no whole copy of it
// is in memory. The target is opened first, as for a build.
int CSaurerFile::StreamWhole(const wchar_t* path, TevXArray<TevStitch>& stitches,
                             const MachineFormat& format) {
    CAtomicFile target;
    if (!target.Open(path))
        return FailFile(SaurerFileErrorCode::CannotWrite, target.Error());
    AtomicFileSink out(target);
    format.encode(out, stitches, MachineFormatState{m_settings, m_patBorerParam});
    out.Finish();
    if (out.Length() == 0)
        return Fail(SaurerFileErrorCode::NoStitches, "there is nothing to write");
    if (out.Failed() || !target.Commit()) {
        target.Abandon();
        return FailFile(SaurerFileErrorCode::CannotWrite, target.Error());
    }
    return 1;
}

int CSaurerFile::CommitWhole(CAtomicFile& target, const CMemFile& mem) {
    std::error_code cause;
    if (!CommitWholeFile(target, mem, cause))
        return FailFile(SaurerFileErrorCode::CannotWrite, cause);
    return 1;
}

// Reads the whole file into memory, standing at its start; false when it
// cannot be read or is empty.
bool CSaurerFile::LoadWhole(const wchar_t* path, CMemFile& mem) {
    std::error_code cause;
    if (!ReadWholeFile(path, mem, cause))
        return FailFile(SaurerFileErrorCode::CannotRead, cause);
    if (mem.GetLength() == 0)
        return Fail(SaurerFileErrorCode::NoStitches, "the file is empty");
    return true;
}

int CSaurerFile::ReadFormat(const MachineFormat& format, const CMemFile& mem,
                            TevXArray<TevStitch>& stitches) {
    DecodeFailure failure;
    if (format.decode(mem.Data(), mem.GetLength(), stitches,
                      MachineFormatState{m_settings, m_patBorerParam}, failure))
        return 1;
    if (failure.kind == DecodeFailure::Damaged)
        return FailDamaged(failure.offset, failure.detail);
    if (failure.kind == DecodeFailure::TooLarge)
        return Fail(SaurerFileErrorCode::CannotRead, failure.detail);
    return 0;
}
