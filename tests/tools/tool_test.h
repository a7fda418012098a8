#ifndef SCHIFFLI_TESTS_TOOLS_TOOL_TEST_H
#define SCHIFFLI_TESTS_TOOLS_TOOL_TEST_H

#include "tests/support/test_files.h"
#include "tests/tools/run_tool.h"

#include <string>
#include <vector>

// The sources' folder and its examples: the build's, or those that
// SCHIFFLI_SOURCE_DIR names when the tests run from a copy.
std::string SourceDir();
std::string ExamplesDir();
// A page of the guide, docs/NAME, as its text.
std::string GuidePage(const std::string& name);

// The system's temporary folder is this one, for the tools started while
// this lives (TMPDIR; TMP on Windows).
class TemporaryFolderAs {
public:
    explicit TemporaryFolderAs(const std::filesystem::path& folder);
    ~TemporaryFolderAs();
    TemporaryFolderAs(const TemporaryFolderAs&) = delete;
    TemporaryFolderAs& operator=(const TemporaryFolderAs&) = delete;
};

// A temporary directory to run the tool in; file names are relative to it.
class ToolTest : public TempDirTest {
protected:
    ToolRun Run(const std::vector<std::string>& args, const std::string& input = {}) const {
        return RunTool(args, Dir(), input);
    }
    void WriteText(const std::string& name, const std::string& text) const;
    std::string ReadText(const std::string& name) const;
};

#endif
