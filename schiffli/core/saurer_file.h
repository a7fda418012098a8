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
struct T15Record;

// Moves a stitch list to and from the machine formats T15 and PAT, chosen by
// the extension of the path. One object serves one call at a time: the
// readers and writers keep their running state in its fields.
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

private:
    friend struct CSaurerFileProbe; // tests reach the format steps through it
    friend class PatWalk;           // the PAT reader one record at a time
    friend class T15Walk;           // the T15 reader one record at a time
    friend class SaurerFileParts;   // Save and Read on the file's bytes in memory

    using BodyWriter = void (CSaurerFile::*)(CMemFile&, TevXArray<TevStitch>&);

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

    // Save and Read in their steps, each recording its failure as they do:
    // the target opened and the whole file built in mem, then committed; the
    // records read from the whole file in mem, loaded from path first unless
    // loaded already.
    int BuildSave(const wchar_t* path, TevXArray<TevStitch>& stitches, CAtomicFile& target,
                  CMemFile& mem);
    int CommitSave(CAtomicFile& target, const CMemFile& mem);
    int ReadWhole(const wchar_t* path, CMemFile& mem, bool loaded, TevXArray<TevStitch>& stitches);

    // Writer and reader patterns shared by the formats.
    int BuildWhole(const wchar_t* path, TevXArray<TevStitch>& stitches, BodyWriter body,
                   CAtomicFile& target, CMemFile& mem);
    int CommitWhole(CAtomicFile& target, const CMemFile& mem);
    bool LoadWhole(const wchar_t* path, CMemFile& mem);

    // Settings: a converter made from a value read elsewhere reads no file.
    friend CSaurerFile SaurerFileWith(const T15Settings& settings);
    explicit CSaurerFile(const T15Settings& settings);
    bool CheckT15Settings();

    // Marker stitches (PAT reader, T15 reader).
    void AddExtraCode(TevXArray<TevStitch>& stitches, unsigned char type, unsigned char code);
    void AddExtraBorerCode(TevXArray<TevStitch>& stitches, unsigned char type, unsigned char code);

    // T15 writer.
    void WriteT15Body(CMemFile& mem, TevXArray<TevStitch>& stitches);
    void SaveT15Header(CMemFile& mem);
    void SaveT15Command(T15Record& record, unsigned char code);
    void SaveT15Coord(T15Record& record, short dx, short dy);
    void WriteT15Record(CMemFile& mem, unsigned char code, short dx, short dy);
    void SetT15State(CMemFile& mem, int& state, int value, unsigned char code);
    void SaveT15Trailer(CMemFile& mem);
    void SetT15Coord(short v, short& units, short& sevens, short& fortyNines);
    void SetT15XCoord(short units, short sevens, short fortyNines, unsigned short& word);
    void SetT15YCoord(short units, short sevens, short fortyNines, unsigned short& word);
    int dts(double d);
    TevCoord<int> GetVectorDivPoint(TevCoord<int> v, double t);
    void SetT15Step(TevXArray<TevCoord<short>>& steps, int dx, int dy);
    // One step list serves the whole file, so writing allocates nothing per stitch.
    void SaveT15Record(CMemFile& mem, TevXArray<TevStitch>& stitches, int index,
                       TevXArray<TevCoord<short>>& steps);
    void SaveT15Steps(CMemFile& mem, const TevXArray<TevCoord<short>>& steps,
                      unsigned char lastCode);
    void SaveT15BorerOffsetReset(CMemFile& mem, unsigned char type,
                                 TevXArray<TevCoord<short>>& steps);
    void SaveT15PrepareStop(CMemFile& mem, unsigned char type);
    void SaveT15SetNeedlesBefore(CMemFile& mem, unsigned char type, int steps);
    void SaveT15BorerAfter(CMemFile& mem, unsigned char type, TevXArray<TevCoord<short>>& steps);
    void SaveT15BorerOffset(CMemFile& mem, unsigned char type, TevXArray<TevCoord<short>>& steps);
    void SaveT15SetNeedlesAfter(CMemFile& mem, unsigned char type);
    void SaveT15EmptyStitchesAfterStop(CMemFile& mem, unsigned char type);

    // T15 reader.
    int ReadT15(CMemFile& mem, TevXArray<TevStitch>& stitches);
    int SkipT15Header(CMemFile& mem);
    // The states the records start from.
    void ResetT15Reader();
    void ReadT15Record(CMemFile& mem, TevXArray<TevStitch>& stitches, int index);
    bool ApplyT15Code(TevXArray<TevStitch>& stitches, TevStitch& s, unsigned char code,
                      const TevCoord<short>& d);
    bool CompensateT15Borer(TevXArray<TevStitch>& stitches, TevStitch& s, const TevCoord<short>& d);
    TevCoord<short> BorerT15NeedlePoint() const;
    void GetT15xyc(unsigned char command, unsigned char a, unsigned char b, unsigned char c,
                   short& x, short& y, unsigned char& code);
    void RemoveTheUnusedLastStop(TevXArray<TevStitch>& stitches);

    // PAT writer.
    void WritePATBody(CMemFile& mem, TevXArray<TevStitch>& stitches);
    void SavePATHeader(CMemFile& mem);
    void SavePATRecord(CMemFile& mem, TevXArray<TevStitch>& stitches, int index);
    void SavePATCommand6(CMemFile& mem, TevXArray<TevStitch>& stitches, int index);
    unsigned char OpenSectionCode() const;
    void SaveExtraStitch(CMemFile& mem, TevXArray<TevStitch>& stitches, int index);
    unsigned char GetStitchCode(CMemFile& mem, TevXArray<TevStitch>& stitches, int index);
    void SavePATTrailer(CMemFile& mem);

    // PAT reader.
    int ReadPAT(CMemFile& mem, TevXArray<TevStitch>& stitches);
    // The record at the position, through ReadPATRecord and then
    // ReadPATVector or ReadPATCommand.
    void ReadPATNext(CMemFile& mem, TevXArray<TevStitch>& stitches, int index);
    int ReadPATRecord(CMemFile& mem, unsigned char& code, int& isVector);
    void ReadPATVector(CMemFile& mem, TevXArray<TevStitch>& stitches, unsigned char code,
                       int index);
    void ReadPATSections(TevXArray<TevStitch>& stitches, unsigned char code);
    void ReadPATCommand(CMemFile& mem, TevXArray<TevStitch>& stitches, unsigned char code,
                        int index);

    unsigned int m_reserved[4];
    int m_bPatBorer;
    int m_bPatMode6;
    int m_bPatMode7;
    int m_nColor;
    unsigned char m_nPatBorerCode;
    unsigned char m_nPatBorerParam;
    int m_bJumpMode;
    int m_bCode5Mode;
    int m_bBorerActive;
    TevCoord<short> m_ptCurrent;
    T15Settings m_settings;
    TevCoord<short> m_ptBorerStart;
    int m_bBorerStitchAdded;
    TevCoord<short> m_ptBorerShift;
    Failure m_failure;
};

#endif
