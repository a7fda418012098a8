#ifndef SCHIFFLI_TOOLS_WEB_PAGE_SESSION_H
#define SCHIFFLI_TOOLS_WEB_PAGE_SESSION_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/design_options.h"
#include "tools/schiffli/machine/production_estimate.h"
#include "tools/schiffli/model/needle_figures.h"
#include "tools/schiffli/web/picture_record.h"

#include <memory>
#include <string>

// What the page has open. Its files live in the module's memory file system,
// named as the user's files are named, so that every message and figure
// reads as the command's would for the same file in the current folder.
struct PageSession {
    std::string file;
    DesignOptions options;
    Design design;
    NeedleFigures figures;
    bool hasDesign = false;
    MachineArgs machineArgs; // as the options would give the machine
    ProductionMachine machine;
    std::unique_ptr<PictureRecord> picture;
};

PageSession& Session();

// The settings as the page's editor holds them: KEY=VALUE, one a line.
std::vector<std::string> SettingLines(const std::string& text);

#endif
