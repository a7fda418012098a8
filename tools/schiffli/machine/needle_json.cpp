#include "tools/schiffli/machine/needle_json.h"

#include "schiffli/needles/packed_size.h"
#include "tools/schiffli/bounded_json.h"
#include "tools/schiffli/machine/needle_runs.h"

#include <deque>
#include <initializer_list>
#include <limits>
#include <new>

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;
using Keys = std::initializer_list<const char*>;

constexpr Keys kPatternKeys = {"needles", "rapport", "working", "spare"};
constexpr Keys kRecordKeys = {"value", "code", "arg1", "arg2"};
constexpr Keys kOuterKeys = {"patterns", "records"};

std::string unknownKey(const std::string& where, Keys allowed, const std::string& key) {
    for (const char* known : allowed)
        if (key == known)
            return {};
    return where + ": unknown key \"" + key + "\"";
}

bool onlyKeys(const json& value, const std::string& where, Keys allowed, std::string& error) {
    if (!value.is_object()) {
        error = where + ": expected an object";
        return false;
    }
    for (const auto& item : value.items()) {
        error = unknownKey(where, allowed, item.key());
        if (!error.empty())
            return false;
    }
    return true;
}

bool integer(const json& object, const char* key, const std::string& where, long long min,
             long long max, long long& out, std::string& error) {
    const auto found = object.find(key);
    const std::string name = where + ": \"" + key + "\"";
    if (found == object.end()) {
        error = where + ": missing \"" + key + "\"";
        return false;
    }
    if (!found->is_number_integer()) {
        error = name + " must be an integer";
        return false;
    }
    const bool negative = !found->is_number_unsigned();
    const long long v = negative ? found->get<long long>() : -1;
    const unsigned long long u = negative ? 0 : found->get<unsigned long long>();
    if ((negative && v < min) || (!negative && u > static_cast<unsigned long long>(max))) {
        error = name + " is outside " + std::to_string(min) + ".." + std::to_string(max);
        return false;
    }
    out = negative ? v : static_cast<long long>(u);
    return true;
}

bool text(const json& object, const char* key, const std::string& where, bool required,
          std::string& out, std::string& error) {
    const auto found = object.find(key);
    if (found == object.end()) {
        if (required)
            error = where + ": missing \"" + key + "\"";
        return !required;
    }
    if (!found->is_string()) {
        error = where + ": \"" + key + "\" must be a text of needle runs such as \"0-1006/2\"";
        return false;
    }
    out = found->get<std::string>();
    return true;
}

// Sets the bits that the runs name in [from, to).
bool setRuns(const std::string& runs, std::uint64_t from, std::uint64_t to,
             std::vector<unsigned char>& bytes, const std::string& where, std::string& error) {
    const auto set = [&bytes](const NeedleRun& run) {
        for (std::uint64_t n = run.first; n <= run.last; n += run.step)
            bytes[std::size_t(n / 8)] |= static_cast<unsigned char>(1u << (n % 8));
    };
    if (ParseNeedleRuns(runs, from, to, set, error))
        return true;
    error = where + ": " + error;
    return false;
}

} // namespace

ordered_json NeedlePatternToJson(const TevSaurerNeedlesPattern& pattern) {
    ordered_json out = {{"needles", pattern.getNumberOfNeedles()},
                        {"rapport", pattern.getRapport()},
                        {"working", WorkingRuns(pattern)}};
    const std::string spare = SpareRuns(pattern);
    if (!spare.empty())
        out["spare"] = spare;
    return out;
}

bool NeedlePatternFromJson(const json& value, const std::string& where,
                           TevSaurerNeedlesPattern& pattern, std::string& error) {
    long long needles = 0, rapport = 0;
    std::string working, spare;
    if (!onlyKeys(value, where, kPatternKeys, error) ||
        !integer(value, "needles", where, 0, kMaxTextNeedles, needles, error) ||
        !integer(value, "rapport", where, 0, std::numeric_limits<std::uint32_t>::max(), rapport,
                 error) ||
        !text(value, "working", where, true, working, error) ||
        !text(value, "spare", where, false, spare, error))
        return false;
    const std::uint32_t size = PackedSize(std::uint32_t(needles));
    std::vector<unsigned char> bytes(std::size_t(size) + 1);
    if (!setRuns(working, 0, std::uint64_t(needles), bytes, where + ": \"working\"", error) ||
        !setRuns(spare, std::uint64_t(needles), std::uint64_t(8) * size, bytes,
                 where + ": \"spare\"", error))
        return false;
    pattern.setNeedlesPattern(std::uint32_t(needles), bytes.data());
    pattern.setRapport(std::uint32_t(rapport));
    if (pattern.getNumberOfNeedles() != std::uint32_t(needles))
        throw std::bad_alloc(); // the library could not take them
    return true;
}

