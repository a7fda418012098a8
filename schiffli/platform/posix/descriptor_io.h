#ifndef SCHIFFLI_PLATFORM_POSIX_DESCRIPTOR_IO_H
#define SCHIFFLI_PLATFORM_POSIX_DESCRIPTOR_IO_H

#include <cstddef>

// Writes all bytes to the descriptor, retrying short writes; throws
// CFileException when the system refuses.
void WriteToDescriptor(int fd, const void* buffer, std::size_t count);

#endif
