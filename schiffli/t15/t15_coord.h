#ifndef SCHIFFLI_T15_T15_COORD_H
#define SCHIFFLI_T15_T15_COORD_H

#include "schiffli/t15/t15_layout.h"

// A component split into its balanced base-7 digits as multiples of 1, 7
// and 49.
void SetT15Coord(short v, short& units, short& sevens, short& fortyNines);

// The hole words of the x and the y component from their split.
void SetT15XCoord(short units, short sevens, short fortyNines, unsigned short& word);
void SetT15YCoord(short units, short sevens, short fortyNines, unsigned short& word);

// The command byte and the three coordinate bytes of a record.
void SaveT15Command(T15Record& record, unsigned char code);
void SaveT15Coord(T15Record& record, short dx, short dy);

#endif
