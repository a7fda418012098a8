#ifndef SCHIFFLI_TOOLS_RENDER_PDF_DOCUMENT_H
#define SCHIFFLI_TOOLS_RENDER_PDF_DOCUMENT_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// The frame of a PDF file written front to back: numbered objects at the
// offsets the cross-reference table gives, then the table and trailer.
class PdfDocument {
public:
    explicit PdfDocument(std::ostream& out);

    // Starts object number (from 1) here; its body follows by Write.
    void BeginObject(int number);
    void EndObject();
    void Object(int number, const std::string& body);
    void Write(const char* data, std::size_t n);
    void Write(const std::string& text) { Write(text.data(), text.size()); }

    // The table of every object begun, the trailer naming root and info
    // (info 0: none), the end of the file.
    void Finish(int root, int info);

private:
    std::ostream& m_out;
    std::uint64_t m_offset = 0;
    std::vector<std::uint64_t> m_offsets; // of object i + 1
};

#endif
