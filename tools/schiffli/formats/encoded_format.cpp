/*
 * Loads and saves whole files for codecs that work in memory. A load decodes only after the read
 * has succeeded, so failure comes from the first step that failed, and a build lets its read-back
 * and its later write share one buffer.
 */
#include "tools/schiffli/formats/encoded_format.h"

#include "schiffli/platform/mem_file.h"
#include "tools/schiffli/platform_files.h"

#include <memory>
#include <ostream>
#include <utility>

bool LoadDecoded(const std::filesystem::path& path, DecodeBytes decode, Design& design,
                 Failure& failure) {
    CMemFile bytes;
    return ReadWholeFile(path, bytes, failure) &&
           decode(bytes.Data(), bytes.GetLength(), design, failure);
}

bool WriteEncoded(const std::filesystem::path& path, const std::vector<unsigned char>& bytes,
                  Failure& failure) {
    return WriteFileAtomically(
        path,
        [&bytes](std::ostream& out, Failure&) {
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            return true;
        },
        failure);
}

std::optional<BuiltFile> BuiltEncoded(const std::filesystem::path& path,
                                      std::vector<unsigned char> bytes, DecodeBytes decode) {
    // Const and shared: what is written is byte for byte what the read-back decoded, and the bytes
    // outlive this call. The empty third function offers no read-back by runs.
    const auto held = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
    return BuiltFile{[held, decode](Design& back, Failure& cause) {
                         return decode(held->data(), held->size(), back, cause);
                     },
                     [held, path](Failure& cause) { return WriteEncoded(path, *held, cause); },
                     {}};
}
