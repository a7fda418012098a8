#include "tools/schiffli/render/renderer_module.h"

#include "schiffli/platform/paths.h"

#include <dlfcn.h>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

#define SCHIFFLI_STRINGIFY(x) #x
#define SCHIFFLI_NAME_OF(x) SCHIFFLI_STRINGIFY(x)

using Entry = int (*)(int, char**);

// Beside the executable in the build tree, in the library folder once installed.
std::vector<fs::path> Candidates() {
    const fs::path dir = fs::path(ExecutablePath()).parent_path();
    return {dir / SCHIFFLI_RENDERER_FILE, dir / SCHIFFLI_RENDERER_INSTALL_DIR / SCHIFFLI_RENDERER_FILE};
}

Entry OpenRenderer(std::string& error) {
    std::error_code ec;
    for (const fs::path& file : Candidates()) {
        if (!fs::is_regular_file(file, ec))
            continue;
        void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            error = std::string("cannot load the renderer: ") + ::dlerror();
            return nullptr;
        }
        const auto entry =
            reinterpret_cast<Entry>(::dlsym(module, SCHIFFLI_NAME_OF(SCHIFFLI_RENDERER_ENTRY)));
        if (!entry)
            error = "cannot load the renderer: " + file.string() + " has no entry";
        return entry;
    }
    error = std::string("cannot load the renderer: ") + SCHIFFLI_RENDERER_FILE +
            " is missing beside the executable";
    return nullptr;
}

} // namespace

bool RunInRenderer(int argc, char** argv, int& code) {
    std::string error;
    const Entry entry = OpenRenderer(error);
    if (entry)
        code = entry(argc, argv);
    return entry != nullptr;
}

Renderer LoadRenderer(std::string& error) {
    // The module could not be loaded when the command began; the cause is
    // told once the command's arguments and its design have been checked.
    if (OpenRenderer(error))
        error = "cannot load the renderer: it was not there when the command began";
    return {};
}
