// The tool's commands, one line each, in the order that --help lists them.
// Each names the function, defined in the command's own file, that adds the
// subcommand to the app:  SCHIFFLI_COMMAND(AddConvertCommand)
SCHIFFLI_COMMAND(AddConvertCommand)
SCHIFFLI_COMMAND(AddBatchCommand)
SCHIFFLI_COMMAND(AddInfoCommand)
SCHIFFLI_COMMAND(AddDumpCommand)
SCHIFFLI_COMMAND(AddCheckCommand)
SCHIFFLI_COMMAND(AddRenderCommand)
SCHIFFLI_COMMAND(AddMachineCommand)
SCHIFFLI_COMMAND(AddSettingsCommand)
