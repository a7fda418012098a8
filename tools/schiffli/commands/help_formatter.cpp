#include "tools/schiffli/commands/help_formatter.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The value's name and the checks after it, split at the colons outside
// brackets: "FILE[:INDEX]" is one name.
std::vector<std::string> splitTags(const std::string& type) {
    std::vector<std::string> tags(1);
    int depth = 0;
    for (const char c : type) {
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        if (c == ':' && depth == 0)
            tags.emplace_back();
        else
            tags.back() += c;
    }
    return tags;
}

// "UINT in [1 - 1024]" to "1 to 1024"; the checks by name in words.
std::string checkText(const std::string& tag) {
    const std::size_t open = tag.find(" in [");
    const std::size_t dash = tag.find(" - ", open);
    if (open != std::string::npos && dash != std::string::npos && tag.back() == ']')
        return tag.substr(open + 5, dash - open - 5) + " to " +
               tag.substr(dash + 3, tag.size() - dash - 4);
    if (tag == "POSITIVE")
        return "above 0";
    if (tag == "NONNEGATIVE")
        return "0 or more";
    return tag;
}

// " Needs: --a --b" as the parser prints it; nothing for no option.
std::string names(const char* label, const std::set<CLI::Option*>& options) {
    std::string text = options.empty() ? "" : label;
    for (const CLI::Option* option : options)
        text += " " + option->get_name();
    return text;
}

bool isChoice(const std::string& tag) {
    return tag.size() > 2 && tag.front() == '{' && tag.back() == '}';
}

// "{x,y}" to "x|y".
std::string choices(const std::string& tag) {
    std::string text = tag.substr(1, tag.size() - 2);
    for (char& c : text)
        if (c == ',')
            c = '|';
    return text;
}

std::string valueName(const std::string& base, bool positional) {
    if (base == "INT" || base == "UINT")
        return "N";
    if (base == "FLOAT")
        return "NUMBER";
    if (base == "TEXT")
        return positional ? "" : "TEXT";
    return base;
}

// "N (1 to 1024, default 6)", "MM (above 0, default 20)", "x|y"; empty
// for a positional text, which its name says.
std::string valueText(const CLI::Option& opt) {
    const bool positional = !opt.nonpositional();
    const std::vector<std::string> tags = splitTags(opt.get_type_name());
    std::string text = valueName(tags.front(), positional);
    std::string notes;
    for (std::size_t i = 1; i < tags.size(); ++i) {
        // A text of a set of values is named by them: "x|y".
        if (tags.front() == "TEXT" && isChoice(tags[i]))
            text = choices(tags[i]);
        else
            notes += (notes.empty() ? "" : ", ") + checkText(tags[i]);
    }
    if (!opt.get_default_str().empty())
        notes += (notes.empty() ? "default " : ", default ") + opt.get_default_str();
    if (!positional && opt.get_required())
        notes += notes.empty() ? "required" : ", required";
    if (!notes.empty())
        text += (text.empty() ? "(" : " (") + notes + ")";
    if (opt.get_expected_max() == CLI::detail::expected_max_vector_size)
        text += text.empty() ? "..." : " ...";
    return text;
}

class ValueFormatter : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* opt) const override {
        if (!opt->get_option_text().empty() || opt->get_type_size() == 0)
            return CLI::Formatter::make_option_opts(opt);
        const std::string text = valueText(*opt);
        return (text.empty() ? "" : " " + text) + names(" Needs:", opt->get_needs()) +
               names(" Excludes:", opt->get_excludes());
    }
};

} // namespace

void UseHelpFormatter(CLI::App& app) {
    app.formatter(std::make_shared<ValueFormatter>());
}

std::string OptionValueText(const CLI::Option& option) {
    return option.get_option_text().empty() ? valueText(option) : option.get_option_text();
}
