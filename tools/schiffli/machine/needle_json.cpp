#include "tools/schiffli/machine/needle_json.h"

#include "schiffli/needles/packed_size.h"
#include "tools/schiffli/machine/needle_runs.h"

#include <initializer_list>
#include <limits>

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

bool onlyKeys(const json& value, const std::string& where,
              std::initializer_list<const char*> allowed, std::string& error) {
    if (!value.is_object()) {
        error = where + ": expected an object";
        return false;
    }
    for (const auto& item : value.items()) {
        bool known = false;
        for (const char* key : allowed)
            known = known || item.key() == key;
        if (!known) {
            error = where + ": unknown key \"" + item.key() + "\"";
            return false;
        }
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

template <typename T, typename F>
bool listFromJson(const json& value, const char* key, std::vector<T>& out, F read,
                  std::string& error) {
    const auto found = value.find(key);
    if (!found->is_array()) {
        error = std::string("\"") + key + "\" must be an array";
        return false;
    }
    for (std::size_t i = 0; i < found->size(); ++i) {
        T item;
        if (!read((*found)[i], std::string(key) + "[" + std::to_string(i) + "]", item, error))
            return false;
        out.push_back(item);
    }
    return true;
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
    if (!onlyKeys(value, where, {"needles", "rapport", "working", "spare"}, error) ||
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
    if (pattern.getNumberOfNeedles() == std::uint32_t(needles))
        return true;
    error = where + ": no memory for " + std::to_string(needles) + " needles";
    return false;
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
    if (!onlyKeys(value, where, {"value", "code", "arg1", "arg2"}, error) ||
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

bool NeedleDataFromJson(const json& value, NeedleData& data, bool& hasRecords,
                        std::string& error) {
    data = NeedleData();
    if (!value.is_object() || !value.contains("patterns")) {
        error = "expected an object with a \"patterns\" array";
        return false;
    }
    if (!onlyKeys(value, "the outer object", {"patterns", "records"}, error))
        return false;
    hasRecords = value.contains("records");
    std::vector<TevSaurerNeedlesPattern>& patterns = data.patterns;
    return listFromJson(value, "patterns", patterns, NeedlePatternFromJson, error) &&
           (!hasRecords || listFromJson(value, "records", data.records, FileRecordFromJson, error));
}
