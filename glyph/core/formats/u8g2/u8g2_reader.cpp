// u8g2's fonts read back from their bytes, every position and count
// checked as u8g2 would walk them.
#include <algorithm>
#include <utility>

#include "character_code.h"
#include "u8g2_codec.h"
#include "u8g2_font.h"

namespace glyphwright {
namespace {

using namespace u8g2;

// ---- reading the bytes ----

struct ByteProblem {
  std::size_t at;
  std::string what;
  FontFailure failure = FontFailure::Malformed;
};

InkFontResult Failed(const ByteProblem& problem) {
  return InkFontFailed(problem.failure, "byte " + std::to_string(problem.at) + ": " + problem.what);
}

struct ReadHeader {
  RunBits runs;
  FieldBits fields;
};

std::optional<ByteProblem> HeaderFieldsProblem(std::span<const std::uint8_t> bytes) {
  constexpr std::pair<HeaderByte, const char*> kFields[] = {
      {kZeroRunBits, "bits of a run of 0s"}, {kOneRunBits, "bits of a run of 1s"}, {kWidthBits, "bits of a width"},
      {kHeightBits, "bits of a height"},     {kXBits, "bits of an x offset"},      {kYBits, "bits of a y offset"},
      {kAdvanceBits, "bits of an advance"},
  };
  for (const auto& [at, what] : kFields) {
    const bool isSigned = at >= kXBits;
    if (bytes[at] > kMostFieldBits || (isSigned && bytes[at] == 0)) {
      return ByteProblem{at, std::string("the ") + what + ", " + std::to_string(bytes[at]) + ", is outside " +
                                 (isSigned ? "1" : "0") + " to " + std::to_string(kMostFieldBits)};
    }
  }
  return std::nullopt;
}

ReadHeader HeaderOf(std::span<const std::uint8_t> bytes) {
  return {{bytes[kZeroRunBits], bytes[kOneRunBits]},
          {bytes[kWidthBits], bytes[kHeightBits], bytes[kXBits], bytes[kYBits], bytes[kAdvanceBits]}};
}

// The runs into the glyph's pixels, as u8g2 draws them: pairs until the
// rows are filled; none may pass the last pixel.
std::string ReadRuns(BitReader& bits, RunBits runBits, InkGlyph& glyph) {
  const std::size_t total = glyph.pixels.size();
  std::size_t filled = 0;
  for (;;) {
    const auto zeros = bits.Unsigned(runBits.zeros);
    const auto ones = bits.Unsigned(runBits.ones);
    if (!zeros || !ones) return "the bits end inside its runs";
    for (;;) {
      if (*zeros + *ones > total - filled) return "its runs pass its " + std::to_string(total) + " pixels";
      filled += *zeros;
      std::fill_n(glyph.pixels.begin() + static_cast<std::ptrdiff_t>(filled), *ones, std::uint8_t{1});
      filled += *ones;
      const auto again = bits.Unsigned(1);
      if (!again) return "the bits end inside its runs";
      if (*again == 0) break;
    }
    if (filled >= total) return {};
  }
}

// What ReadGlyphBits leaves of the pixels when the glyphs pass their bound.
constexpr std::uint64_t kNoPixelsLeft = ~std::uint64_t{0};

// One glyph's fields and pixels from its bits; the problem, if any. The
// pixels of all the glyphs stay within `pixelsLeft`.
std::string ReadGlyphBits(std::span<const std::uint8_t> span, const ReadHeader& header, InkGlyph& glyph,
                          std::uint64_t& pixelsLeft) {
  BitReader bits(span);
  const auto width = bits.Unsigned(header.fields.width);
  const auto height = bits.Unsigned(header.fields.height);
  const auto x = bits.Signed(header.fields.x);
  const auto y = bits.Signed(header.fields.y);
  const auto advance = bits.Signed(header.fields.advance);
  if (!width || !height || !x || !y || !advance) return "the bits end inside its fields";
  glyph.advance = *advance;
  // u8g2 keeps the width and height in int8_t: a larger glyph it never
  // draws, or draws wrong.
  if (*width > static_cast<unsigned>(kMostU8g2Side) || *height > static_cast<unsigned>(kMostU8g2Side)) {
    return "its " + std::to_string(*width) + " by " + std::to_string(*height) + " pixels pass the 127 u8g2 holds";
  }
  if (*width == 0) return {};
  const std::uint64_t pixels = std::uint64_t{*width} * *height;
  if (pixels > pixelsLeft) {
    pixelsLeft = kNoPixelsLeft;
    return "the glyphs hold more than " + std::to_string(kMostInkPixels) + " pixels";
  }
  pixelsLeft -= pixels;
  glyph.pixels.assign(static_cast<std::size_t>(pixels), 0);
  if (std::string problem = ReadRuns(bits, header.runs, glyph); !problem.empty()) return problem;
  if (*height > 0) {
    glyph.width = static_cast<int>(*width);
    glyph.height = static_cast<int>(*height);
    glyph.xOffset = *x;
    glyph.yOffset = *y;
  }
  return {};
}

// Where each glyph starts, and the end that closes its section.
struct GlyphPlaces {
  std::vector<std::size_t> starts;
  std::size_t end = 0;

