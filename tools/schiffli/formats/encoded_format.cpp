#include "tools/schiffli/formats/encoded_format.h"

#include "schiffli/platform/mem_file.h"
#include "tools/schiffli/platform_files.h"

#include <ostream>

bool LoadDecoded(const std::filesystem::path& path, DecodeBytes decode, Design& design,
                 std::string& error) {
    CMemFile bytes;
    return ReadWholeFile(path, bytes, error) &&
           decode(bytes.Data(), bytes.GetLength(), design, error);
}

bool WriteEncoded(const std::filesystem::path& path, const std::vector<unsigned char>& bytes,
                  std::string& error) {
    return WriteFileAtomically(
        path,
        [&bytes](std::ostream& out, std::string&) {
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            return true;
        },
        error);
}

bool FinishEncoded(const std::filesystem::path& path, const std::vector<unsigned char>& bytes,
                   DecodeBytes decode, const BuiltFileUse& finish, std::string& error) {
    return finish({[&bytes, decode](Design& back, std::string& cause) {
                       return decode(bytes.data(), bytes.size(), back, cause);
                   },
                   [&] { return WriteEncoded(path, bytes, error); },
                   {}});
}
