/*
 * Scans the range the file size allows, byte by byte, and stops at the first record start byte.
 */
#include "schiffli/t15/t15_record_search.h"

std::size_t FindT15Records(const unsigned char* data, std::size_t size) {
    const T15RecordSearch search = T15RecordSearchIn(size);
    if (search.from >= search.to)
        return 0;
    for (std::size_t i = search.from; i < search.to; ++i)
        if (IsT15CommandByte(data[i]))
            return i;
    return 0;
}
