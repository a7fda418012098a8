#include "schiffli/platform/interrupt.h"
#include "schiffli/platform/paths.h"
#include "schiffli/platform/process.h"
#include "tools/schiffli/batch/batch_group.h"
#include "tools/schiffli/batch/batch_plan.h"
#include "tools/schiffli/batch/batch_progress.h"
#include "tools/schiffli/batch/batch_targets.h"
#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/long_stitch_option.h"
#include "tools/schiffli/commands/setting_option.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/formats/machine_formats.h"
#include "tools/schiffli/platform_files.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <iostream>
#include <memory>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr unsigned kMaxJobs = 1024;

struct BatchArgs {
    std::vector<std::string> inputs;
    std::string to;
    std::string outDir;
    unsigned jobs = 0;
    bool skipExisting = false;
    bool strict = false;
    SettingArgs settings;
    bool splitLongStitches = false;
};

// An output written no earlier than its input came from it as it now is.
bool upToDate(const BatchJob& job) {
    std::error_code ec, ec2;
    const fs::path target = LongSystemPath(job.output);
    const auto output = fs::last_write_time(target, ec);
    const auto input = fs::last_write_time(LongSystemPath(job.input), ec2);
    return !ec && !ec2 && fs::is_regular_file(target, ec) && output >= input;
}

// A job that fails or is skipped before it starts is reported at once; the
// others go to the worker's group.
void addJob(const BatchJob& job, const BatchArgs& args, BatchGroup& group,
            BatchProgress& progress) {
    if (!job.error.empty())
        progress.Failed(DisplayPath(job.input) + ": " + job.error);
    else if (args.skipExisting && upToDate(job))
        progress.Skipped(DisplayPath(job.input), DisplayPath(job.output));
    else
        group.Add(job);
}

// Each worker takes the next job until none is left, its outputs committed
// in groups. The settings file is read here, before any worker starts.
void runJobs(const std::vector<BatchJob>& jobs, BatchTargets& targets, const DesignOptions& options,
             unsigned workers, const BatchArgs& args, BatchProgress& progress) {
    DesignOptions shared = options;
    shared.t15 = RunT15Settings();
    std::atomic<std::size_t> next{0};
    const std::size_t groupFiles = BatchGroup::GroupFiles(jobs.size(), workers);
    const auto work = [&] {
        BatchGroup group(shared, args.strict, targets, progress, groupFiles);
        for (std::size_t i; (i = next++) < jobs.size();)
            addJob(jobs[i], args, group, progress);
    };
    std::vector<std::thread> threads;
    try {
        for (unsigned w = 0; w < workers; ++w)
            threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had (a memory limit): fewer workers.
    }
    if (threads.empty())
        work();
    for (std::thread& t : threads)
        t.join();
}

void printSummary(const BatchPlan& plan, const std::string& to, const BatchCounts& counts) {
    const std::size_t total = plan.jobs.size();
    std::cout << "converted " << counts.done - counts.failed - counts.skipped << " of " << total
              << (total == 1 ? " file" : " files");
    if (counts.warned)
        std::cout << " (" << counts.warned << " with warnings)";
    if (counts.skipped)
        std::cout << ", " << counts.skipped << " skipped as up to date";
    if (counts.failed)
        std::cout << ", " << counts.failed << " failed";
    if (std::size_t(counts.done) < total)
        std::cout << ", " << total - std::size_t(counts.done) << " not done";
    if (plan.inTargetFormat)
        std::cout << ", " << plan.inTargetFormat << " passed over as already ." << to;
    std::cout << '\n';
}

// What the batch does with T15: read its T15 inputs, write T15 outputs.
T15Use batchUse(const std::vector<BatchJob>& jobs, const FileKind& output) {
    T15Use use = T15UseOf(output, true);
    for (const BatchJob& job : jobs)
        use = use | T15UseOf(FileKindOf(job.input), false);
    return use;
}

int runBatch(const BatchArgs& args) {
    std::string to = args.to;
    if (!to.empty() && to[0] == '.')
        to.erase(0, 1);
    // The format named as a file of it is; a name with a dot or a folder in
    // it names none.
    const FileKind kind = FileKindOf(FilePath("design." + to));
    const DesignFormat* output = kind.extension.size() == to.size() ? kind.design : nullptr;
    if (!output)
        return ReportUsageError("--to " + args.to + ": unknown format (known: " + FormatList() +
                                ")");
    to = kind.extension;
    if (const int failed = CheckLongStitchOutput(args.splitLongStitches, *output))
        return failed;
    BatchPlan plan = PlanBatch(args.inputs, to, FilePath(args.outDir));
    const std::vector<BatchJob>& jobs = plan.jobs;
    BatchTargets targets(plan.jobs);
    DesignOptions options;
    options.splitLongStitches = args.splitLongStitches;
    if (const int failed = ApplySettings(args.settings, batchUse(jobs, kind), options))
        return failed;
    if (jobs.empty())
        return ReportFailure("no files to convert");
    std::error_code ec;
    const fs::path outDir = LongSystemPath(FilePath(args.outDir));
    if (!args.outDir.empty() && !fs::is_directory(outDir, ec) &&
        !fs::create_directories(outDir, ec))
        return ReportFailure(args.outDir + ": cannot create the folder: " + ec.message());
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned workers = std::min<std::size_t>(args.jobs ? args.jobs : cores, jobs.size());
    BatchProgress progress(int(jobs.size()), stderr, StandardErrorIsTerminal());
    const InterruptNote note([&progress, &plan, &to] {
        const BatchCounts done = progress.Stop();
        std::cout << "interrupted: ";
        printSummary(plan, to, done);
    });
    runJobs(jobs, targets, options, workers, args, progress);
    const BatchCounts counts = progress.Finish();
    printSummary(plan, to, counts);
    return counts.failed ? kExitFailed : kExitOk;
}

} // namespace

void AddBatchCommand(CLI::App& app) {
    auto args = std::make_shared<BatchArgs>();
    CLI::App* sub = app.add_subcommand(
        "batch", "Convert many files at once, in parallel; one failed file does not stop the rest");
    sub->add_option("INPUTS", args->inputs, "Files, or folders whose designs to convert")
        ->required();
    sub->add_option("--to", args->to, "Format to write: " + FormatList())
        ->type_name("FORMAT")
        ->required();
    sub->add_option("--out", args->outDir,
                    "Folder for the outputs (created when missing); default: beside each input")
        ->type_name("FOLDER");
    sub->add_option("--jobs", args->jobs, "Files converted at once; default: one per core")
        ->check(CLI::Range(1u, kMaxJobs));
    sub->add_flag("--strict", args->strict,
                  "Count a file as failed, and write nothing for it, when it is damaged or the "
                  "output's format changes its design");
    sub->add_flag("--skip-existing", args->skipExisting,
                  "Leave alone every output that is not older than its input");
    AddSettingOption(sub, args->settings);
    AddLongStitchOption(sub, args->splitLongStitches);
    AddExamples(sub, {"schiffli batch tapes/ --to pat --out converted/",
                      "schiffli batch a.t15 b.t15 --to csv"});
    SetCommandAction(sub, [args] { return runBatch(*args); });
}
