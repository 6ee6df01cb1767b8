#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "declaration_layout.h"

namespace strixel {

enum class CliMode { Convert, Decode, Check, Detect };
enum class PreviewStyle { None, Blocks, Ascii };
enum class DitherChoice { None, FloydSteinberg, Atkinson, Bayer4, Bayer8 };

// What the options ask of the intake that turns any picture into one bit.
struct IntakeChoices {
  bool on = false;  // any intake option given
  std::optional<int> threshold;
  bool autoThreshold = false;
  DitherChoice dither = DitherChoice::None;
  std::uint32_t background = 0xFFFFFF;  // 0xRRGGBB
  std::optional<std::uint32_t> fitWidth;
  std::optional<std::uint32_t> fitHeight;
  bool pad = false;
  std::uint32_t frame = 0;
};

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
  IntakeChoices intake;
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

std::string_view HelpText();

}  // namespace strixel
