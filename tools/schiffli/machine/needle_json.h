#ifndef SCHIFFLI_TOOLS_NEEDLE_JSON_H
#define SCHIFFLI_TOOLS_NEEDLE_JSON_H

#include "tools/schiffli/machine/needle_data.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// Needle patterns as text that people edit:
//   {"needles": 1008, "rapport": 1, "working": "0-1006/2"}
// working is a run list (needle_runs.h). "spare", present only when one is
// set, lists the set bits of the last byte above the last needle, numbered on
// from the needles, so that every bit of the pattern comes back.
nlohmann::ordered_json NeedlePatternToJson(const TevSaurerNeedlesPattern& pattern);
// Every key but "spare" is required and no other is allowed. error tells
// the fault; where names the pattern in it ("patterns[2]"). Throws
// std::bad_alloc when the needles do not fit in memory.
bool NeedlePatternFromJson(const nlohmann::json& value, const std::string& where,
                           TevSaurerNeedlesPattern& pattern, std::string& error);

// The most needles a pattern in text may have.
constexpr std::uint32_t kMaxTextNeedles = 1u << 24;

// A machine record of a design data file:
//   {"value": 0, "code": 1, "arg1": 10, "arg2": -5}
nlohmann::ordered_json FileRecordToJson(const TevSaurerFileRec& record);
bool FileRecordFromJson(const nlohmann::json& value, const std::string& where,
                        TevSaurerFileRec& record, std::string& error);

// {"patterns": [...]} and, with records, "records": [...].
nlohmann::ordered_json NeedleDataToJson(const NeedleData& data, bool withRecords);
// From the text of a file; hasRecords tells whether it had "records". A
// pattern that memory cannot hold fails with "not enough memory for ...".
bool NeedleDataFromJson(const std::string& text, NeedleData& data, bool& hasRecords,
                        std::string& error);

#endif
