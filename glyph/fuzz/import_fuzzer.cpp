// Any text, imported into grids of both sizes: one of the three outcomes,
// never a crash or a read past the text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "glyph_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto glyphSize : {glyphwright::GlyphSize::Size8x5, glyphwright::GlyphSize::Size16x8}) {
    glyphwright::CellGrid grid(glyphSize);
    const auto outcome = glyphwright::ImportGlyphText(text, glyphSize, grid);
    switch (outcome.result) {
      case glyphwright::ImportResult::Imported:
        // What imported cleanly exports to text that imports to the same grid.
        {
          glyphwright::CellGrid again(glyphSize);
          const auto exported = glyphwright::ExportGlyphText(grid, glyphSize);
          if (glyphwright::ImportGlyphText(exported, glyphSize, again).result != glyphwright::ImportResult::Imported ||
              !(again == grid)) {
            std::abort();
          }
        }
        break;
      case glyphwright::ImportResult::IncorrectInput:
      case glyphwright::ImportResult::ConversionError: break;
      default: std::abort();
    }
  }
  return 0;
}
