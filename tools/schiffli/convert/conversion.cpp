#include "tools/schiffli/convert/conversion.h"

#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/file_error.h"
#include "schiffli/platform/leftovers.h"
#include "schiffli/platform/paths.h"
#include "schiffli/platform/process.h"
#include "schiffli/platform/temp_name.h"
#include "tools/schiffli/convert/design_changes.h"
#include "tools/schiffli/convert/format_losses.h"
#include "tools/schiffli/convert/input_damage.h"
#include "tools/schiffli/failure_line.h"
#include "tools/schiffli/formats/commit_while.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/formats/machine_formats.h"
#include "tools/schiffli/model/needle_points.h"
#include "tools/schiffli/platform_files.h"
#include "tools/schiffli/threads.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <new>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr unsigned kScratchAttempts = 100;

struct DamageCheck {
    InputDamage damage;
    std::string cause;
    bool read = false;
};

// The input's damage, looked for beside the rest of the conversion, which
// takes longer: it then costs a conversion no time. Files of a batch, which
// runs them side by side already, look for it in their own thread (deferred).
std::future<DamageCheck> checkDamage(const DesignFormat* format, const fs::path& input,
                                     std::launch how) {
    const auto check = [format, input] {
        DamageCheck check;
        if (format)
            check.read = FindInputDamage(*format, input, check.damage, check.cause);
        return check;
    };
    if (!kThreadsRun)
        how = std::launch::deferred;
    try {
        return std::async(how, check);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, check); // no thread to be had
    }
}

// The input's damage: found already, or being looked for.
struct PendingDamage {
    std::optional<DamageCheck> found;
    std::future<DamageCheck> later;

    DamageCheck get() { return found ? std::move(*found) : later.get(); }
};

// A batch checks and loads a small input from one read of it, where its
// format loads from bytes: a second read would cost such a file more than
// its conversion. A larger one is checked from that read and loaded again,
// so that it is held once at a time; an input that does not read so is
// loaded and checked as alone, whose messages tell why.
constexpr std::size_t kReadOnce = 1 << 20;

bool loadChecked(const FileKind& kind, const fs::path& input, const DesignOptions& options,
                 bool grouped, Design& design, PendingDamage& damage, Failure& failure) {
    const DesignFormat* format = kind.design;
    std::string bytes;
    Failure unread;
    if (!grouped || !format || !format->check || !format->loadBytes ||
        !ReadWholeFile(input, bytes, unread)) {
        damage.later =
            checkDamage(format, input, grouped ? std::launch::deferred : std::launch::async);
        return LoadDesign(kind, input, options, design, failure);
    }
    damage.found.emplace();
    damage.found->read = true;
    FindInputDamage(*format, bytes, damage.found->damage);
    if (bytes.size() <= kReadOnce)
        return LoadDesignBytes(*format, input, options, bytes, design, failure);
    std::string().swap(bytes);
    return LoadDesign(kind, input, options, design, failure);
}

// What one written file changed, or why it could not be written.
struct Written {
    bool saved = false;
    std::vector<std::string> changes;
};

// A setting as the conversion's converter holds it, for the warnings that
// name one.
SettingValue settingOf(const DesignOptions& options) {
    return [&options](const char* key) {
        int value = 0;
        MakeConverter(options).GetSetting(std::wstring(key, key + std::strlen(key)).c_str(), value);
        return value;
    };
}

// The changes of a file read back by read, one line per kind.
std::vector<std::string> changesOf(const DesignFormat& format, const DesignOptions& options,
                                   const ReadWritten& read, const Design& design) {
    Design back;
    Failure cause;
    if (!read(back, cause))
        return {"does not read back: " + cause.Cause()};
    ChangeSummary summary(format.extension, options.splitLongStitches);
    summary.AddDesign(design);
    CompareDesigns(design, back, [&summary](const DesignChange& c) { summary.Add(c); });
    return summary.Lines(settingOf(options));
}

