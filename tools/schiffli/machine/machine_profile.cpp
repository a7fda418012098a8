#include "tools/schiffli/machine/machine_profile.h"

#include "tools/schiffli/bounded_json.h"
#include "tools/schiffli/platform_files.h"

#include <cmath>
#include <cstdio>

namespace {

using json = nlohmann::json;

constexpr std::uint32_t kMaxNeedles = 100000;

// Every key of a profile file in the order it is listed. The ranges are wide
// enough for any machine that exists, narrow enough that the figures
// computed from them stay finite and readable. name and needles are read by
// their own rules; the rest are numbers.
struct ProfileField {
    ProfileKey shown;
    double MachineProfile::*member; // null for name and needles
    double least;
    double most;
};

const ProfileField kFields[] = {
    {{"name", "name", ""}, nullptr, 0, 0},
    {{"needleGaugeMm", "needle gauge", "mm"}, &MachineProfile::needleGaugeMm, 1, 1000},
    {{"needles", "needles", ""}, nullptr, 0, 0},
    {{"frameTravelXMm", "frame travel x", "mm"}, &MachineProfile::frameTravelXMm, 0.1, 100000},
    {{"frameTravelYMm", "frame travel y", "mm"}, &MachineProfile::frameTravelYMm, 0.1, 100000},
    {{"longestStitchMm", "longest stitch", "mm"}, &MachineProfile::longestStitchMm, 0.1, 1000},
    {{"stitchesPerMinute", "speed", "stitches per minute"},
     &MachineProfile::stitchesPerMinute,
     1,
     100000},
    {{"secondsPerStop", "per stop", "seconds"}, &MachineProfile::secondsPerStop, 0, 86400},
    {{"designUnitMm", "design unit", "mm"}, &MachineProfile::designUnitMm, 0.001, 10},
};

const ProfileField* numberField(const std::string& key) {
    for (const ProfileField& k : kFields)
        if (k.member && key == k.shown.key)
            return &k;
    return nullptr;
}

std::string realText(double v);
std::string unknownKey(const std::string& key);

bool readNumber(const ProfileField& k, const json& value, MachineProfile& profile,
                std::string& error) {
    const double v = value.is_number() ? value.get<double>() : k.least - 1;
    if (!std::isfinite(v) || v < k.least || v > k.most) {
        error = std::string("\"") + k.shown.key + "\" must be a number from " + realText(k.least) +
                " to " + realText(k.most);
        return false;
    }
    profile.*k.member = v;
    return true;
}

bool readNeedles(const json& value, MachineProfile& profile, std::string& error) {
    if (!value.is_number_unsigned() || value.get<unsigned long long>() < 1 ||
        value.get<unsigned long long>() > kMaxNeedles) {
        error = "\"needles\" must be a whole number from 1 to " + std::to_string(kMaxNeedles);
        return false;
    }
    profile.needles = value.get<std::uint32_t>();
    return true;
}

bool readKey(const std::string& key, const json& value, MachineProfile& profile,
             std::string& error) {
    if (key == "name") {
        if (value.is_string()) {
            profile.name = value.get<std::string>();
            return true;
        }
        error = "\"name\" must be a text";
        return false;
    }
    if (key == "needles")
        return readNeedles(value, profile, error);
    if (const ProfileField* k = numberField(key))
        return readNumber(*k, value, profile, error);
    error = unknownKey(key);
    return false;
}

// Empty for a key of a profile.
std::string unknownKey(const std::string& key) {
    std::string known;
    for (const ProfileKey& k : ProfileKeys()) {
        if (key == k.key)
            return {};
        known += std::string(k.key) + (&k == &ProfileKeys().back() ? ")" : ", ");
    }
    return "unknown key \"" + key + "\" (known: " + known;
}

std::string realText(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.4f", v);
    std::string out = text;
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out;
}

} // namespace

const std::vector<ProfileKey>& ProfileKeys() {
    static const std::vector<ProfileKey> all = [] {
        std::vector<ProfileKey> keys;
        for (const ProfileField& field : kFields)
            keys.push_back(field.shown);
        return keys;
    }();
    return all;
}

bool MachineProfileFromJson(const json& value, MachineProfile& profile, std::string& error,
                            std::vector<std::string>* given) {
    if (!value.is_object()) {
        error = "expected an object of machine values";
        return false;
    }
    for (const auto& item : value.items()) {
        if (!readKey(item.key(), item.value(), profile, error))
            return false;
        if (given)
            given->push_back(item.key());
    }
    return true;
}

bool LoadMachineProfile(const std::filesystem::path& path, MachineProfile& profile,
                        Failure& failure, std::vector<std::string>* given) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, failure)) {
        failure.path = path;
        return false;
    }
    // Every value is one number or text: nothing deeper is kept, and a key
    // no profile has stops the reading where it stands.
    JsonReading how;
    how.refuseKey = [](int, const std::string&, const std::string& key) { return unknownKey(key); };
    json value;
    MachineProfile read;
    std::string error;
    if (!ReadBoundedJson(bytes, how, value, error) ||
        !MachineProfileFromJson(value, read, error, given)) {
        failure = Failure::Of(FailureKind::Damaged, error);
        failure.path = path;
        return false;
    }
    profile = read;
    return true;
}

nlohmann::ordered_json MachineProfileToJson(const MachineProfile& profile) {
    nlohmann::ordered_json out;
    out["name"] = profile.name;
    for (const ProfileKey& k : ProfileKeys()) {
        if (std::string(k.key) == "needles")
            out["needles"] = profile.needles;
        else if (const ProfileField* real = numberField(k.key))
            out[k.key] = profile.*real->member;
    }
    return out;
}

std::string ProfileValueText(const MachineProfile& profile, const std::string& key) {
    if (key == "name")
        return profile.name;
    if (key == "needles")
        return std::to_string(profile.needles);
    const ProfileField* k = numberField(key);
    return k ? realText(profile.*k->member) : std::string();
}
