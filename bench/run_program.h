#ifndef SCHIFFLI_BENCH_RUN_PROGRAM_H
#define SCHIFFLI_BENCH_RUN_PROGRAM_H

#include <string>
#include <vector>

// A program built beside the running benchmark.
std::string SiblingProgram(const std::string& name);

struct ProgramRun {
    double seconds = 0;
    long peakKiB = 0; // the most memory it held at once
};

// Runs the program with its output thrown away and waits for it; throws when
// it cannot start or exits other than with exitCode.
ProgramRun RunProgram(const std::vector<std::string>& argv, int exitCode = 0);
inline double RunProgramSeconds(const std::vector<std::string>& argv, int exitCode = 0) {
    return RunProgram(argv, exitCode).seconds;
}

#endif
