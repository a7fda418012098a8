#include "tools/schiffli/commands.h"

#include <map>

namespace {

std::map<CLI::App*, std::function<int()>>& actions() {
    static std::map<CLI::App*, std::function<int()>> all;
    return all;
}

} // namespace

const std::vector<Command>& AllCommands() {
    static const std::vector<Command> all = {};
    return all;
}

void SetCommandAction(CLI::App* sub, std::function<int()> action) {
    actions()[sub] = std::move(action);
}

int RunSelectedCommand() {
    for (auto& [sub, action] : actions())
        if (sub->parsed())
            return action();
    return kExitUsage;
}
