#ifndef SCHIFFLI_TOOLS_COMMANDS_COMMAND_LINE_H
#define SCHIFFLI_TOOLS_COMMANDS_COMMAND_LINE_H

// Parses the arguments (the program's name first), runs the command they
// name and returns its exit code: the whole command line but how the
// arguments are read.
int RunCommandLine(int argc, char** argv);

#endif
