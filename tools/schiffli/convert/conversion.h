#ifndef SCHIFFLI_TOOLS_CONVERSION_H
#define SCHIFFLI_TOOLS_CONVERSION_H

#include "schiffli/platform/failure.h"
#include "tools/schiffli/convert/input_damage.h"
#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/formats/design_options.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

class CAtomicFileGroup;

// What one conversion did, beyond writing its output.
struct Conversion {
    int stitches = 0;                  // records of the design written
    int needlePoints = 0;              // its stitches, stops and holes
    std::vector<std::string> warnings; // "FILE: what", each one line
};

// One design from input to output, as `convert` and each file of `batch`
// do it: loaded, its damage noted (the problems `check` finds in it), saved,
// and the output read back as a user would read it, to say what its format
// changed: one warning per kind of change. Under strict, damage or a change
// is a failure and no output is written (an existing one stays as it was).
// False, with the failure of the file it concerns, on failure.
//
// An edit, when given, changes the design between its load and its save:
// false, with its failure, fails the conversion
// before anything is written; its notes are warnings, said after the
// input's damage and before what the output's format changed.
//
// Each file's kind is the caller's, worked out once (FileKindOf).
using DesignEditStep =
    std::function<bool(Design& design, std::vector<std::string>& notes, Failure& failure)>;
bool ConvertFile(const std::filesystem::path& input, const FileKind& inputKind,
                 const std::filesystem::path& output, const FileKind& outputKind,
                 const DesignOptions& options, bool strict, Conversion& result, Failure& failure,
                 const DesignEditStep& edit = {});

// The same in two steps, for files whose outputs are committed together
// (batch): Start does all of it up to the output's commit, handing the
// output's file to the group when one is given; once the group has
// committed, Finish does the rest with the cause of that commit (empty when
// the output replaced its target). The design stays held in between, for
// the read-back.
class GroupedConversion {
public:
    GroupedConversion(const std::filesystem::path& input, const std::filesystem::path& output,
                      const DesignOptions& options, bool strict, DesignEditStep edit = {});
    // The same with the kinds worked out already.
    GroupedConversion(const std::filesystem::path& input, const FileKind& inputKind,
                      const std::filesystem::path& output, const FileKind& outputKind,
                      const DesignOptions& options, bool strict, DesignEditStep edit = {});
    ~GroupedConversion();
    GroupedConversion(GroupedConversion&&) noexcept;
    GroupedConversion& operator=(GroupedConversion&&) noexcept;

    // False, with the failure, when the conversion failed already: nothing
    // went to the group then.
    bool Start(CAtomicFileGroup* group, Conversion& result, Failure& failure);
    int Stitches() const;
    bool Finish(const std::error_code& committed, Conversion& result, Failure& failure);

private:
    struct State;
    std::unique_ptr<State> m;
};

// A design loaded as a conversion loads its input, for a caller that wants
// the design (Python): the input's damage looked for beside the load, as
// `check` finds it (none for a format without a check). False, with the
// failure, when it does not load.
bool LoadDesignChecked(const std::filesystem::path& input, const DesignOptions& options,
                       Design& design, InputDamage& damage, Failure& failure);

// A design written as a conversion writes its output, for a caller that
// holds the design (Python): read back, with the changes its format made in
// changes, one line per kind (without the file name). Under strict a change
// is a failure, and nothing is written. False, with the failure, on failure.
bool WriteDesignChecked(const std::filesystem::path& output, const DesignOptions& options,
                        const Design& design, bool strict, std::vector<std::string>& changes,
                        Failure& failure);

// What the format of a written file changed of the design: the file read
// back by its format's load and compared, one line per kind of change
// (without the file name). A file that does not read back is one line.
std::vector<std::string> ReadBackChanges(const std::filesystem::path& written,
                                         const DesignOptions& options, const Design& design);

#endif
