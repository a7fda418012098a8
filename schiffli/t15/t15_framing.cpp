#include "schiffli/core/saurer_file.h"

#include "schiffli/platform/mem_file.h"
#include "schiffli/t15/t15_layout.h"

#include <cstdint>

namespace {

const unsigned char kZeros[kT15HeaderZeros] = {};

void writeEmptyRecords(CMemFile& mem, int count) {
    for (int i = 0; i < count; ++i)
        mem.Write(kT15EmptyRecord.bytes, kT15RecordSize);
}

} // namespace

void CSaurerFile::SaveT15Header(CMemFile& mem) {
    mem.Write(kT15Leader, kT15LeaderSize);
    mem.Write(kZeros, kT15HeaderZeros);
    // One record fewer than the setting, none for a setting of 1 or less;
    // tested first, since the smallest int has no value one less.
    if (m_settings.emptyHeaderStitches > 1)
        writeEmptyRecords(mem, m_settings.emptyHeaderStitches - 1);
}

void CSaurerFile::SaveT15Command(T15Record& record, unsigned char code) {
    record.bytes[0] = T15CommandByte(code);
}

void CSaurerFile::WriteT15Record(CMemFile& mem, unsigned char code, short dx, short dy) {
    T15Record record;
    SaveT15Command(record, code);
    SaveT15Coord(record, dx, dy);
    mem.Write(record.bytes, kT15RecordSize);
}

// The machine only toggles its states, so a state is set by writing its
// toggle when it differs.
void CSaurerFile::SetT15State(CMemFile& mem, int& state, int value, unsigned char code) {
    if (state == value)
        return;
    WriteT15Record(mem, code, 0, 0);
    state = value;
}

void CSaurerFile::SaveT15Trailer(CMemFile& mem) {
    SetT15State(mem, m_bCode5Mode, 1, kT15ToggleCode5);
    SetT15State(mem, m_bJumpMode, 1, kT15ToggleJump);
    WriteT15Record(mem, kT15Stop, 0, 0);
    writeEmptyRecords(mem, m_settings.emptyTrailerStitches);
    mem.Write(kT15EndRecord.bytes, kT15RecordSize);
    // A length that is already whole blocks still gets a full block of zeros.
    mem.Write(kZeros, kT15BlockSize - mem.GetLength() % kT15BlockSize);

    const auto blocks = static_cast<std::uint32_t>(mem.GetLength() / kT15BlockSize);
    unsigned char count[kT15BlockCountSize];
    for (int i = 0; i < kT15BlockCountSize; ++i)
        count[i] = static_cast<unsigned char>(blocks >> (8 * i));
    mem.Seek(0, CMemFile::begin);
    mem.Write(count, kT15BlockCountSize);
    mem.SeekToEnd();
}
