#include "tools/schiffli/render/renderer_module.h"

#include "schiffli/platform/paths.h"

#include <dlfcn.h>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

#define SCHIFFLI_STRINGIFY(x) #x
#define SCHIFFLI_NAME_OF(x) SCHIFFLI_STRINGIFY(x)

// Beside the executable in the build tree, in the library folder once installed.
std::vector<fs::path> Candidates() {
    const fs::path dir = fs::path(ExecutablePath()).parent_path();
    return {dir / SCHIFFLI_RENDERER_FILE, dir / SCHIFFLI_RENDERER_INSTALL_DIR / SCHIFFLI_RENDERER_FILE};
}

} // namespace

Renderer LoadRenderer(std::string& error) {
    std::error_code ec;
    for (const fs::path& file : Candidates()) {
        if (!fs::is_regular_file(file, ec))
            continue;
        void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            error = std::string("cannot load the renderer: ") + ::dlerror();
            return {};
        }
        using Entry = const Renderer* (*)();
        const auto entry =
            reinterpret_cast<Entry>(::dlsym(module, SCHIFFLI_NAME_OF(SCHIFFLI_RENDERER_ENTRY)));
        if (!entry) {
            error = "cannot load the renderer: " + file.string() + " has no entry";
            return {};
        }
        return *entry();
    }
    error = std::string("cannot load the renderer: ") + SCHIFFLI_RENDERER_FILE +
            " is missing beside the executable";
    return {};
}
