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

}  // namespace strixel
