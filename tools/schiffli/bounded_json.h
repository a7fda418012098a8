#ifndef SCHIFFLI_TOOLS_BOUNDED_JSON_H
#define SCHIFFLI_TOOLS_BOUNDED_JSON_H

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <string>

// How a small JSON document is read (a machine profile, needle patterns) so
// that no text costs more memory than what its reader keeps: values deeper
// than keepDepth are checked and let go (a container there stays, empty, so
// that its type can still be judged), each element of an array of the outer
// object is handed over as soon as it is read and let go too, and a key is
// refused the moment it is met. An outer array is kept empty: every reader
// wants an object there.
struct JsonReading {
    // The outer value is at depth 0, the values of its keys at 1.
    int keepDepth = 1;
    // Each key of the outer object (depth 1, where "the outer object") or of
    // an element of one of its arrays (depth 3, where "patterns[2]"); a text
    // back refuses it, as the fault.
    std::function<std::string(int depth, const std::string& where, const std::string& key)>
        refuseKey;
    // Whether the value of a key of the outer object (depth 1) is kept at
    // all; one let go is checked and costs nothing. Empty: every one is.
    std::function<bool(const std::string& key)> keepKey;
    // Each element of an array of the outer object, with the array's key and
    // the element's place; false stops the reading with error set.
    std::function<bool(const std::string& list, std::size_t index, const nlohmann::json& element,
                       std::string& error)>
        element;
};

// Nesting beyond this is refused: no document the tool reads needs it.
constexpr int kMostJsonDepth = 64;

// The outer value as kept; false with the fault in error ("not valid JSON at
// byte 12", "nested more than 64 levels deep", a fault of the reader's).
bool ReadBoundedJson(const std::string& text, const JsonReading& how, nlohmann::json& outer,
                     std::string& error);

#endif
