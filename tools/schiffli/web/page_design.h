#ifndef SCHIFFLI_TOOLS_WEB_PAGE_DESIGN_H
#define SCHIFFLI_TOOLS_WEB_PAGE_DESIGN_H

#include <string>

// The page's calls about its file, each answered as JSON text: {"ok": false,
// "error": ..., "warnings": [...]} when it fails, the command's own JSON
// inside the answer otherwise.

// Opens a design or needle file that the page has put in the current folder;
// settings as `--setting`, KEY=VALUE a line. The answer's "info" is what
// `info --json` prints of it.
std::string OpenFile(const std::string& file, const std::string& settings);

// What `check` finds in the open file: "findings", each with its offset,
// level and message.
std::string CheckOpenFile();

// The open file converted as `convert` does it into output, in the current
// folder; "warnings" are those the command prints.
std::string ConvertOpenFile(const std::string& output, const std::string& settings,
                            bool splitLongStitches);

// Whether the settings' lines read as `--setting` takes them.
std::string CheckSettings(const std::string& settings);

// Each T15 setting, the value it acts as for the open file (its default
// unless the settings it was opened with give one) and what it means.
std::string SettingsInEffect();

#endif
