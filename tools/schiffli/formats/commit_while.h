#ifndef SCHIFFLI_TOOLS_COMMIT_WHILE_H
#define SCHIFFLI_TOOLS_COMMIT_WHILE_H

#include <functional>

// Runs commit (a file's bytes going to disk, which mostly waits) on a thread
// of its own while meanwhile runs on this one, and gives commit's result once
// both are done; one after the other when no thread can be had. What either
// throws goes on to the caller once both are done, commit's first.
bool CommitWhile(const std::function<bool()>& commit, const std::function<void()>& meanwhile);

#endif
