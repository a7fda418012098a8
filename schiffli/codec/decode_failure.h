#ifndef SCHIFFLI_CODEC_DECODE_FAILURE_H
#define SCHIFFLI_CODEC_DECODE_FAILURE_H

// Why a machine file reader gave no stitches, where it can tell more than
// that the file held none.
struct DecodeFailure {
    enum Kind {
        None,     // no stitches, or none were missed
        Damaged,  // the bytes are no file of the format, at offset
        TooLarge, // more records than a stitch list holds
    };
    Kind kind = None;
    const char* detail = nullptr; // static text of the step that failed
    long long offset = -1;
};

#endif
