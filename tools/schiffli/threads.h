#ifndef SCHIFFLI_TOOLS_THREADS_H
#define SCHIFFLI_TOOLS_THREADS_H

// Whether the tool may start threads of its own. A WebAssembly build without
// thread support has the calls, but a thread it starts never runs, so whoever
// waits for one waits for ever: the work is done in place there.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreadsRun = false;
#else
constexpr bool kThreadsRun = true;
#endif

#endif
