#ifndef SCHIFFLI_EXPORT_H
#define SCHIFFLI_EXPORT_H

// SCHIFFLI_BUILDING is set while the library itself is compiled; hosts see imports.
#if defined(_WIN32)
// MinGW's g++ exports the type-info of every standard exception thrown in a
// file when the first polymorphic class it meets there is an exported one;
// the standard type-info classes come first this way.
#include <typeinfo>
#if defined(SCHIFFLI_BUILDING)
#define SCHIFFLI_API __declspec(dllexport)
#else
#define SCHIFFLI_API __declspec(dllimport)
#endif
#else
#define SCHIFFLI_API __attribute__((visibility("default")))
#endif

#endif
