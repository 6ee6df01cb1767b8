#include "glyphwright_cli.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "glyph_codec.h"

namespace glyphwright {
namespace {

constexpr char kBlackMark = '#';
constexpr char kWhiteMark = '.';

constexpr std::string_view kUsage =
    "Usage: glyphwright-cli export --size 8x5|16x8 [FILE]\n"
    "       glyphwright-cli import --size 8x5|16x8 [--grid START] [FILE]\n"
    "\n"
    "export  reads a grid drawn as rows of '#' (black) and '.' (white), top row\n"
    "        first (8 rows of 5, or 16 rows of 8), and prints its glyph text.\n"
    "import  reads glyph text byte for byte, imports it into the grid START (all\n"
    "        white without --grid) and prints the resulting grid, also after a\n"
    "        failure, whose message goes to standard error.\n"
    "FILE defaults to standard input.\n"
    "\n"
    "Exit status: 0 success, 1 \"Incorrect input string\", 2 a character that is\n"
    "no hexadecimal digit where a digit stands, 64 wrong usage or grid.\n";

struct CliRequest {
  std::string command;
  std::optional<GlyphSize> size;
  std::optional<std::string> startGrid;
  std::optional<std::string> file;
  bool help = false;
};

std::optional<GlyphSize> ParseSize(std::string_view text) {
  if (text == "8x5") return GlyphSize::Size8x5;
  if (text == "16x8") return GlyphSize::Size16x8;
  return std::nullopt;
}

// Usage errors are values here too: the message, or the request.
struct ParsedRequest {
  std::optional<CliRequest> request;
  std::string error;
};

ParsedRequest ParseArguments(const std::vector<std::string_view>& arguments) {
  CliRequest request;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--help") {
      request.help = true;
    } else if (argument == "--size" || argument == "--grid") {
      if (!hasValue) return {std::nullopt, std::string(argument) + " needs a value"};
      const std::string_view value = arguments[++i];
      if (argument == "--grid") {
        request.startGrid = std::string(value);
      } else if (!(request.size = ParseSize(value))) {
        return {std::nullopt, "unknown size " + std::string(value) + " (8x5 or 16x8)"};
      }
    } else if (argument.starts_with("--")) {
      return {std::nullopt, "unknown option " + std::string(argument)};
    } else if (request.command.empty()) {
      request.command = std::string(argument);
    } else if (!request.file) {
      request.file = std::string(argument);
    } else {
      return {std::nullopt, "too many arguments"};
    }
  }
  if (request.help) return {request, ""};
  if (request.command != "export" && request.command != "import") return {std::nullopt, "expected export or import"};
  if (!request.size) return {std::nullopt, "--size is required"};
  if (request.command == "export" && request.startGrid) return {std::nullopt, "--grid goes with import"};
  return {request, ""};
}

std::optional<std::string> ReadAll(const std::optional<std::string>& file, std::istream& in) {
  if (!file || *file == "-") return std::string(std::istreambuf_iterator<char>(in), {});
  std::ifstream stream(*file, std::ios::binary);
  if (!stream) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

// A drawing of exactly the size's rows and columns; line ends may be LF or
// CR LF, and the last line may lack one.
std::optional<CellGrid> ParseDrawing(const std::string& text, GlyphSize size, std::string& problem) {
  const GlyphLayout layout = LayoutOf(size);
  CellGrid grid(size);
  std::istringstream lines(text);
  std::string line;
  int row = 0;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (row == layout.rows) {
      problem = "more than " + std::to_string(layout.rows) + " rows";
      return std::nullopt;
    }
    if (line.size() != static_cast<std::size_t>(layout.columns)) {
      problem = "row " + std::to_string(row + 1) + " has " + std::to_string(line.size()) + " cells, not " +
                std::to_string(layout.columns);
      return std::nullopt;
    }
    for (int column = 0; column < layout.columns; ++column) {
      const char mark = line[static_cast<std::size_t>(column)];
      if (mark != kBlackMark && mark != kWhiteMark) {
        problem = "row " + std::to_string(row + 1) + " holds '" + std::string(1, mark) + "', not '#' or '.'";
        return std::nullopt;
      }
      grid.SetColour(column, row, mark == kBlackMark ? kBlack : kWhite);
    }
    ++row;
  }
  if (row != layout.rows) {
    problem = std::to_string(row) + " rows, not " + std::to_string(layout.rows);
    return std::nullopt;
  }
  return grid;
}

std::string DrawGrid(const CellGrid& grid) {
  std::string drawing;
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int column = 0; column < grid.Columns(); ++column) {
      drawing += grid.IsBlack(column, row) ? kBlackMark : kWhiteMark;
    }
    drawing += '\n';
  }
  return drawing;
}

int ExitCodeOf(ImportResult result) {
  switch (result) {
    case ImportResult::Imported: return kExitSuccess;
    case ImportResult::IncorrectInput: return kExitIncorrectInput;
    case ImportResult::ConversionError: return kExitConversionError;
  }
  return kExitIncorrectInput;
}

int Fail(std::ostream& err, const std::string& problem) {
  err << "glyphwright-cli: " << problem << "\n";
  return kExitUsage;
}

std::optional<CellGrid> LoadGrid(const std::optional<std::string>& file, std::istream& in, GlyphSize size,
                                 std::ostream& err, const std::string& what) {
  const auto text = ReadAll(file, in);
  if (!text) {
    Fail(err, "cannot read " + file.value_or("standard input"));
    return std::nullopt;
  }
  std::string problem;
  auto grid = ParseDrawing(*text, size, problem);
  if (!grid) Fail(err, what + ": " + problem);
  return grid;
}

}  // namespace

int RunGlyphwrightCli(const std::vector<std::string_view>& arguments, std::istream& in, std::ostream& out,
                      std::ostream& err) {
  const ParsedRequest parsed = ParseArguments(arguments);
  if (!parsed.request) {
    Fail(err, parsed.error);
    err << kUsage;
    return kExitUsage;
  }
  const CliRequest& request = *parsed.request;
  if (request.help) {
    out << kUsage;
    return kExitSuccess;
  }
  const GlyphSize size = *request.size;
  if (request.command == "export") {
    const auto grid = LoadGrid(request.file, in, size, err, "grid");
    if (!grid) return kExitUsage;
    out << ExportGlyphText(*grid, size) << "\n";
    return kExitSuccess;
  }
  CellGrid grid(size);
  if (request.startGrid) {
    const auto start = LoadGrid(request.startGrid, in, size, err, "start grid");
    if (!start) return kExitUsage;
    grid = *start;
  }
  const auto text = ReadAll(request.file, in);
  if (!text) return Fail(err, "cannot read " + request.file.value_or("standard input"));
  const ImportOutcome outcome = ImportGlyphText(*text, size, grid);
  out << DrawGrid(grid);
  if (outcome.result != ImportResult::Imported) err << outcome.message << "\n";
  return ExitCodeOf(outcome.result);
}

}  // namespace glyphwright
