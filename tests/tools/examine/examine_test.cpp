#include "tests/tools/examine/examine_test.h"

#include "tools/schiffli/examine/check_file.h"
#include "tools/schiffli/examine/finding_report.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/file_kind.h"

#include <sstream>

std::vector<std::string> ExamineTest::Findings(const std::string& name, const Bytes& bytes) const {
    WriteBytes(Path(name), bytes);
    const DesignFormat* format = FileKindOf(name).design;
    EXPECT_NE(format, nullptr) << name;
    std::vector<std::string> lines;
    std::uint64_t last = 0;
    if (format)
        CheckFile(*format, Path(name), std::string(bytes.begin(), bytes.end()),
                  [&](const Finding& f) {
                      EXPECT_GE(f.offset, last) << f.message;
                      last = f.offset;
                      lines.push_back(std::to_string(f.offset) + "  " + LevelName(f.level) + "  " +
                                      f.message);
                  });
    return lines;
}

std::string ExamineTest::CheckText(const std::string& name, const Bytes& bytes) const {
    std::string text;
    for (const std::string& line : Findings(name, bytes))
        text += line + "\n";
    return text;
}

std::string ExamineTest::Dumped(const std::string& name, const Bytes& bytes,
                                std::string* damage) const {
    const DesignFormat* format = FileKindOf(name).design;
    EXPECT_TRUE(format && format->dump) << name;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::ostringstream out;
    std::string cause;
    if (format && format->dump) {
        const bool whole = format->dump(in, out, cause);
        EXPECT_EQ(whole, cause.empty()) << name << ": " << cause;
    }
    if (damage)
        *damage = cause;
    return out.str();
}
