#ifndef SCHIFFLI_EXPORT_H
#define SCHIFFLI_EXPORT_H

// SCHIFFLI_BUILDING is set while the library itself is compiled; hosts see imports.
#if defined(_WIN32)
#if defined(SCHIFFLI_BUILDING)
#define SCHIFFLI_API __declspec(dllexport)
#else
#define SCHIFFLI_API __declspec(dllimport)
#endif
#else
#define SCHIFFLI_API __attribute__((visibility("default")))
#endif

#endif
