// font-export and font-import with --format sheet, bdf, u8g2 or
// adafruit-gfx: fonts of glyphs of their own widths, from any font file or
// sheet, and the C fonts of u8g2 and Adafruit GFX.
#include <filesystem>

#include "c_names.h"
#include "character_set.h"
#include "cli_commands.h"
#include "font_export.h"
#include "font_source.h"
#include "glyphwright_cli.h"
#include "ink_sheet.h"

namespace glyphwright {
namespace {

int ExitCodeOf(FontFailure failure) {
  return failure == FontFailure::Malformed ? kExitMalformedInput : kExitUnsuitableInput;
}

CommandResult Failed(const std::string& where, FontFailure failure, const std::string& message) {
  return {{}, {ProgramMessage(where + ": " + message)}, ExitCodeOf(failure)};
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

constexpr std::string_view kDefaultArrayName = "font";

// The C name of a library's font: --name, or the font file's name less its
// extension made a C identifier, or font.
std::string ArrayName(const CliRequest& request) {
  if (request.fontName) return *request.fontName;
  if (!request.file || *request.file == kStandardInputName) return std::string(kDefaultArrayName);
  const std::string name = cnames::IdentifierOf(std::filesystem::path(*request.file).stem().string());
  return name.empty() ? std::string(kDefaultArrayName) : name;
}

// font-import of a C font reads that C text into a sheet; everything else
// reads whatever font the input holds and writes it in the format.
bool ImportsCText(const CliRequest& request) {
  return request.command == CliCommand::FontImport && request.format->holds.cText;
}

InkFontResult ReadFont(const CliRequest& request, std::string_view text, const FontFileOptions& options) {
  return ImportsCText(request) ? request.format->read(text, options) : ReadFontSource(text, options);
}

// The font as the format asks; a C font can fail its fields' limits.
CommandResult WriteFont(const CliRequest& request, const InkFont& font, const std::string& where,
                        CommandResult result) {
  // A C font read back becomes a sheet.
  const FontFormat* format = ImportsCText(request) ? WrittenFontFormat("sheet") : request.format;
  FontText written = format->write(font, ArrayName(request));
  if (!written.text) return Failed(where, written.failure, written.message);
  result.output = std::move(*written.text);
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
  const auto input = ReadFontInput(request.file, io, result);
  if (!input) return result;
  const std::string where = InputName(request.file);
  InkFontResult font = ReadFont(request, input->Bytes(), options);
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
  // A sheet keeps the source it names: the font file it was made from.
  if (font.font->source.empty()) font.font->source = SourceName(request.file);
  return WriteFont(request, *font.font, where, std::move(result));
}

}  // namespace glyphwright