// The same for a file read back in runs.
std::vector<std::string> changesInRuns(const DesignFormat& format, const DesignOptions& options,
                                       const ReadWrittenRun& runs, const Design& design) {
    Design run;
    Failure cause;
    bool failed = false;
    const std::function<bool()> more = [&] {
        failed = failed || !runs(run, cause);
        return !failed && run.length() > 0;
    };
    ChangeSummary summary(format.extension, options.splitLongStitches);
    summary.AddDesign(design);
    try {
        if (more())
            CompareDesigns(design, run, more,
                           [&summary](const DesignChange& c) { summary.Add(c); });
        else if (!failed) {
            failed = true;
            cause = Failure::Of(FailureKind::Damaged, "the design has no stitches");
        }
        while (more()) {
        }
    } catch (const std::bad_alloc&) {
        failed = true;
        cause = Failure::Of(FailureKind::NoMemory, "not enough memory for the design");
    } catch (const std::exception& e) {
        failed = true;
        cause = Failure::Of(FailureKind::Unreadable, e.what());
    }
    if (failed)
        return {"does not read back: " + cause.Cause()};
    return summary.Lines(settingOf(options));
}

// The changes of a built file, in runs where its format reads it so.
std::vector<std::string> changesOfBuilt(const DesignFormat& format, const DesignOptions& options,
                                        const BuiltFile& file, const Design& design) {
    return file.runs ? changesInRuns(format, options, file.runs, design)
                     : changesOf(format, options, file.read, design);
}

// The read-back runs while the output goes to disk, on the bytes written;
// first runs before that, once the output is built and its commit begun.
Written saveAndReadBack(const FileKind& kind, const fs::path& output, const DesignOptions& options,
                        const Design& design, Failure& failure,
                        const std::function<void()>& first = {}) {
    Written w;
    w.saved = SaveDesignBuilt(
        kind, output, options, design,
        [&](const BuiltFile& file) {
            return CommitWhile([&] { return file.commit(failure); },
                               [&] {
                                   if (first)
                                       first();
                                   w.changes = changesOfBuilt(*kind.design, options, file, design);
                               });
        },
        failure);
    if (!w.saved)
        w.changes.clear();
    return w;
}

// In a group the commit only hands the file to the group, so the bytes built
// are read back first, on this thread; the output is never read from disk.
Written readBackAndHand(const FileKind& kind, const fs::path& output, const DesignOptions& options,
                        const Design& design, Failure& failure) {
    Written w;
    w.saved = SaveDesignBuilt(
        kind, output, options, design,
        [&](const BuiltFile& file) {
            w.changes = changesOfBuilt(*kind.design, options, file, design);
            return file.commit(failure);
        },
        failure);
    if (!w.saved)
        w.changes.clear();
    return w;
}

// A folder of its own beside the output, so that the file tried there has
// the output's name (DST keeps it as its label) and its file system. It is
// named as the temporary files are, so that one recipe finds every leftover,
// and open to the saver alone: the file tried there has the plain mode of a
// new file, whatever the output's.
bool makeScratchFolder(const fs::path& output, fs::path& folder, std::error_code& ec) {
    static std::atomic<unsigned> counter{0};
    const fs::path dir = output.has_parent_path() ? output.parent_path() : fs::path(".");
    const std::uint64_t seed =
        std::uint64_t(ProcessId()) << 32 ^ counter++ ^
        std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    for (unsigned attempt = 0; attempt < kScratchAttempts; ++attempt) {
        folder = dir / TempFileName(seed, attempt);
        if (fs::create_directory(LongSystemPath(folder), ec)) {
            fs::permissions(LongSystemPath(folder), fs::perms::owner_all, ec);
            return true;
        }
        if (ec && ec != std::errc::file_exists)
            return false;
    }
    ec = std::make_error_code(std::errc::file_exists);
    return false;
}

