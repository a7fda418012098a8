#ifndef SCHIFFLI_TOOLS_RENDER_DEFLATE_STREAM_H
#define SCHIFFLI_TOOLS_RENDER_DEFLATE_STREAM_H

#include <zlib.h>

#include <cstddef>
#include <functional>
#include <vector>

// A zlib stream compressed as it is fed, handed to sink a buffer at a time:
// memory stays that of zlib and one buffer, however much goes through.
class DeflateStream {
public:
    using Sink = std::function<void(const unsigned char* data, std::size_t n)>;

    DeflateStream(int level, Sink sink);
    ~DeflateStream();
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;

    void Add(const void* data, std::size_t n);
    // Ends the stream; false when zlib failed at any point.
    bool Finish();

private:
    void Run(int flush);

    Sink m_sink;
    z_stream m_z{};
    std::vector<unsigned char> m_buffer;
    bool m_ok = false;
};

#endif
