#include "tools/schiffli/bounded_json.h"

#include <new>

namespace {

using json = nlohmann::json;
using Event = json::parse_event_t;

// Thrown from the parser's callback to stop it with a fault of the reader's.
struct Refused {
    std::string error;
};

class Reading {
public:
    explicit Reading(const JsonReading& how) : m_how(how) {}

    bool operator()(int depth, Event event, json& parsed) {
        if (depth == 0 && event == Event::array_start)
            m_outerArray = true;
        if (depth > 0 && m_outerArray && event != Event::object_start &&
            event != Event::array_start)
            return false;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            if (depth > kMostJsonDepth)
                throw Refused{"nested more than " + std::to_string(kMostJsonDepth) +
                              " levels deep"};
            if (depth == 1)
                m_inList = event == Event::array_start && !m_dropped;
            if ((depth > 0 && m_outerArray) || (depth == 1 && m_dropped))
                return false;
            if (depth == 2 && !m_inList && m_how.element)
                return false; // no list: nothing of it is read
            return depth <= m_how.keepDepth;
        case Event::key:
            return key(depth, parsed.get_ref<const std::string&>());
        case Event::value:
        case Event::object_end:
        case Event::array_end:
            if (depth == 1 && event == Event::array_end)
                m_inList = false;
            if (depth == 2 && m_how.element)
                return m_inList && handOver(parsed);
            return depth <= m_how.keepDepth || event != Event::value;
        }
        return true;
    }

private:
    bool key(int depth, const std::string& name) {
        if (depth == 1) {
            m_list = name;
            m_index = 0;
            m_inList = false;
        }
        if (depth == 2 && m_how.element)
            return false;
        const bool judged = depth == 1 || (depth == 3 && m_inList);
        if (m_how.refuseKey && judged) {
            const std::string where = depth == 1 ? std::string("the outer object")
                                                 : m_list + "[" + std::to_string(m_index) + "]";
            std::string refusal = m_how.refuseKey(depth, where, name);
            if (!refusal.empty())
                throw Refused{std::move(refusal)};
        }
        if (depth == 1)
            m_dropped = m_how.keepKey && !m_how.keepKey(name);
        return depth <= m_how.keepDepth && !(depth == 1 && m_dropped);
    }

    bool handOver(const json& element) {
        std::string error;
        if (!m_how.element(m_list, m_index++, element, error))
            throw Refused{std::move(error)};
        return false;
    }

    const JsonReading& m_how;
    std::string m_list;
    std::size_t m_index = 0;
    bool m_inList = false;
    bool m_dropped = false;    // the value of the outer object's current key
    bool m_outerArray = false; // kept empty: every reader wants an object
};

} // namespace

bool ReadBoundedJson(const std::string& text, const JsonReading& how, json& outer,
                     std::string& error) {
    Reading reading(how);
    try {
        outer = json::parse(text, std::ref(reading));
        return true;
    } catch (const json::parse_error& e) {
        error = "not valid JSON at byte " + std::to_string(e.byte);
    } catch (const Refused& r) {
        error = r.error;
    } catch (const std::bad_alloc&) {
        error = "not enough memory to read it";
    }
    return false;
}
