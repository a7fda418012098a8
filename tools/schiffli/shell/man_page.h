#ifndef SCHIFFLI_TOOLS_SHELL_MAN_PAGE_H
#define SCHIFFLI_TOOLS_SHELL_MAN_PAGE_H

#include <CLI/CLI.hpp>

#include <string>

// The manual page schiffli(1) in roff, a section per command made from the
// command's own help and examples, so that the page says what --help says.
std::string ManPage(const CLI::App& app, const std::string& version);

#endif
