#ifndef SCHIFFLI_CORE_SAURER_FILE_PARTS_H
#define SCHIFFLI_CORE_SAURER_FILE_PARTS_H

#include "schiffli/codec/long_move.h"
#include "schiffli/core/saurer_file.h"

// A converter that saves and reads in parts, for a caller that reads a
// written file back while it goes to disk: the bytes a save built are what
// a later Read of the file loads, and are read the same way. Internal; each
// part records its failure for LastError as Save and Read do.
class SaurerFileParts : public CSaurerFile {
public:
    // A copy of the converter, its settings and all.
    explicit SaurerFileParts(const CSaurerFile& converter) : CSaurerFile(converter) {}

    // A save up to its commit: the target opened and the whole file built
    // in bytes, a long stitch made as longStitch says where the format cuts
    // it (Save travels). 0 as Save gives it.
    int Build(const wchar_t* path, TevXArray<TevStitch>& stitches, CAtomicFile& target,
              CMemFile& bytes, LongStitch longStitch = LongStitch::Travel) {
        return BuildSave(path, stitches, target, bytes, longStitch);
    }
    // The rest: the bytes replace the target. They are only read, so a Read
    // of them may run at the same time.
    int Commit(CAtomicFile& target, const CMemFile& bytes) { return CommitSave(target, bytes); }
    // Read of the file named path (for its format) from its whole bytes; it
    // moves their position and nothing else.
    int ReadBytes(const wchar_t* path, CMemFile& bytes, TevXArray<TevStitch>& stitches) {
        return ReadWhole(path, bytes, true, stitches);
    }
};

#endif
