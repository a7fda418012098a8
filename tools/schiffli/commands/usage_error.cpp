#include "tools/schiffli/commands/usage_error.h"
#include "tools/schiffli/printable.h"

#include <CLI/CLI.hpp>

namespace {

const CLI::App* parsedCommand(const CLI::App& app) {
    const std::vector<const CLI::App*> parsed = app.get_subcommands({});
    for (const CLI::App* sub : parsed)
        if (sub->parsed())
            return sub;
    return nullptr;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

bool isOption(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-';
}

// CLI11 names the unexpected arguments last to first; the parser still holds
// them in the order they came.
std::string extrasText(const CLI::App& app, const CLI::App* sub) {
    const std::vector<std::string> left = sub ? sub->remaining() : app.remaining();
    if (!sub && !left.empty() && !isOption(left.front()))
        return "unknown command " + left.front();
    std::vector<std::string> options, values;
    for (const std::string& arg : left)
        (isOption(arg) ? options : values).push_back(arg);
    std::string text;
    if (!options.empty())
        text = (options.size() == 1 ? "unknown option " : "unknown options ") + joined(options);
    if (!values.empty())
        text += (text.empty() ? "" : "; ") +
                std::string(values.size() == 1 ? "unexpected argument " : "unexpected arguments ") +
                joined(values);
    return text;
}

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

std::string HelpPointer(const CLI::App* sub) {
    return sub ? " (see schiffli " + sub->get_name() + " --help)" : " (see schiffli --help)";
}

std::string UsageErrorLine(const CLI::App& app, const CLI::ParseError& error) {
    const CLI::App* sub = parsedCommand(app);
    const bool extras = dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr;
    const std::string cause = extras ? extrasText(app, sub) : oneLine(error.what());
    return "schiffli: " + (sub ? sub->get_name() + ": " : std::string()) + Printable(cause) +
           HelpPointer(sub);
}
