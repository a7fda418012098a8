#include "tools/schiffli/formats/setting_override.h"

#include "schiffli/t15/t15_setting_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cwchar>

std::string SettingKeyText(const wchar_t* key) { return std::string(key, key + std::wcslen(key)); }

namespace {

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

const wchar_t* findKey(const std::string& name) {
    for (const T15SettingRow& row : kT15SettingRows)
        if (upper(name) == SettingKeyText(row.key))
            return row.key;
    return nullptr;
}

bool parseInt(const std::string& text, int& value) {
    const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return begin != end && ec == std::errc() && ptr == end;
}

} // namespace

bool ParseSettingOverride(const std::string& key, const std::string& value,
                          SettingOverride& setting, std::string& cause) {
    const wchar_t* known = findKey(key);
    if (!known) {
        cause = "unknown key (known: " + SettingKeyList() + ")";
        return false;
    }
    if (!parseInt(value, setting.value)) {
        cause = "the value is not a 32-bit integer";
        return false;
    }
    setting.key = known;
    return true;
}

std::string SettingKeyList() {
    std::string list;
    for (const T15SettingRow& row : kT15SettingRows)
        list += (list.empty() ? "" : ", ") + SettingKeyText(row.key);
    return list;
}
