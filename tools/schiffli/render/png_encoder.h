#ifndef SCHIFFLI_TOOLS_RENDER_PNG_ENCODER_H
#define SCHIFFLI_TOOLS_RENDER_PNG_ENCODER_H

#include <iosfwd>
#include <string>

// An image of premultiplied 32-bit ARGB pixels in native byte order, as
// cairo's image surfaces hold them, written to out as an 8-bit RGBA PNG.
// Pictures are mostly flat colour, which the fastest deflate level already
// packs as well as slower ones: the encoding takes a fraction of the time.
bool EncodePng(const unsigned char* pixels, int width, int height, int stride, std::ostream& out,
               std::string& error);

#endif