// Under strict the design is first written beside the output and read back
// there, so that a change leaves the output as it was.
Written tryBeside(const FileKind& kind, const fs::path& output, const DesignOptions& options,
                  const Design& design, Failure& failure) {
    if (!CheckWritable(output, failure)) {
        failure.path = output;
        return {};
    }
    fs::path folder;
    std::error_code ec;
    std::uint64_t leftover = 0;
    {
        LeftoverLock lock;
        if (!makeScratchFolder(output, folder, ec)) {
            failure = Failure::Of(FailureKind::Unwritable, "cannot write: " + ec.message());
            failure.path = output;
            failure.system = ec;
            return {};
        }
        leftover = lock.Add(LongSystemPath(folder));
    }
    const fs::path trial = folder / output.filename();
    Written w = saveAndReadBack(kind, trial, options, design, failure);
    RemoveFolderOfFiles(folder);
    LeftoverLock().Forget(leftover);
    if (!w.saved)
        failure.path = output;
    return w;
}

// Damage first, then what the output's format changed: warnings, or under
// strict the failure.
bool judge(const fs::path& input, const fs::path& output, const DamageCheck& check,
           const std::vector<std::string>& notes, const Written& written, bool strict,
           Conversion& result, Failure& failure) {
    if (!check.read) {
        failure = Failure::Of(FailureKind::Unreadable, check.cause);
        failure.path = input;
        return false;
    }
    if (check.damage.problems) {
        Failure damage = Failure::Of(FailureKind::Damaged, DamageText(input, check.damage));
        damage.path = input;
        if (strict) {
            failure = std::move(damage);
            return false;
        }
        result.warnings.push_back(FailureLine(damage));
    }
    for (const std::string& note : notes)
        result.warnings.push_back(note);
    for (const std::string& change : written.changes)
        result.warnings.push_back(DisplayPath(output) + ": " + change);
    if (strict && !written.changes.empty()) {
        failure = Failure::Of(FailureKind::Unwritable,
                              "not written: its format changes the design (--strict)");
        failure.path = output;
        return false;
    }
    return true;
}

} // namespace

namespace {

std::vector<std::string> readBackChanges(const DesignFormat& format, const fs::path& written,
                                         const DesignOptions& options, const Design& design) {
    return changesOf(
        format, options,
        [&](Design& back, Failure& cause) {
            return LoadDesignAs(format, written, options, back, cause);
        },
        design);
}

} // namespace

std::vector<std::string> ReadBackChanges(const fs::path& written, const DesignOptions& options,
                                         const Design& design) {
    return readBackChanges(*FileKindOf(written).design, written, options, design);
}

// The formats of both files, worked out once, for every step.
struct GroupedConversion::State {
    fs::path input, output;
    FileKind inputKind;
    FileKind outputKind;
    DesignOptions options;
    bool strict = false;
    DesignEditStep edit;
    std::vector<std::string> notes; // of the edit
    DamageCheck damage;
    Design design; // until the read-back
    int stitches = 0;
    std::optional<Written> written; // read back already
};

GroupedConversion::GroupedConversion(const fs::path& input, const fs::path& output,
                                     const DesignOptions& options, bool strict, DesignEditStep edit)
    : GroupedConversion(input, FileKindOf(input), output, FileKindOf(output), options, strict,
                        std::move(edit)) {}

GroupedConversion::GroupedConversion(const fs::path& input, const FileKind& inputKind,
                                     const fs::path& output, const FileKind& outputKind,
                                     const DesignOptions& options, bool strict, DesignEditStep edit)
    : m(new State{input,
                  output,
                  inputKind,
                  outputKind,
                  options,
                  strict,
                  std::move(edit),
                  {},
                  {},
                  {},
                  0,
                  {}}) {}

GroupedConversion::~GroupedConversion() = default;
GroupedConversion::GroupedConversion(GroupedConversion&&) noexcept = default;
GroupedConversion& GroupedConversion::operator=(GroupedConversion&&) noexcept = default;

int GroupedConversion::Stitches() const {
    return m->stitches;
}

