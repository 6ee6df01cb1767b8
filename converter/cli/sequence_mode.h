#pragma once

#include <string>

#include "cli_options.h"
#include "command_io.h"
#include "conversion.h"
#include "sequence_conversion.h"

// Converting and checking several pictures in one array: the frames of an
// animation (--frames) or the tiles of a sheet (--tiles).
namespace strixel {

bool AsksForSequence(const CliRequest& request);

// The frames or tiles that the request asks for.
SequenceLoad LoadSequence(const CliRequest& request, const std::string& arrayName, cli::CommandIo& io);

// Each returns the exit status.
int RunSequenceConvert(const CliRequest& request, const ConversionRequest& conversion, cli::CommandIo& io);
int RunSequenceCheck(const CliRequest& request, cli::CommandIo& io);

}  // namespace strixel
