#include "tools/schiffli/formats/encoded_format.h"

#include "schiffli/platform/mem_file.h"
#include "tools/schiffli/platform_files.h"

#include <ostream>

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

bool FinishEncoded(const std::filesystem::path& path, const std::vector<unsigned char>& bytes,
                   DecodeBytes decode, const BuiltFileUse& finish, Failure& failure) {
    return finish({[&bytes, decode](Design& back, Failure& cause) {
                       return decode(bytes.data(), bytes.size(), back, cause);
                   },
                   [&] { return WriteEncoded(path, bytes, failure); },
                   {}});
}
