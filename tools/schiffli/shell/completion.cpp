#include "tools/schiffli/shell/completion.h"

#include "tools/schiffli/shell/value_kinds.h"

#include <sstream>
#include <stdexcept>

namespace {

using Is = ValueKind::Is;

ValueKind kindOf(const CLI::App& command, const CLI::Option& option) {
    const std::optional<ValueKind> kind = ValueKindOf(command.get_name(), option);
    if (!kind)
        throw std::logic_error("no completion for " + command.get_name() + " " +
                               option.get_name(true));
    return *kind;
}

std::string joined(const std::vector<std::string>& words, const std::string& between = " ") {
    std::string out;
    for (const std::string& word : words)
        out += (out.empty() ? "" : between) + word;
    return out;
}

// bash: what to offer for a value of this kind, as the body of a case.
std::string bashOffer(const ValueKind& kind) {
    switch (kind.is) {
    case Is::Files:
        return "_schiffli_files \"$cur\" " + joined(kind.values);
    case Is::Folders:
        return "_schiffli_files \"$cur\"";
    case Is::Words:
        return "COMPREPLY=($(compgen -W \"" + joined(kind.values) + "\" -- \"$cur\"))";
    default:
        return "COMPREPLY=()";
    }
}

constexpr char kBashHead[] =
    R"(# Completion of the schiffli command for bash, made from its command definitions.

# Folders, and the files among the names that begin with $1 whose extension,
# in any case, is one of the others.
_schiffli_files() {
    local cur=$1 f ext IFS=$'\n'
    shift
    COMPREPLY=($(compgen -d -- "$cur"))
    for f in $(compgen -f -- "$cur"); do
        [ -f "$f" ] || continue
        for ext in "$@"; do
            if [[ ${f,,} == *."$ext" ]]; then
                COMPREPLY+=("$f")
                break
            fi
        done
    done
    compopt -o filenames 2>/dev/null || true
}

_schiffli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]} i n=0
)";

void bashCommand(std::ostream& out, const CLI::App& command) {
    std::vector<std::string> all, valued;
    out << "    " << command.get_name() << ")\n        case $prev in\n";
    for (const CLI::Option* option : NamedOptions(command)) {
        const std::vector<std::string> names = OptionNames(*option);
        all.insert(all.end(), names.begin(), names.end());
        const ValueKind kind = kindOf(command, *option);
        if (kind.is == Is::Flag)
            continue;
        valued.insert(valued.end(), names.begin(), names.end());
        out << "        " << joined(names, "|") << ") " << bashOffer(kind) << "; return ;;\n";
    }
    out << "        esac\n"
        << "        if [[ $cur == -* ]]; then\n"
        << "            COMPREPLY=($(compgen -W \"" << joined(all) << "\" -- \"$cur\"))\n"
        << "            return\n        fi\n";
    // Which positional the word is: the words before it that are neither
    // options nor their values ("=" splits KEY=VALUE into three words).
    out << "        for ((i = 2; i < COMP_CWORD; i++)); do\n"
        << "            case ${COMP_WORDS[i]} in\n";
    if (!valued.empty())
        out << "            " << joined(valued, "|") << "|=) ((i++)) ;;\n";
    out << "            -*) ;;\n            *) ((n++)) ;;\n            esac\n        done\n"
        << "        case $n in\n";
    const std::vector<const CLI::Option*> positionals = Positionals(command);
    for (std::size_t p = 0; p < positionals.size(); ++p) {
        const bool last = p + 1 == positionals.size();
        out << "        " << (last ? std::string("*") : std::to_string(p)) << ") "
            << bashOffer(kindOf(command, *positionals[p])) << " ;;\n";
    }
    out << "        esac\n        ;;\n";
}

// zsh: text inside the brackets or after the colons of an _arguments entry.
std::string zshText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else if (c == '[' || c == ']' || c == ':' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out;
}

std::string zshAction(const ValueKind& kind) {
    switch (kind.is) {
    case Is::Files:
        return "_files -g \"*.(#i)(" + joined(kind.values, "|") + ")(-.)\"";
    case Is::Folders:
        return "_files -/";
    case Is::Words:
        return "(" + joined(kind.values) + ")";
    default:
        return " ";
    }
}

void zshCommand(std::ostream& out, const CLI::App& command) {
    out << "    " << command.get_name() << ")\n        _arguments -s \\\n";
    for (const CLI::Option* option : NamedOptions(command)) {
        const ValueKind kind = kindOf(command, *option);
        const std::vector<std::string> names = OptionNames(*option);
        const std::string repeat = option->get_items_expected_max() > 1 ? "*" : "";
        const std::string help = "[" + zshText(ShortDescription(option->get_description())) + "]";
        const bool flag = kind.is == Is::Flag;
        const std::string value =
            flag ? "" : ":" + zshText(ValueName(*option)) + ":" + zshText(zshAction(kind));
        for (const std::string& name : names)
            out << "            '" << repeat << name << (flag ? "" : "=") << help << value
                << "' \\\n";
    }
    int index = 1;
    for (const CLI::Option* option : Positionals(command)) {
        const bool many = option->get_items_expected_max() > 1;
        out << "            '" << (many ? std::string("*") : std::to_string(index++)) << ":"
            << zshText(option->get_name(true)) << ":"
            << zshText(zshAction(kindOf(command, *option))) << "' \\\n";
    }
    out << "            && return\n        ;;\n";
}

} // namespace

std::string BashCompletion(const CLI::App& app) {
    std::ostringstream out;
    std::vector<std::string> names;
    for (const CLI::App* command : Subcommands(app))
        names.push_back(command->get_name());
    out << kBashHead << "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
        << "        COMPREPLY=($(compgen -W \"" << joined(names)
        << " --help --version\" -- \"$cur\"))\n"
        << "        return\n    fi\n    case ${COMP_WORDS[1]} in\n";
    for (const CLI::App* command : Subcommands(app))
        bashCommand(out, *command);
    out << "    esac\n}\n\ncomplete -F _schiffli schiffli\n";
    return out.str();
}

std::string ZshCompletion(const CLI::App& app) {
    std::ostringstream out;
    out << "#compdef schiffli\n"
        << "# Completion of the schiffli command for zsh, made from its command definitions.\n\n"
        << "_schiffli() {\n    local -a commands\n    commands=(\n";
    for (const CLI::App* command : Subcommands(app))
        out << "        '" << zshText(command->get_name()) << ":"
            << zshText(ShortDescription(command->get_description())) << "'\n";
    out << "    )\n    if (( CURRENT == 2 )); then\n"
        << "        _describe -t commands 'schiffli command' commands\n        return\n    fi\n"
        << "    local command=${words[2]}\n    shift words\n    (( CURRENT-- ))\n"
        << "    case $command in\n";
    for (const CLI::App* command : Subcommands(app))
        zshCommand(out, *command);
    out << "    esac\n    return 1\n}\n\n_schiffli \"$@\"\n";
    return out.str();
}
