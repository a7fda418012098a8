#include "schiffli/platform/mem_file.h"
#include "schiffli/t15/t15_coord.h"
#include "schiffli/t15/t15_writer.h"

#include <cstdint>

namespace {

const unsigned char kZeros[kT15HeaderZeros] = {};

void writeEmptyRecords(CMemFile& mem, int count) {
    for (int i = 0; i < count; ++i)
        mem.Write(kT15EmptyRecord.bytes, kT15RecordSize);
}

} // namespace

void T15Writer::SaveT15Header() {
    CMemFile& mem = m_mem;
    mem.Write(kT15Leader, kT15LeaderSize);
    mem.Write(kZeros, kT15HeaderZeros);
    // One record fewer than the setting, none for a setting of 1 or less;
    // tested first, since the smallest int has no value one less.
    if (m_settings.emptyHeaderStitches > 1)
        writeEmptyRecords(mem, m_settings.emptyHeaderStitches - 1);
}

void T15Writer::WriteT15Record(unsigned char code, short dx, short dy) {
    T15Record record;
    SaveT15Command(record, code);
    SaveT15Coord(record, dx, dy);
    m_mem.Write(record.bytes, kT15RecordSize);
}

// The machine only toggles its states, so a state is set by writing its
// toggle when it differs.
void T15Writer::SetT15State(int& state, int value, unsigned char code) {
    if (state == value)
        return;
    WriteT15Record(code, 0, 0);
    state = value;
}

void T15Writer::SaveT15Trailer() {
    SetT15State(m_state.code5, 1, kT15ToggleCode5);
    SetT15State(m_state.jump, 1, kT15ToggleJump);
    WriteT15Record(kT15Stop, 0, 0);
    CMemFile& mem = m_mem;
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
