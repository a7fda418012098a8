#ifndef SCHIFFLI_T15_T15_SETTINGS_H
#define SCHIFFLI_T15_T15_SETTINGS_H

// What a T15 file is written and read with, as the settings file holds it.
// The defaults are a machine's usual tape.
struct T15Settings {
    int emptyStitchesAfterStop = 20;
    int emptyHeaderStitches = 100;
    int emptyTrailerStitches = 200;
    short borerOffsetX = 0;
    short borerOffsetY = 200;
    int autoBorerOffset = 1;
    short minStitch = 1;
    short maxStitch = 120;
};

#endif
