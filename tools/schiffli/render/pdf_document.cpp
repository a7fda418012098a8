#include "tools/schiffli/render/pdf_document.h"

#include <cstdio>
#include <ostream>

PdfDocument::PdfDocument(std::ostream& out) : m_out(out) {
    // Bytes above 127 on the second line mark the file as binary to those
    // who guess.
    Write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
}

void PdfDocument::Write(const char* data, std::size_t n) {
    m_out.write(data, std::streamsize(n));
    m_offset += n;
}

void PdfDocument::BeginObject(int number) {
    if (m_offsets.size() < std::size_t(number))
        m_offsets.resize(std::size_t(number));
    m_offsets[std::size_t(number - 1)] = m_offset;
    Write(std::to_string(number) + " 0 obj\n");
}

void PdfDocument::EndObject() {
    Write("\nendobj\n");
}

void PdfDocument::Object(int number, const std::string& body) {
    BeginObject(number);
    Write(body);
    EndObject();
}

void PdfDocument::Finish(int root, int info) {
    const std::uint64_t table = m_offset;
    const std::size_t size = m_offsets.size() + 1;
    std::string text = "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f \n";
    for (const std::uint64_t offset : m_offsets) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                      static_cast<unsigned long long>(offset));
        text += entry;
    }
    text += "trailer\n<< /Size " + std::to_string(size) + " /Root " + std::to_string(root) + " 0 R";
    if (info)
        text += " /Info " + std::to_string(info) + " 0 R";
    text += " >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    Write(text);
}
