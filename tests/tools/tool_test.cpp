#include "tests/tools/tool_test.h"

#include <fstream>
#include <sstream>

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
