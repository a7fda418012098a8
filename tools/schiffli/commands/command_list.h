// The tool's commands, one line each, in the order that --help lists them.
// Each gives the command's name as typed and the function, defined in the
// command's own file, that adds the subcommand of that name to the app:
//   SCHIFFLI_COMMAND("convert", AddConvertCommand)
SCHIFFLI_COMMAND("convert", AddConvertCommand)
SCHIFFLI_COMMAND("batch", AddBatchCommand)
SCHIFFLI_COMMAND("edit", AddEditCommand)
SCHIFFLI_COMMAND("info", AddInfoCommand)
SCHIFFLI_COMMAND("dump", AddDumpCommand)
SCHIFFLI_COMMAND("check", AddCheckCommand)
SCHIFFLI_COMMAND("render", AddRenderCommand)
SCHIFFLI_COMMAND("machine", AddMachineCommand)
SCHIFFLI_COMMAND("settings", AddSettingsCommand)
