#ifndef SCHIFFLI_TOOLS_WEB_SAID_LINES_H
#define SCHIFFLI_TOOLS_WEB_SAID_LINES_H

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// What a call of the command's own prints, taken from the standard streams
// while this lives, for the page to show: the lines the command would print
// on the terminal.
class SaidLines {
public:
    SaidLines()
        : m_out(std::cout.rdbuf(m_printed.rdbuf())), m_err(std::cerr.rdbuf(m_said.rdbuf())) {}
    ~SaidLines() {
        std::cout.rdbuf(m_out);
        std::cerr.rdbuf(m_err);
    }
    SaidLines(const SaidLines&) = delete;
    SaidLines& operator=(const SaidLines&) = delete;

    // The lines of standard error.
    std::vector<std::string> Said() const {
        std::vector<std::string> lines;
        std::istringstream in(m_said.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    std::ostringstream m_printed, m_said;
    std::streambuf* m_out;
    std::streambuf* m_err;
};

#endif
