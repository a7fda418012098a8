#ifndef SCHIFFLI_TESTS_TOOLS_EXAMINE_TEST_H
#define SCHIFFLI_TESTS_TOOLS_EXAMINE_TEST_H

#include "tests/tools/tool_test.h"

#include <string>
#include <vector>

// Dump and check called in the test's own process, on a file of the
// directory; the format comes from the name's extension.
class ExamineTest : public ToolTest {
protected:
    // The findings as `check` prints them, one "OFFSET  LEVEL  message" each.
    std::vector<std::string> Findings(const std::string& name, const Bytes& bytes) const;
    // The same lines, each ended by a line break, as one text.
    std::string CheckText(const std::string& name, const Bytes& bytes) const;
    // What dump lists; damage, when given, gets what makes dump fail (empty
    // when the file is whole).
    std::string Dumped(const std::string& name, const Bytes& bytes,
                       std::string* damage = nullptr) const;
};

#endif
