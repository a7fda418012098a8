/*
 * Shared helpers that feed a byte buffer to a design format's checker or dumper and return the
 * result as plain text. The format is chosen by file name alone. Findings come back as "offset,
 * two spaces, message", one line each, so tests can search for an offset and its message together.
 */
#include "tests/tools/inspect/inspect_test.h"

#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/inspect/check_file.h"

#include <sstream>

std::vector<std::string> InspectTest::Findings(const std::string& name, const Bytes& bytes) const {
    WriteBytes(Path(name), bytes);
    const DesignFormat* format = FindDesignFormat(name);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // the null check below therefore guards the call.
    EXPECT_NE(format, nullptr) << name;
    std::vector<std::string> lines;
    if (format)
        for (const Finding& f :
             CheckFile(*format, Path(name), std::string(bytes.begin(), bytes.end())))
            lines.push_back(std::to_string(f.offset) + "  " + f.message);
    return lines;
}

std::string InspectTest::CheckText(const std::string& name, const Bytes& bytes) const {
    std::string text;
    for (const std::string& line : Findings(name, bytes))
        text += line + "\n";
    return text;
}

std::string InspectTest::Dumped(const std::string& name, const Bytes& bytes) const {
    const DesignFormat* format = FindDesignFormat(name);
    EXPECT_TRUE(format && format->dump) << name;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::ostringstream out;
    if (format && format->dump)
        format->dump(in, out);
    return out.str();
}
