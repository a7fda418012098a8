#include "tools/schiffli/commands/setting_option.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cwchar>

namespace {

std::string narrow(const wchar_t* key) {
    return std::string(key, key + std::wcslen(key));
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

std::string keyList() {
    std::string list;
    for (int i = 0; i < CSaurerFile::GetSettingCount(); ++i)
        list += (i ? ", " : "") + narrow(CSaurerFile::GetSettingKey(i));
    return list;
}

const wchar_t* findKey(const std::string& name) {
    for (int i = 0; i < CSaurerFile::GetSettingCount(); ++i)
        if (upper(name) == narrow(CSaurerFile::GetSettingKey(i)))
            return CSaurerFile::GetSettingKey(i);
    return nullptr;
}

bool parseInt(const std::string& text, int& value) {
    const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return begin != end && ec == std::errc() && ptr == end;
}

} // namespace

void AddSettingOption(CLI::App* sub, std::vector<std::string>& raw) {
    sub->add_option("--setting", raw,
                    "Override a T15 setting for this run, KEY=VALUE; KEY is one of " + keyList())
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
}

bool ParseSettings(const std::vector<std::string>& raw, DesignOptions& options,
                   std::string& error) {
    for (const std::string& text : raw) {
        const std::size_t eq = text.find('=');
        const wchar_t* key = findKey(text.substr(0, eq));
        if (eq == std::string::npos) {
            error = "--setting " + text + ": expected KEY=VALUE";
            return false;
        }
        if (!key) {
            error = "--setting " + text + ": unknown key (known: " + keyList() + ")";
            return false;
        }
        int value = 0;
        if (!parseInt(text.substr(eq + 1), value)) {
            error = "--setting " + text + ": the value is not a 32-bit integer";
            return false;
        }
        options.settings.push_back({key, value});
    }
    return true;
}
