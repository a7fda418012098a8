#include "schiffli/platform/profile_text.h"

#include "schiffli/platform/trim.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

struct Line {
    std::string body; // without the line end
    std::string end;  // "\n", "\r\n" or "" for a last line without one
};

std::vector<Line> splitLines(const std::string& text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        Line line;
        if (nl == std::string::npos) {
            line.body = text.substr(start);
            start = text.size();
        } else {
            line.body = text.substr(start, nl - start);
            line.end = "\n";
            start = nl + 1;
        }
        if (!line.body.empty() && line.body.back() == '\r') {
            line.body.pop_back();
            line.end = "\r" + line.end;
        }
        lines.push_back(line);
    }
    return lines;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "[name]" gives name; anything else gives false.
bool sectionName(std::string_view body, std::string_view& name) {
    const std::string_view t = Trim(body);
    if (t.size() < 2 || t.front() != '[')
        return false;
    const std::size_t close = t.find(']');
    if (close == std::string_view::npos)
        return false;
    name = Trim(t.substr(1, close - 1));
    return true;
}

// "key = value" gives both, trimmed; comments and other lines give false.
bool keyValue(std::string_view body, std::string_view& key, std::string_view& value) {
    const std::string_view t = Trim(body);
    if (t.empty() || t[0] == ';' || t[0] == '#')
        return false;
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

// Index range [first, last) of the lines inside the section; false when it is missing.
bool findSection(const std::vector<Line>& lines, const std::string& section, std::size_t& first,
                 std::size_t& last) {
    std::string_view name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!sectionName(lines[i].body, name) || !sameName(name, section))
            continue;
        first = i + 1;
        last = first;
        while (last < lines.size() && !sectionName(lines[last].body, name))
            ++last;
        return true;
    }
    return false;
}

// A line that a new one follows must end in a line feed.
void endLine(Line& line, const std::string& eol) {
    if (line.end.empty())
        line.end = eol;
    else if (line.end == "\r")
        line.end = "\r\n";
}

std::string join(const std::vector<Line>& lines) {
    std::string out;
    for (const Line& l : lines)
        out += l.body + l.end;
    return out;
}

} // namespace

bool ProfileFindValue(const std::string& text, const std::string& section, const std::string& key,
                      std::string& value) {
    // One pass over the lines in place: the settings are read at every start.
    bool inSection = false;
    const std::string_view all = text;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t nl = std::min(all.find('\n', start), all.size());
        const std::string_view body = all.substr(start, nl - start);
        start = nl + 1;
        std::string_view name, k, v;
        if (sectionName(body, name)) {
            // Only the first section of the name counts.
            if (inSection)
                return false;
            inSection = sameName(name, section);
        } else if (inSection && keyValue(body, k, v) && sameName(k, key)) {
            value = v;
            return true;
        }
    }
    return false;
}

int ProfileParseInt(const std::string& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        negative = value[i++] == '-';
    std::uint32_t n = 0;
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i)
        n = n * 10u + std::uint32_t(value[i] - '0');
    // Overlong numbers wrap like the 32-bit reader of the Windows functions.
    return static_cast<int>(negative ? 0u - n : n);
}

std::string ProfileSetValue(const std::string& text, const std::string& section,
                            const std::string& key, const std::string& value) {
    std::vector<Line> lines = splitLines(text);
    // A lone CR ends no line for the reader, so it is never taken as the line end.
    const std::string eol = !lines.empty() && lines[0].end == "\r\n" ? "\r\n" : "\n";
    const Line entry{key + "=" + value, eol};
    std::size_t first = 0, last = 0;
    if (!findSection(lines, section, first, last)) {
        if (!lines.empty())
            endLine(lines.back(), eol);
        lines.push_back({"[" + section + "]", eol});
        lines.push_back(entry);
        return join(lines);
    }
    std::string_view k, v;
    for (std::size_t i = first; i < last; ++i)
        if (keyValue(lines[i].body, k, v) && sameName(k, key)) {
            lines[i].body = entry.body;
            return join(lines);
        }
    std::size_t at = last;
    while (at > first && Trim(lines[at - 1].body).empty())
        --at;
    if (at > 0)
        endLine(lines[at - 1], eol);
    lines.insert(lines.begin() + std::ptrdiff_t(at), entry);
    return join(lines);
}
