#include "tools/schiffli/shell/man_page.h"

#include "tools/schiffli/shell/value_kinds.h"

#include <sstream>

namespace {

// Text as roff shows it: backslashes and dashes kept, no line taken for a
// request.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        if (c == '\n')
            out += "\\&";
    }
    return (!out.empty() && (out[0] == '.' || out[0] == '\'')) ? "\\&" + out : out;
}

std::string usage(const CLI::App& command) {
    std::string text = "schiffli " + command.get_name() + " [OPTIONS]";
    for (const CLI::Option* option : Positionals(command))
        text += " " + option->get_name(true) + (option->get_items_expected_max() > 1 ? "..." : "");
    return text;
}

void writeOption(std::ostream& out, const CLI::Option& option) {
    out << ".TP\n";
    if (option.nonpositional()) {
        std::string names;
        for (const std::string& name : OptionNames(option))
            names += (names.empty() ? "\\fB" : "\\fR, \\fB") + roff(name);
        out << names << "\\fR";
        if (option.get_items_expected_max() > 0)
            out << " \\fI" << roff(ValueName(option)) << "\\fR";
    } else {
        out << "\\fI" << roff(option.get_name(true)) << "\\fR";
    }
    out << '\n' << roff(option.get_description());
    if (!option.get_default_str().empty())
        out << " (default " << roff(option.get_default_str()) << ")";
    out << '\n';
}

// The lines of a footer that are examples: those indented by two spaces.
void writeExamples(std::ostream& out, const std::string& footer) {
    std::istringstream lines(footer);
    std::string line;
    bool any = false;
    while (std::getline(lines, line)) {
        if (line.rfind("  ", 0) != 0)
            continue;
        if (!any)
            out << ".PP\nExamples:\n.RS\n.nf\n";
        any = true;
        out << roff(line.substr(2)) << '\n';
    }
    if (any)
        out << ".fi\n.RE\n";
}

void writeCommand(std::ostream& out, const CLI::App& command) {
    out << ".SS \"" << roff(usage(command)) << "\"\n" << roff(command.get_description()) << '\n';
    for (const CLI::Option* option : Positionals(command))
        writeOption(out, *option);
    for (const CLI::Option* option : NamedOptions(command))
        writeOption(out, *option);
    writeExamples(out, command.get_footer());
}

constexpr char kFixedSections[] = R"(.SH FILES
.TP
.I $XDG_CONFIG_HOME/schiffli/t15.ini
The T15 settings, section PARAMETERS (~/.config/schiffli/t15.ini when
XDG_CONFIG_HOME is not set), made with the defaults when neither it nor the
system's file exists.
.TP
.I /etc/schiffli/t15.ini
The system's T15 settings, read when the user has none; never written.
.PP
\fBschiffli settings\fR tells which file is in effect and why.
.SH ENVIRONMENT
.TP
.B SCHIFFLI_SETTINGS_FILE
A settings file to read instead of the user's, as \fB\-\-settings\-file\fR
does for one run; only read, never written.
.TP
.B XDG_CONFIG_HOME
The folder of the user's settings.
.SH EXIT STATUS
0 success; 1 the operation failed (a bad, missing or unreadable input, an
unwritable target, problems found by \fBcheck\fR, damage or a change under
\fB\-\-strict\fR); 2 a usage error; 130 and 143 when interrupted by SIGINT or
SIGTERM, with every temporary file removed.
)";

} // namespace

std::string ManPage(const CLI::App& app, const std::string& version) {
    std::ostringstream out;
    std::string description = app.get_description();
    const std::string prefix = app.get_name() + ": ";
    if (description.rfind(prefix, 0) == 0)
        description.erase(0, prefix.size());
    out << ".TH SCHIFFLI 1 \"\" \"" << roff(version) << "\" \"User Commands\"\n"
        << ".SH NAME\nschiffli \\- " << roff(description) << '\n'
        << ".SH SYNOPSIS\n.B schiffli\n.I COMMAND\n[\\fIOPTIONS\\fR] [\\fIARGUMENTS\\fR]\n"
        << ".br\n.B schiffli \\-\\-version\n"
        << ".SH DESCRIPTION\n\\fBschiffli\\fR " << roff(description)
        << ". Every command has \\fB\\-\\-help\\fR with an example; the commands follow.\n"
        << ".SH COMMANDS\n";
    for (const CLI::App* command : Subcommands(app))
        writeCommand(out, *command);
    out << kFixedSections;
    return out.str();
}