  bool IsPlace(std::size_t at) const { return at == end || std::binary_search(starts.begin(), starts.end(), at); }
};

struct Reading {
  std::span<const std::uint8_t> bytes;
  ReadHeader header;
  std::uint64_t pixelsLeft = kMostInkPixels;
  InkFont font;
};

// The glyph at `at` whose code and byte count take `head` bytes.
std::optional<ByteProblem> ReadGlyph(Reading& reading, std::size_t at, std::size_t head, std::uint32_t code) {
  const std::size_t count = reading.bytes[at + head - 1];
  if (count < head || count > reading.bytes.size() - at) {
    return ByteProblem{at + head - 1, "the glyph of " + CodeDescription(code) + " claims " + std::to_string(count) +
                                          " bytes, which " +
                                          (count < head ? "its own code and count exceed" : "pass the data's end")};
  }
  const auto& glyphs = reading.font.glyphs;
  if (!glyphs.empty() && glyphs.back().code >= code) {
    return ByteProblem{at, "the code " + HexCode(code) + " follows " + HexCode(glyphs.back().code) + ": codes rise"};
  }
  InkGlyph glyph;
  glyph.code = code;
  const std::string problem =
      ReadGlyphBits(reading.bytes.subspan(at + head, count - head), reading.header, glyph, reading.pixelsLeft);
  if (!problem.empty()) {
    // Only pixels beyond the model's bound make a well-formed font unsuitable.
    const bool tooLarge = reading.pixelsLeft == kNoPixelsLeft;
    return ByteProblem{at, "the glyph of " + CodeDescription(code) + ": " + problem,
                       tooLarge ? FontFailure::Unsuitable : FontFailure::Malformed};
  }
  reading.font.glyphs.push_back(std::move(glyph));
  return std::nullopt;
}

// The glyphs of codes 0 to 255, up to the byte count of 0 that ends them.
std::optional<ByteProblem> ReadByteCodes(Reading& reading, GlyphPlaces& places) {
  std::size_t at = kU8g2HeaderBytes;
  for (;;) {
    if (reading.bytes.size() - at < 2) return ByteProblem{at, "the data ends inside the glyphs of codes 0 to 255"};
    if (reading.bytes[at + 1] == 0) break;
    if (auto problem = ReadGlyph(reading, at, 2, reading.bytes[at])) return problem;
    places.starts.push_back(at);
    at += reading.bytes[at + 1];
  }
  places.end = at;
  return std::nullopt;
}

// Where u8g2 starts looking for a code from `first` on: a glyph's start, or
// the end, with no glyph before it that it could miss.
std::optional<ByteProblem> StartProblem(const Reading& reading, const GlyphPlaces& places, std::size_t field,
                                        std::uint32_t first) {
  const std::size_t at = kU8g2HeaderBytes + WordAt(reading.bytes, field);
  const auto& glyphs = reading.font.glyphs;
  const auto before = std::lower_bound(places.starts.begin(), places.starts.end(), at) - places.starts.begin();
  const bool missed = before > 0 && glyphs[static_cast<std::size_t>(before) - 1].code >= first;
  if (!places.IsPlace(at) || missed) {
    return ByteProblem{field, "the start of the codes from " + CodeDescription(first) + " on, byte " +
                                  std::to_string(at) + ", is not where their first glyph starts"};
  }
  return std::nullopt;
}

struct LookupEntry {
  std::size_t at;
  std::size_t blockStart;
  std::uint32_t lastCode;
};

// The lookup table up to its entry of code 0xFFFF; each block's start.
std::optional<ByteProblem> ReadLookupTable(const Reading& reading, std::size_t table,
                                           std::vector<LookupEntry>& entries) {
  std::size_t blockStart = table;
  for (std::size_t at = table;; at += kLookupEntryBytes) {
    if (at > reading.bytes.size() || reading.bytes.size() - at < kLookupEntryBytes) {
      return ByteProblem{at, "the lookup table of codes above 255 ends without its entry of 0xFFFF"};
    }
    blockStart += WordAt(reading.bytes, at);
    entries.push_back({at, blockStart, static_cast<std::uint32_t>(WordAt(reading.bytes, at + 2))});
    if (entries.back().lastCode == kLastTableCode) return std::nullopt;
  }
}

// The glyphs above 255 from the first block's start up to the code 0.
std::optional<ByteProblem> ReadUnicodeGlyphs(Reading& reading, std::size_t first, GlyphPlaces& places) {
  for (std::size_t at = first;;) {
    if (at > reading.bytes.size() || reading.bytes.size() - at < 2) {
      return ByteProblem{at, "the data ends inside the glyphs of codes above 255"};
    }
    const auto code = static_cast<std::uint32_t>(WordAt(reading.bytes, at));
    if (code == 0) {
      places.end = at;
      return std::nullopt;
    }
    if (code <= kLastByteCode) return ByteProblem{at, "the code " + HexCode(code) + " among the codes above 255"};
    if (reading.bytes.size() - at < 3) return ByteProblem{at, "the data ends inside the glyphs of codes above 255"};
    if (auto problem = ReadGlyph(reading, at, 3, code)) return problem;
    places.starts.push_back(at);
    at += reading.bytes[at + 2];
  }
}

// Each block starts at a glyph, and u8g2's lookup of every glyph's code
// (the first entry whose last code is not below it) lands at or before it.
std::optional<ByteProblem> LookupProblem(const Reading& reading, const std::vector<LookupEntry>& entries,
                                         const GlyphPlaces& places, std::size_t firstGlyph) {
  for (const LookupEntry& entry : entries) {
    if (!places.IsPlace(entry.blockStart)) {
      return ByteProblem{entry.at, "the lookup table's jump lands at byte " + std::to_string(entry.blockStart) +
                                       ", where no glyph starts"};
    }
  }
  std::size_t entry = 0;
  const auto& glyphs = reading.font.glyphs;
  const std::size_t unicodeFirst = glyphs.size() - places.starts.size();
  for (std::size_t index = 0; index < places.starts.size(); ++index) {
    const std::uint32_t code = glyphs[unicodeFirst + index].code;
    while (entries[entry].lastCode < code) ++entry;
    if (entries[entry].blockStart > places.starts[index] || entries[entry].blockStart < firstGlyph) {
      return ByteProblem{entries[entry].at, "the lookup table leads past the glyph of " + CodeDescription(code)};
    }
  }
  return std::nullopt;
}

std::optional<ByteProblem> ReadUnicode(Reading& reading) {
  const std::size_t table = kU8g2HeaderBytes + WordAt(reading.bytes, kStartOfUnicode);
  std::vector<LookupEntry> entries;
  if (auto problem = ReadLookupTable(reading, table, entries)) return problem;
  GlyphPlaces places;
  const std::size_t first = entries.front().blockStart;
  if (auto problem = ReadUnicodeGlyphs(reading, first, places)) return problem;
  return LookupProblem(reading, entries, places, first);
}

// The ascent and descent of the glyphs' ink, and an em of the two.
void FillFontMeasures(InkFont& font) {
  for (const InkGlyph& glyph : font.glyphs) {
    if (!HasInk(glyph)) continue;
    font.ascent = std::max(font.ascent, glyph.yOffset + glyph.height);
    font.descent = std::max(font.descent, -glyph.yOffset);
  }
  font.lineHeight = LineHeightOf(font.ascent, font.descent);
  font.pixelSize = std::clamp(font.lineHeight, 1, kMostPixelSize);
}

}  // namespace

InkFontResult ReadU8g2Bytes(std::span<const std::uint8_t> bytes, std::string name) {
  if (bytes.size() < kU8g2HeaderBytes) {
    return Failed({bytes.size(), "the data ends inside the " + std::to_string(kU8g2HeaderBytes) + "-byte header"});
  }
  if (auto problem = HeaderFieldsProblem(bytes)) return Failed(*problem);
  Reading reading{bytes, HeaderOf(bytes), kMostInkPixels, {}};
  GlyphPlaces places;
  auto problem = ReadByteCodes(reading, places);
  if (!problem) problem = StartProblem(reading, places, kStartOfA, 'A');
  if (!problem) problem = StartProblem(reading, places, kStartOfSmallA, 'a');
  if (!problem) problem = ReadUnicode(reading);
  if (problem) return Failed(*problem);
  reading.font.name = std::move(name);
  FillFontMeasures(reading.font);
  return {std::move(reading.font), FontFailure::None, {}, {}};
}

}  // namespace glyphwright