ordered_json FileRecordToJson(const TevSaurerFileRec& record) {
    return {{"value", record.value},
            {"code", record.saurer.code},
            {"arg1", record.saurer.arg1},
            {"arg2", record.saurer.arg2}};
}

bool FileRecordFromJson(const json& value, const std::string& where, TevSaurerFileRec& record,
                        std::string& error) {
    long long v = 0, code = 0, arg1 = 0, arg2 = 0;
    if (!onlyKeys(value, where, kRecordKeys, error) ||
        !integer(value, "value", where, 0, 255, v, error) ||
        !integer(value, "code", where, 0, 255, code, error) ||
        !integer(value, "arg1", where, -32768, 32767, arg1, error) ||
        !integer(value, "arg2", where, -32768, 32767, arg2, error))
        return false;
    record.value = std::uint8_t(v);
    record.saurer.code = std::uint8_t(code);
    record.saurer.arg1 = std::int16_t(arg1);
    record.saurer.arg2 = std::int16_t(arg2);
    return true;
}

ordered_json NeedleDataToJson(const NeedleData& data, bool withRecords) {
    ordered_json patterns = ordered_json::array();
    for (const TevSaurerNeedlesPattern& pattern : data.patterns)
        patterns.push_back(NeedlePatternToJson(pattern));
    ordered_json out = {{"patterns", patterns}};
    if (withRecords) {
        ordered_json records = ordered_json::array();
        for (const TevSaurerFileRec& record : data.records)
            records.push_back(FileRecordToJson(record));
        out["records"] = records;
    }
    return out;
}

namespace {

// The patterns as they are read, in a deque, which never copies what it
// holds as it grows: the pattern class cannot be moved, so a growing vector
// would hold every pattern twice for a moment.
using Staged = std::deque<TevSaurerNeedlesPattern>;

// One element of a list, read into its place at the end of the list.
bool readElement(const std::string& list, std::size_t index, const json& element, Staged& patterns,
                 NeedleData& data, std::string& error) {
    const std::string where = list + "[" + std::to_string(index) + "]";
    if (list == "records") {
        TevSaurerFileRec record;
        if (!FileRecordFromJson(element, where, record, error))
            return false;
        data.records.push_back(record);
        return true;
    }
    try {
        patterns.emplace_back();
        return NeedlePatternFromJson(element, where, patterns.back(), error);
    } catch (const std::bad_alloc&) {
        const auto needles = element.find("needles");
        error = "not enough memory for " + std::to_string(index + 1) + " patterns of " +
                (needles == element.end() ? std::string("?") : needles->dump()) + " needles";
        return false;
    }
}

// Each staged pattern is let go as soon as its copy is in place.
void takeStaged(Staged& patterns, NeedleData& data) {
    data.patterns.reserve(patterns.size());
    for (TevSaurerNeedlesPattern& pattern : patterns) {
        data.patterns.push_back(pattern);
        pattern = TevSaurerNeedlesPattern();
    }
}

} // namespace

// Each pattern and record is taken as soon as it is read, so that the text
// costs no more than its largest element on top of what it holds.
bool NeedleDataFromJson(const std::string& text, NeedleData& data, bool& hasRecords,
                        std::string& error) {
    data = NeedleData();
    JsonReading how;
    how.keepDepth = 3;
    std::string unknown;
    how.refuseKey = [&unknown](int depth, const std::string& where, const std::string& key) {
        if (depth == 1) {
            if (unknown.empty())
                unknown = unknownKey(where, kOuterKeys, key);
            return std::string();
        }
        return unknownKey(where, where.rfind("records", 0) == 0 ? kRecordKeys : kPatternKeys, key);
    };
    how.keepKey = [](const std::string& key) { return unknownKey({}, kOuterKeys, key).empty(); };
    Staged patterns;
    how.element = [&](const std::string& list, std::size_t index, const json& element,
                      std::string& fault) {
        return readElement(list, index, element, patterns, data, fault);
    };
    json outer;
    if (!ReadBoundedJson(text, how, outer, error))
        return false;
    try {
        takeStaged(patterns, data);
    } catch (const std::bad_alloc&) {
        error = "not enough memory for " + std::to_string(patterns.size()) + " patterns";
        return false;
    }
    if (!outer.is_object() || !outer.contains("patterns")) {
        error = "expected an object with a \"patterns\" array";
        return false;
    }
    if (!unknown.empty()) {
        error = unknown;
        return false;
    }
    hasRecords = outer.contains("records");
    for (const char* list : kOuterKeys)
        if (outer.contains(list) && !outer[list].is_array()) {
            error = std::string("\"") + list + "\" must be an array";
            return false;
        }
    return true;
}
