#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "declaration_layout.h"
#include "sequence_conversion.h"
#include "source_loader.h"

namespace strixel {

enum class CliMode { Convert, Decode, Check, Detect };
enum class PreviewStyle { None, Blocks, Ascii };

struct CliRequest {
  CliMode mode = CliMode::Convert;
  bool help = false;
  bool version = false;
  bool quiet = false;
  bool progress = false;
  PreviewStyle preview = PreviewStyle::None;
  std::optional<std::string> arrayName;
  DeclarationForm form;
  std::optional<std::uint32_t> width;  // of the picture a text holds
  bool nameProfiles = false;           // --detect: the profiles beside each form
  IntakeChoices intake;
  std::optional<TilesChoice> tiles;      // --tiles: the picture is a sheet of them
  std::optional<std::string> output;     // --output: every file is a source of this one header
  std::optional<std::string> tableName;  // --table
  std::vector<std::string> files;
};

// The request, or the one-line problem that makes the arguments wrong.
struct ParsedArguments {
  std::optional<CliRequest> request;
  std::string problem;
};

// getopt_long's conventions: long options with "--opt value" or
// "--opt=value", "-h", "--" to end the options, and options anywhere.
ParsedArguments ParseArguments(const std::vector<std::string_view>& arguments);

// The long names of every option, as the table has them.
std::vector<std::string_view> OptionNames();

std::string_view HelpText();

}  // namespace strixel
