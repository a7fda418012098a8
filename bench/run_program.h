#ifndef SCHIFFLI_BENCH_RUN_PROGRAM_H
#define SCHIFFLI_BENCH_RUN_PROGRAM_H

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// A program built beside the running benchmark.
std::string SiblingProgram(const std::string& name);

struct ProgramRun {
    double seconds = 0;
    long peakKiB = 0; // the most memory it held at once
};

// Runs the program with its output thrown away and waits for it; throws when
// it cannot start or exits other than 0.
ProgramRun RunProgram(const std::vector<std::string>& argv);

inline double RunProgramSeconds(const std::vector<std::string>& argv) {
    return RunProgram(argv).seconds;
}

// Runs program and then floor in each iteration, the program's time the
// iteration's, and reports ms_per_run, floor_ms_per_run, their ratio
// (ratio_to_floor) and own_ms_per_run.
void TimeAgainstFloor(benchmark::State& state, const std::vector<std::string>& program,
                      const std::vector<std::string>& floor);

#endif
