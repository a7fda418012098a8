#ifndef SCHIFFLI_TOOLS_COMMANDS_CLI_TYPES_H
#define SCHIFFLI_TOOLS_COMMANDS_CLI_TYPES_H

// The parser's types by name, for headers that only pass them along: every
// source that includes <CLI/CLI.hpp> builds and destroys a copy of the
// parser's own validators when the program starts and ends.
namespace CLI {
class App;
class Option;
class ParseError;
} // namespace CLI

#endif
