#pragma once

#include "cli_options.h"
#include "command_io.h"
#include "progress.h"

// The four things strixel-cli does, one file each; each returns the exit
// status.
namespace strixel {

int RunConvert(const CliRequest& request, cli::CommandIo& io, ConversionProgress& progress);
int RunCheck(const CliRequest& request, cli::CommandIo& io);
int RunDetect(const CliRequest& request, cli::CommandIo& io);
int RunDecode(const CliRequest& request, cli::CommandIo& io);
// --output: several pictures into one header, and --check of it.
int RunConvertBundle(const CliRequest& request, cli::CommandIo& io, ConversionProgress& progress);
int RunCheckBundle(const CliRequest& request, cli::CommandIo& io);

}  // namespace strixel
