#ifndef SCHIFFLI_TOOLS_WEB_PAGE_MACHINE_H
#define SCHIFFLI_TOOLS_WEB_PAGE_MACHINE_H

#include <string>

// The machine the page measures against, as `--machine`, `--needles` and
// `--repeat` give it (each empty when not chosen; files in the current
// folder). Answers {"ok", "profile"} as JSON, or the command's failure.
std::string ChooseMachine(const std::string& profile, const std::string& needles,
                          const std::string& repeat);

// How the open design fits the chosen machine: the findings `check
// --machine` adds.
std::string FitOpenDesign();

// The fabric preview of `render --machine` at this width, kept for
// PictureNumbers as DrawOpenDesign keeps its picture.
std::string DrawFabricPreview(int width);

#endif
