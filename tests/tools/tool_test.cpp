#include "tests/tools/tool_test.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string SourceDir() {
    const char* copy = std::getenv("SCHIFFLI_SOURCE_DIR");
    return copy && *copy ? copy : SCHIFFLI_SOURCE_DIR;
}

std::string ExamplesDir() {
    const char* copy = std::getenv("SCHIFFLI_SOURCE_DIR");
    return copy && *copy ? std::string(copy) + "/examples" : SCHIFFLI_EXAMPLES_DIR;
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
