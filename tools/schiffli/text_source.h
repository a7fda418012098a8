#ifndef SCHIFFLI_TOOLS_TEXT_SOURCE_H
#define SCHIFFLI_TOOLS_TEXT_SOURCE_H

#include <cstddef>
#include <string_view>

// Text that a reader takes in as it goes. The bytes at hand stand from
// Begin() to End() and stay where they are while More() brings the next
// piece behind them, so that a reader that stops at a fault has read
// nothing beyond it.
class TextSource {
public:
    // All of text at hand.
    explicit TextSource(std::string_view text)
        : m_begin(text.data()), m_end(text.data() + text.size()), m_size(text.size()) {}
    TextSource(const TextSource&) = delete;
    TextSource& operator=(const TextSource&) = delete;
    virtual ~TextSource() = default;

    const char* Begin() const { return m_begin; }
    const char* End() const { return m_end; }
    // The length of the whole text, at hand or not.
    std::size_t Size() const { return m_size; }
    bool Whole() const { return std::size_t(m_end - m_begin) == m_size; }

    // Brings the next piece; false when the whole text is at hand or the
    // rest cannot be read.
    bool More() { return !Whole() && ReadOn(); }

protected:
    TextSource() = default;
    // Where the text will stand, none of it at hand yet.
    void Place(const char* begin, std::size_t size) {
        m_begin = m_end = begin;
        m_size = size;
    }
    // Reads the next piece and Extends by it; false when it cannot.
    virtual bool ReadOn() { return false; }
    void Extend(std::size_t bytes) { m_end += bytes; }

private:
    const char* m_begin = nullptr;
    const char* m_end = nullptr;
    std::size_t m_size = 0;
};

#endif
