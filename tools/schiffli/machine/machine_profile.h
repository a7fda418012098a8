#ifndef SCHIFFLI_TOOLS_MACHINE_PROFILE_H
#define SCHIFFLI_TOOLS_MACHINE_PROFILE_H

#include "schiffli/platform/failure.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The machine a design is made for, as a JSON file that --machine names:
// every key is optional and has the default below.
struct MachineProfile {
    std::string name;               // free text for people
    double needleGaugeMm = 27.07;   // between neighbouring needles of the row (4/4)
    std::uint32_t needles = 1008;   // in the row
    double frameTravelXMm = 162.42; // how far the frame moves across the row (24/4)
    double frameTravelYMm = 350;    // and along the needles
    double longestStitchMm = 12;    // the longest stitch the machine takes
    double stitchesPerMinute = 200;
    double secondsPerStop = 60; // a colour change or stop, threading included
    double designUnitMm = 0.1;  // one unit of the design's coordinates

    double UnitsToMm(double units) const { return units * designUnitMm; }
    double MmToUnits(double mm) const { return mm / designUnitMm; }
};

// One key of the profile file: its name, what it means, its unit.
struct ProfileKey {
    const char* key;
    const char* label;
    const char* unit;
};
const std::vector<ProfileKey>& ProfileKeys();

// Reads a profile; unknown keys and values out of range are errors. failure
// names the file, its text the key. given, when there, receives the keys
// that the file sets.
bool LoadMachineProfile(const std::filesystem::path& path, MachineProfile& profile,
                        Failure& failure, std::vector<std::string>* given = nullptr);
bool MachineProfileFromJson(const nlohmann::json& value, MachineProfile& profile,
                            std::string& error, std::vector<std::string>* given = nullptr);

// Every key with its value: a complete profile file.
nlohmann::ordered_json MachineProfileToJson(const MachineProfile& profile);

// The value of a key for people: "27.07", "1008".
std::string ProfileValueText(const MachineProfile& profile, const std::string& key);

#endif
