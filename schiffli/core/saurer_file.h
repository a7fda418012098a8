#ifndef SCHIFFLI_CORE_SAURER_FILE_H
#define SCHIFFLI_CORE_SAURER_FILE_H

#include "schiffli/core/saurer_file_error.h"
#include "schiffli/export.h"
#include "schiffli/host/tev_coord.h"
#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"
#include "schiffli/t15/t15_settings.h"

#include <string>
#include <system_error>

class CAtomicFile;
class CMemFile;
struct MachineFormat;
enum class LongStitch;

// Moves a stitch list to and from the machine formats T15 and PAT, chosen by
// the extension of the path. One object serves one call at a time: it holds
// the settings, the last failure, and what a PAT read leaves for the next.
class SCHIFFLI_API CSaurerFile {
public:
    CSaurerFile();
    // The T15 settings from settingsFile instead of the file beside the
    // executable. Where there is no such file, create makes it with the
    // defaults, its missing folders first; without create nothing is written
    // and the defaults apply, as they do where the file cannot be made.
    CSaurerFile(const wchar_t* settingsFile, bool create);
    CSaurerFile(const CSaurerFile& other);
    CSaurerFile& operator=(const CSaurerFile& other);

    int Read(const wchar_t* path, TevXArray<TevStitch>& stitches);
    int Save(const wchar_t* path, TevXArray<TevStitch>& stitches);

    // Why the last Read or Save returned 0: None after a success. When the
    // call threw instead (a read fault, no memory), it tells that too.
    SaurerFileError LastError() const;

    // The T15 settings by their keys in the settings file (e.g. L"MAX_STITCH").
    // Setting one acts as if the value had been read from that file.
    static int GetSettingCount();
    static const wchar_t* GetSettingKey(int index);
    bool GetSetting(const wchar_t* key, int& value) const;
    bool SetSetting(const wchar_t* key, int value);

protected:
    // Save and Read in their steps, each recording its failure as they do:
    // the target opened and the whole file built in mem, then committed; the
    // records read from the whole file in mem, loaded from path first unless
    // loaded already. SaurerFileParts hands them on.
    int BuildSave(const wchar_t* path, TevXArray<TevStitch>& stitches, CAtomicFile& target,
                  CMemFile& mem, LongStitch longStitch);
    int CommitSave(CAtomicFile& target, const CMemFile& mem);
    int ReadWhole(const wchar_t* path, CMemFile& mem, bool loaded, TevXArray<TevStitch>& stitches);

private:
    // What LastError tells, in plain values, so that a copy stays as cheap
    // and as safe as one without it; a copy carries it like every field.
    struct Failure {
        SaurerFileErrorCode code;
        const char* detail;    // static text of the step that failed
        long long offset;      // -1 when there is none
        std::error_code cause; // the system's, for files that cannot be read or written
        int setting;           // for BadSetting, the index of the setting; -1 otherwise
    };

    // Record a failure; each returns 0, the result of the failed call.
    int Fail(SaurerFileErrorCode code, const char* detail);
    int FailDamaged(long long offset, const char* detail);
    int FailFile(SaurerFileErrorCode code, const std::error_code& cause);

    // Records what a step threw (a read or write fault, no memory) before
    // it goes on to the caller.
    void NoteThrown(SaurerFileErrorCode fileCode);

    // A save's course around its step, which writes the file of the format
    // the path names: failures recorded, and one that names no cause of
    // its own a failure to write.
    template <typename Step> int SaveWith(const wchar_t* path, Step step);

    // Writer and reader patterns shared by the formats.
    int BuildWhole(const wchar_t* path, TevXArray<TevStitch>& stitches, const MachineFormat& format,
                   CAtomicFile& target, CMemFile& mem, LongStitch longStitch);
    int CommitWhole(CAtomicFile& target, const CMemFile& mem);
    int StreamWhole(const wchar_t* path, TevXArray<TevStitch>& stitches,
                    const MachineFormat& format);
    bool LoadWhole(const wchar_t* path, CMemFile& mem);
    int ReadFormat(const MachineFormat& format, const CMemFile& mem,
                   TevXArray<TevStitch>& stitches);

    // Settings: a converter made from a value read elsewhere reads no file.
    friend CSaurerFile SaurerFileWith(const T15Settings& settings);
    explicit CSaurerFile(const T15Settings& settings);
    bool CheckT15Settings();

    unsigned int m_reserved[4];
    T15Settings m_settings;
    // The borer parameter a PAT file sets holds for the next file read.
    unsigned char m_patBorerParam;
    // Where the formats' running state once was: hosts are built against
    // this size.
    unsigned char m_spare[88 - sizeof(unsigned int[4]) - sizeof(T15Settings) - 1];
    Failure m_failure;
};

// The size hosts allocate; long long aligns to 8 in a 32-bit Windows or
// WebAssembly layout and to 4 in a 32-bit System V one.
static_assert(sizeof(CSaurerFile) == (sizeof(void*) == 8 ? 136 : alignof(long long) == 8 ? 120 : 116),
              "the converter's size is part of the host interface");

#endif
