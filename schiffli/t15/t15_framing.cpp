#include "schiffli/codec/byte_sink.h"
#include "schiffli/t15/t15_coord.h"
#include "schiffli/t15/t15_writer.h"

#include <cstdint>

namespace {

const unsigned char kZeros[kT15HeaderZeros] = {};

void writeEmptyRecords(ByteSink& out, int count) {
    for (int i = 0; i < count; ++i)
        out.Write(kT15EmptyRecord.bytes, kT15RecordSize);
}

} // namespace

void T15Writer::SaveT15Header() {
    ByteSink& out = m_out;
    out.Write(kT15Leader, kT15LeaderSize);
    out.Write(kZeros, kT15HeaderZeros);
    // One record fewer than the setting, none for a setting of 1 or less;
    // tested first, since the smallest int has no value one less.
    if (m_settings.emptyHeaderStitches > 1)
        writeEmptyRecords(out, m_settings.emptyHeaderStitches - 1);
}

void T15Writer::WriteT15Record(unsigned char code, short dx, short dy) {
    T15Record record;
    SaveT15Command(record, code);
    SaveT15Coord(record, dx, dy);
    m_out.Write(record.bytes, kT15RecordSize);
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
    ByteSink& out = m_out;
    writeEmptyRecords(out, m_settings.emptyTrailerStitches);
    out.Write(kT15EndRecord.bytes, kT15RecordSize);
    // A length that is already whole blocks still gets a full block of zeros.
    out.Write(kZeros, kT15BlockSize - out.Length() % kT15BlockSize);

    const auto blocks = static_cast<std::uint32_t>(out.Length() / kT15BlockSize);
    unsigned char count[kT15BlockCountSize];
    for (int i = 0; i < kT15BlockCountSize; ++i)
        count[i] = static_cast<unsigned char>(blocks >> (8 * i));
    out.Rewrite(count, kT15BlockCountSize);
}
