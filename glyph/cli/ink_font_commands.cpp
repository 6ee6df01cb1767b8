// font-export and font-import with --format sheet, bdf or adafruit-gfx:
// fonts of glyphs of their own widths, from any font file or sheet, and
// Adafruit GFX's C fonts.
#include <filesystem>

#include "bdf_writer.h"
#include "c_names.h"
#include "character_set.h"
#include "cli_commands.h"
#include "font_source.h"
#include "gfx_font.h"
#include "glyphwright_cli.h"
#include "ink_sheet.h"

namespace glyphwright {
namespace {

// A message lists this many of the characters a font lacks, then counts
// the rest, so that asking for all of Unicode makes a short message.
constexpr std::size_t kMostListedCodes = 16;

int ExitCodeOf(FontFailure failure) {
  return failure == FontFailure::Malformed ? kExitMalformedInput : kExitUnsuitableInput;
}

CommandResult Failed(const std::string& where, FontFailure failure, const std::string& message) {
  return {{}, {ProgramMessage(where + ": " + message)}, ExitCodeOf(failure)};
}

std::string LackedCodes(const std::vector<std::uint32_t>& codes) {
  const std::size_t listed = std::min(codes.size(), kMostListedCodes);
  std::string text = std::to_string(codes.size()) + (codes.size() == 1 ? " character" : " characters") + ": " +
                     CodeList({codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(listed)});
  if (listed < codes.size()) text += " and " + std::to_string(codes.size() - listed) + " more";
  return text;
}

// The characters the options ask for; nothing, with the reason in the
// result, when a file cannot be read or holds no text of characters.
std::optional<CharacterSet> AskedCharacters(const CliRequest& request, cli::CommandIo& io, CommandResult& result) {
  CharacterSet set;
  // The lists were checked with the other options.
  for (const std::string& list : request.charLists) AddCodeList(list, set);
  const auto addFiles = [&](const std::vector<std::string>& files,
                            std::string (*add)(std::string_view, CharacterSet&)) {
    for (const std::string& file : files) {
      const auto text = ReadInput(file, io, result);
      if (!text) return false;
      if (const std::string problem = add(*text, set); !problem.empty()) {
        result = Failed(InputName(file), FontFailure::Malformed, problem);
        return false;
      }
    }
    return true;
  };
  if (!addFiles(request.charFiles, AddTextCharacters) || !addFiles(request.sourceFiles, AddSourceCharacters)) {
    return std::nullopt;
  }
  return set;
}

// How the sheet names where its font came from.
std::string SourceName(const std::optional<std::string>& file) {
  if (!file || *file == kStandardInputName) return InputName(file);
  return std::filesystem::path(*file).filename().string();
}

// The C name of a GFX font: --name, else the file's name less its
// extension made an identifier, else "font".
std::string GfxNameOf(const CliRequest& request) {
  if (request.fontName) return *request.fontName;
  std::string name;
  if (request.file && *request.file != kStandardInputName) {
    name = cnames::IdentifierOf(std::filesystem::path(*request.file).stem().string());
  }
  return name.empty() ? "font" : name;
}

bool ImportsGfx(const CliRequest& request) {
  return request.format == FontFormat::AdafruitGfx && request.command == CliCommand::FontImport;
}

// The font as the format asks; a GFX font can fail its fields' limits.
CommandResult WriteFont(const CliRequest& request, const InkFont& font, const std::string& where,
                        CommandResult result) {
  if (request.format == FontFormat::AdafruitGfx && request.command == CliCommand::FontExport) {
    GfxFontText text = WriteGfxFont(font, GfxNameOf(request));
    if (!text.text) return Failed(where, text.failure, text.message);
    result.output = std::move(*text.text);
    return result;
  }
  result.output = request.format == FontFormat::Bdf ? WriteBdfFont(font) : WriteInkSheet(font);
  return result;
}

}  // namespace

CommandResult RunFontConvert(const CliRequest& request, cli::CommandIo& io) {
  CommandResult result;
  FontFileOptions options{request.pixelSize, std::nullopt};
  if (request.AsksForCharacters()) {
    const auto asked = AskedCharacters(request, io, result);
    if (!asked) return result;
    options.codes = asked->Codes();
  }
  const auto text = ReadInput(request.file, io, result);
  if (!text) return result;
  const std::string where = InputName(request.file);
  InkFontResult font = ImportsGfx(request) ? ReadGfxFont(*text) : ReadFontSource(*text, options);
  if (!font.font) return Failed(where, font.failure, font.message);
  if (!font.missing.empty()) {
    const std::string lacked = "the font lacks " + LackedCodes(font.missing);
    if (request.missing == MissingCharacters::Error) {
      return Failed(where, FontFailure::Unsuitable, lacked + " (--missing skip leaves them out)");
    }
    result.messages.push_back(ProgramMessage(where + ": " + lacked + ", left out"));
  }
  if (font.font->glyphs.empty()) {
    // The warning above stays: it says why nothing is left.
    result.messages.push_back(ProgramMessage(where + ": no glyph to write"));
    result.exitCode = kExitUnsuitableInput;
    return result;
  }
  if (request.fontName) font.font->name = *request.fontName;
  // GFX keeps no pixel size: --pixel-size gives the one the sheet records.
  if (ImportsGfx(request) && request.pixelSize) font.font->pixelSize = *request.pixelSize;
  // A sheet keeps the source it names: the font file it was made from.
  if (font.font->source.empty()) font.font->source = SourceName(request.file);
  return WriteFont(request, *font.font, where, std::move(result));
}

}  // namespace glyphwright
