#ifndef SCHIFFLI_TESTS_FAULTS_WRITERS_H
#define SCHIFFLI_TESTS_FAULTS_WRITERS_H

#include <string>
#include <vector>

// Every writer of the library that replaces a file, driven the same way, so
// that each fault is tried on all of them.
struct Writer {
    const char* name;
    const char* file;
    // Writes a sample whose file grows with size; the writer's own result.
    bool (*write)(const std::wstring& path, int size);
};

const std::vector<Writer>& AllWriters();

#endif
