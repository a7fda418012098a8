#ifndef SCHIFFLI_BENCH_RUN_PROGRAM_H
#define SCHIFFLI_BENCH_RUN_PROGRAM_H

#include <string>
#include <vector>

// A program built beside the running benchmark.
std::string SiblingProgram(const std::string& name);

// Runs the program with its output thrown away and waits for it; throws when
// it cannot start or exits other than 0. Returns the seconds it took.
double RunProgramSeconds(const std::vector<std::string>& argv);

#endif
