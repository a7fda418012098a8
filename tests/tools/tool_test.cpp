#include "tests/tools/tool_test.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

// With its drive on Windows, where a path from the root alone is on the
// drive of whatever it is joined to.
std::string SourceDir() {
    const char* copy = std::getenv("SCHIFFLI_SOURCE_DIR");
    return std::filesystem::absolute(copy && *copy ? copy : SCHIFFLI_SOURCE_DIR).u8string();
}

std::string ExamplesDir() {
    const char* copy = std::getenv("SCHIFFLI_SOURCE_DIR");
    return std::filesystem::absolute(copy && *copy ? std::string(copy) + "/examples"
                                                   : SCHIFFLI_EXAMPLES_DIR)
        .u8string();
}

namespace {

#if defined(_WIN32)
const char kTemporaryFolderVariable[] = "TMP";

void setVariable(const char* name, const std::string& value) {
    ::_putenv_s(name, value.c_str()); // empty removes it
}
#else
const char kTemporaryFolderVariable[] = "TMPDIR";

void setVariable(const char* name, const std::string& value) {
    if (value.empty())
        ::unsetenv(name);
    else
        ::setenv(name, value.c_str(), 1);
}
#endif

} // namespace

TemporaryFolderAs::TemporaryFolderAs(const std::filesystem::path& folder) {
    setVariable(kTemporaryFolderVariable, folder.u8string());
}

TemporaryFolderAs::~TemporaryFolderAs() {
    setVariable(kTemporaryFolderVariable, std::string());
}

std::string GuidePage(const std::string& name) {
    std::ifstream in(SourceDir() + "/docs/" + name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void ToolTest::WriteText(const std::string& name, const std::string& text) const {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ToolTest::ReadText(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
