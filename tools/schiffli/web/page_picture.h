#ifndef SCHIFFLI_TOOLS_WEB_PAGE_PICTURE_H
#define SCHIFFLI_TOOLS_WEB_PAGE_PICTURE_H

#include <string>

// The picture of the open design as `render` draws it at this width, of its
// first upTo needle points (all of them when upTo is negative), kept for
// PictureNumbers. Answers {"width", "height", "texts"} as JSON, or an error.
std::string DrawOpenDesign(int width, long upTo);

// Where the stitch-out stands after its first count needle points: the last
// one's stitch, place, colour and kind, the stops and holes so far, and the
// machine's time for them at the profile's speed.
std::string StitchOutAt(long count);

// The stitch-out's count one step on (direction 1) or back (-1): by one
// needle point ("point"), to the first point of the next or the last colour
// ("color") or stop ("stop") before the count, or to either end.
long StepStitchOut(long count, const std::string& what, int direction);

#endif