// Under strict every check is made on a file tried beside the output, so the
// output itself is written last and never read back.
bool GroupedConversion::Start(CAtomicFileGroup* group, Conversion& result, Failure& failure) {
    result = Conversion();
    PendingDamage damage;
    if (!loadChecked(m->inputKind, m->input, m->options, group != nullptr, m->design, damage,
                     failure))
        return false;
    if (m->edit && !m->edit(m->design, m->notes, failure))
        return false;
    result.stitches = m->stitches = m->design.length();
    const auto countPoints = [&] { result.needlePoints = CountNeedlePoints(m->design); };
    if (m->strict || group)
        countPoints();
    if (m->strict) {
        const Written written = tryBeside(m->outputKind, m->output, m->options, m->design, failure);
        if (!written.saved ||
            !judge(m->input, m->output, damage.get(), m->notes, written, true, result, failure))
            return false;
    }
    if (!group && !m->strict) {
        // Alone, the output is read back as it goes to disk. The input's
        // check, which the building of the output hides, is done with
        // first, so that its thread and its copy of the input are gone
        // before the read-back takes a second design; the needle points are
        // counted there too, while the output goes to disk.
        m->written = saveAndReadBack(m->outputKind, m->output, m->options, m->design, failure, [&] {
            countPoints();
            m->damage = damage.get();
        });
        return m->written->saved;
    }
    std::optional<CAtomicFileGroup::Collecting> collecting;
    if (group)
        collecting.emplace(*group);
    if (!m->strict && m->outputKind.design && m->outputKind.design->build) {
        m->written = readBackAndHand(m->outputKind, m->output, m->options, m->design, failure);
        if (!m->written->saved)
            return false;
    } else if (!SaveDesign(m->outputKind, m->output, m->options, m->design, failure)) {
        return false;
    }
    // Taken here, so that no thread of a group's checks outlives its file's
    // start; the design is held only for a read-back still to come, so that
    // a worker's memory does not grow with each file its group holds.
    if (!m->strict)
        m->damage = damage.get();
    if (m->strict || m->written)
        m->design.reset();
    return true;
}

bool GroupedConversion::Finish(const std::error_code& committed, Conversion& result,
                               Failure& failure) {
    if (committed) {
        failure = Failure::Of(FailureKind::Unwritable,
                              DescribeFailure("cannot write the file", committed));
        failure.path = m->output;
        failure.system = committed;
        return false;
    }
    if (m->strict)
        return true;
    const Written written = m->written
                                ? *m->written
                                : Written{true, readBackChanges(*m->outputKind.design, m->output,
                                                                m->options, m->design)};
    m->design.reset();
    return judge(m->input, m->output, m->damage, m->notes, written, false, result, failure);
}

bool LoadDesignChecked(const fs::path& input, const DesignOptions& options, Design& design,
                       InputDamage& damage, Failure& failure) {
    PendingDamage pending;
    const FileKind kind = FileKindOf(input);
    pending.later = checkDamage(kind.design, input, std::launch::async);
    const bool loaded = LoadDesign(kind, input, options, design, failure);
    const DamageCheck check = pending.get();
    damage = check.read ? check.damage : InputDamage();
    return loaded;
}

bool WriteDesignChecked(const fs::path& output, const DesignOptions& options, const Design& design,
                        bool strict, std::vector<std::string>& changes, Failure& failure) {
    const FileKind kind = FileKindOf(output);
    const Written written = strict ? tryBeside(kind, output, options, design, failure)
                                   : saveAndReadBack(kind, output, options, design, failure);
    changes = written.changes;
    if (!written.saved || !strict)
        return written.saved;
    if (!changes.empty()) {
        failure =
            Failure::Of(FailureKind::Unwritable, "not written: its format changes the design");
        failure.path = output;
        return false;
    }
    return SaveDesign(kind, output, options, design, failure);
}

bool ConvertFile(const fs::path& input, const FileKind& inputKind, const fs::path& output,
                 const FileKind& outputKind, const DesignOptions& options, bool strict,
                 Conversion& result, Failure& failure, const DesignEditStep& edit) {
    GroupedConversion conversion(input, inputKind, output, outputKind, options, strict, edit);
    return conversion.Start(nullptr, result, failure) && conversion.Finish({}, result, failure);
}
