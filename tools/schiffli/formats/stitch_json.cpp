#include "tools/schiffli/formats/stitch_json.h"

#include "tools/schiffli/formats/stitch_fields.h"
#include "tools/schiffli/whole_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <fstream>
#include <istream>
#include <ostream>

namespace {

using json = nlohmann::json;

// Fills the design straight from the parser's events. A value stands at
// depth 0 (the outer object), 1 (under a key of it), 2 (in the stitch array)
// or 3 (in a stitch); containers under keys other than "stitches" are skipped.
class StitchHandler : public nlohmann::json_sax<json> {
public:
    explicit StitchHandler(Design& design) : m_design(design) {}

    const std::string& Error() const { return m_error; }
    bool SawStitches() const { return m_sawStitches; }

    bool null() override { return scalar("null"); }
    bool boolean(bool) override { return scalar("a boolean"); }
    bool number_integer(number_integer_t v) override { return integer(v); }
    bool number_unsigned(number_unsigned_t v) override {
        return integer(static_cast<long long>(std::min<number_unsigned_t>(v, LLONG_MAX)));
    }
    bool number_float(number_float_t, const string_t&) override { return scalar("a fraction"); }
    bool string(string_t&) override { return scalar("a string"); }
    bool binary(binary_t&) override { return scalar("binary data"); }
    bool start_object(std::size_t) override { return enter(true); }
    bool start_array(std::size_t) override { return enter(false); }
    bool end_object() override { return leave(); }
    bool end_array() override { return leave(); }

    bool key(string_t& name) override {
        if (skipping())
            return true;
        if (m_depth == 1) {
            m_underStitches = name == "stitches";
            return !(m_underStitches && m_sawStitches) || fail("\"stitches\" appears twice");
        }
        m_field = -1;
        for (int i = 0; i < kStitchFieldCount; ++i)
            if (name == StitchFields()[std::size_t(i)].name)
                m_field = i;
        if (m_field < 0)
            return fail(stitchLabel() + ": unknown key \"" + name + "\"");
        if (m_seen & (1u << m_field))
            return fail(stitchLabel() + ": \"" + name + "\" appears twice");
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        const std::string what = e.what();
        const std::size_t cut = what.find("] ");
        return fail("not valid JSON: " + (cut == std::string::npos ? what : what.substr(cut + 2)));
    }

private:
    bool skipping() const { return m_skipFrom > 0; }
    std::string stitchLabel() const {
        return "stitches[" + std::to_string(m_design.length()) + "]";
    }

    bool fail(const std::string& message) {
        if (m_error.empty())
            m_error = message;
        return false;
    }

    // Whether a value of this kind may stand at the current depth.
    bool accept(const char* what, bool isObject, bool isArray) {
        switch (m_depth) {
        case 0:
            return isObject || fail("expected an object with a \"stitches\" array");
        case 1:
            if (!m_underStitches)
                return true;
            m_sawStitches = true;
            return isArray || fail("\"stitches\" must be an array, found " + std::string(what));
        case 2:
            if (!isObject)
                return fail(stitchLabel() + ": expected an object, found " + what);
            m_seen = 0;
            m_stitch.reset();
            return true;
        default:
            return fail(stitchLabel() + ": \"" + StitchFields()[std::size_t(m_field)].name +
                        "\" must be an integer, found " + what);
        }
    }

    bool enter(bool isObject) {
        if (!skipping()) {
            if (!accept(isObject ? "an object" : "an array", isObject, !isObject))
                return false;
            if (m_depth == 1 && !m_underStitches)
                m_skipFrom = m_depth + 1;
        }
        ++m_depth;
        return true;
    }

    bool leave() {
        const bool wasSkipping = skipping();
        if (m_depth == m_skipFrom)
            m_skipFrom = 0;
        --m_depth;
        return wasSkipping || m_depth != 2 || finishStitch();
    }

    bool finishStitch() {
        for (int i = 0; i < kStitchFieldCount; ++i)
            if (!(m_seen & (1u << i)))
                return fail(stitchLabel() + ": missing \"" + StitchFields()[std::size_t(i)].name +
                            "\"");
        m_design.add(m_stitch);
        return true;
    }

    bool scalar(const char* what) { return skipping() || accept(what, false, false); }

    bool integer(long long v) {
        if (skipping() || m_depth != 3)
            return scalar("a number");
        const StitchField& field = StitchFields()[std::size_t(m_field)];
        if (v < field.min || v > field.max)
            return fail(stitchLabel() + ": \"" + field.name + "\" " + std::to_string(v) +
                        " is outside " + std::to_string(field.min) + ".." +
                        std::to_string(field.max));
        field.set(m_stitch, int(v));
        m_seen |= 1u << m_field;
        return true;
    }

    Design& m_design;
    std::string m_error;
    TevStitch m_stitch;
    int m_depth = 0;
    int m_skipFrom = 0;
    int m_field = -1;
    unsigned m_seen = 0;
    bool m_underStitches = false;
    bool m_sawStitches = false;
};

} // namespace

void WriteStitchJson(std::ostream& out, const Design& design) {
    out << "{\"stitches\": [";
    std::string line;
    for (int i = 0; i < design.length(); ++i) {
        line = i ? ",\n  {" : "\n  {";
        for (const StitchField& field : StitchFields()) {
            if (line.back() != '{')
                line += ',';
            line += '"';
            line += field.name;
            line += "\":";
            line += std::to_string(field.get(design[i]));
        }
        line += '}';
        out.write(line.data(), std::streamsize(line.size()));
    }
    out << (design.length() ? "\n]}\n" : "]}\n");
}

bool ReadStitchJson(std::istream& in, Design& design, std::string& error) {
    design.reset();
    StitchHandler handler(design);
    const bool parsed = json::sax_parse(in, &handler);
    if (parsed && !handler.SawStitches())
        error = "expected an object with a \"stitches\" array";
    else if (!parsed)
        error = handler.Error();
    if (!error.empty())
        design.reset();
    return error.empty();
}

bool LoadJsonDesign(const std::filesystem::path& path, const DesignOptions&, Design& design,
                    std::string& error) {
    if (!CheckReadable(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    return ReadStitchJson(in, design, error);
}

bool SaveJsonDesign(const std::filesystem::path& path, const DesignOptions&, const Design& design,
                    std::string& error) {
    return WriteFileAtomically(
        path,
        [&design](std::ostream& out, std::string&) {
            WriteStitchJson(out, design);
            return true;
        },
        error);
}
