// u8g2's fonts written: each glyph's fields and runs in the fewest bits,
// laid out with the header, the glyphs of codes up to 255 and the lookup
// table of those above.
#include <algorithm>
#include <utility>

#include "character_code.h"
#include "u8g2_codec.h"
#include "u8g2_font.h"

namespace glyphwright {
namespace {

using namespace u8g2;

// The pixels, row by row from the top, as pairs of runs that cover them all.
std::vector<Run> RunsOf(const InkGlyph& glyph) {
  std::vector<Run> runs;
  if (!HasInk(glyph)) return runs;
  Run current;
  for (const std::uint8_t pixel : glyph.pixels) {
    if (pixel != 0) {
      ++current.ones;
      continue;
    }
    if (current.ones > 0) runs.push_back(std::exchange(current, {}));
    ++current.zeros;
  }
  if (current.zeros > 0 || current.ones > 0) runs.push_back(current);
  return runs;
}

FieldBits FieldBitsOf(const std::vector<InkGlyph>& glyphs) {
  FieldBits bits;
  for (const InkGlyph& glyph : glyphs) {
    const InkBox box = BoxOf(glyph);
    bits.width = std::max(bits.width, UnsignedBits(box.width));
    bits.height = std::max(bits.height, UnsignedBits(box.height));
    bits.x = std::max(bits.x, SignedBits(box.x));
    bits.y = std::max(bits.y, SignedBits(box.y));
    bits.advance = std::max(bits.advance, SignedBits(glyph.advance));
  }
  return bits;
}

// One pair, or the bit that repeats the pair before it.
void AddPair(BitSink& sink, RunBits bits, Run pair, std::optional<Run>& last) {
  if (last && *last == pair) {
    sink.Add(1, 1);
    return;
  }
  if (last) sink.Add(1, 0);
  sink.Add(bits.zeros, static_cast<unsigned>(pair.zeros));
  sink.Add(bits.ones, static_cast<unsigned>(pair.ones));
  last = pair;
}

// The runs, each cut to what its field holds; a 0 bit ends them. A glyph
// without pixels still has its pair, of nothing, which u8g2 reads.
void AddRuns(BitSink& sink, RunBits bits, const std::vector<Run>& runs) {
  const int mostZeros = (1 << bits.zeros) - 1;
  const int mostOnes = (1 << bits.ones) - 1;
  std::optional<Run> last;
  for (const Run& run : runs) {
    Run rest = run;
    for (; rest.zeros > mostZeros; rest.zeros -= mostZeros) AddPair(sink, bits, {mostZeros, 0}, last);
    for (; rest.ones > mostOnes; rest.ones -= mostOnes, rest.zeros = 0)
      AddPair(sink, bits, {rest.zeros, mostOnes}, last);
    if (rest.zeros > 0 || rest.ones > 0) AddPair(sink, bits, rest, last);
  }
  if (!last) AddPair(sink, bits, {}, last);
  sink.Add(1, 0);
}

struct GlyphCode {
  const InkGlyph* glyph;
  std::vector<Run> runs;
};

// The glyph's bits; u8g2 reads no runs where the width is 0.
void AddGlyphBits(BitSink& sink, const GlyphCode& code, FieldBits fields, RunBits runBits) {
  const InkBox box = BoxOf(*code.glyph);
  sink.Add(fields.width, static_cast<unsigned>(box.width));
  sink.Add(fields.height, static_cast<unsigned>(box.height));
  sink.AddSigned(fields.x, box.x);
  sink.AddSigned(fields.y, box.y);
  sink.AddSigned(fields.advance, code.glyph->advance);
  if (box.width > 0) AddRuns(sink, runBits, code.runs);
}

// The code's bytes and the byte count before the bits.
std::size_t GlyphHeadBytes(std::uint32_t code) { return code <= kLastByteCode ? 2 : 3; }

std::size_t GlyphBytes(const GlyphCode& code, FieldBits fields, RunBits runBits) {
  BitSink counter;
  AddGlyphBits(counter, code, fields, runBits);
  return GlyphHeadBytes(code.glyph->code) + counter.Bytes();
}

// ---- the limits ----

std::string GlyphName(const InkGlyph& glyph) { return "the glyph of " + CodeDescription(glyph.code); }

std::string RangeProblem(const std::string& what, int value, int least, int most) {
  if (value >= least && value <= most) return {};
  return what + " is " + std::to_string(value) + ", outside the " + std::to_string(least) + " to " +
         std::to_string(most) + " u8g2 holds";
}

std::string GlyphProblem(const InkGlyph& glyph) {
  if (glyph.code > kLastU8g2Code) {
    return GlyphName(glyph) + " is beyond " + HexCode(kLastU8g2Code) +
           ", the last code u8g2 draws (U+FFFE and U+FFFF mark the ends of its UTF-8 reading)";
  }
  const InkBox box = BoxOf(glyph);
  const std::pair<std::string, int> sides[] = {{"width", box.width}, {"height", box.height}};
  for (const auto& [what, value] : sides) {
    if (std::string problem = RangeProblem("the " + what + " of " + GlyphName(glyph), value, 0, kMostU8g2Side);
        !problem.empty()) {
      return problem;
    }
  }
  const std::pair<std::string, int> offsets[] = {{"x offset", box.x}, {"y offset", box.y}, {"advance", glyph.advance}};
  for (const auto& [what, value] : offsets) {
    if (std::string problem =
            RangeProblem("the " + what + " of " + GlyphName(glyph), value, kLeastU8g2Offset, kMostU8g2Offset);
        !problem.empty()) {
      return problem;
    }
  }
  return {};
}

// ---- the header ----

struct HeaderValues {
  InkBox box;
  int ascentOfA = 0;
  int descentOfG = 0;
  int ascentOfParenthesis = 0;
  int descentOfParenthesis = 0;
};

const InkGlyph* GlyphOfCode(const std::vector<InkGlyph>& glyphs, std::uint32_t code) {
  const auto found = std::lower_bound(glyphs.begin(), glyphs.end(), code,
                                      [](const InkGlyph& g, std::uint32_t c) { return g.code < c; });
  return found != glyphs.end() && found->code == code ? &*found : nullptr;
}

int TopOf(const InkGlyph* glyph) { return glyph == nullptr ? 0 : BoxOf(*glyph).y + BoxOf(*glyph).height; }
int BottomOf(const InkGlyph* glyph) { return glyph == nullptr ? 0 : BoxOf(*glyph).y; }

// As u8g2's converter reckons them: the ascent of 'A' (of '1' where 'A' has
// none), the descent of 'g', and of '(' or else those two.
HeaderValues HeaderValuesOf(const std::vector<InkGlyph>& glyphs) {
  HeaderValues values;
  values.box = InkBoxOf(glyphs);
  const int ascentOfA = TopOf(GlyphOfCode(glyphs, 'A'));
  values.ascentOfA = ascentOfA > 0 ? ascentOfA : TopOf(GlyphOfCode(glyphs, '1'));
  values.descentOfG = BottomOf(GlyphOfCode(glyphs, 'g'));
  const InkGlyph* parenthesis = GlyphOfCode(glyphs, '(');
  values.ascentOfParenthesis = parenthesis != nullptr ? TopOf(parenthesis) : values.ascentOfA;
  values.descentOfParenthesis = parenthesis != nullptr ? BottomOf(parenthesis) : values.descentOfG;
  return values;
}

std::string HeaderProblem(const HeaderValues& values) {
  const std::pair<const char*, int> fields[] = {
      {"the width of the box around all glyphs", values.box.width},
      {"the height of the box around all glyphs", values.box.height},
      {"the ascent of 'A'", values.ascentOfA},
      {"the ascent of '('", values.ascentOfParenthesis},
  };
  for (const auto& [what, value] : fields) {
    if (std::string problem = RangeProblem(what, value, kLeastU8g2Offset, kMostU8g2Offset); !problem.empty()) {
      return problem;
    }
  }
  return {};
}

std::vector<std::uint8_t> HeaderBytes(std::size_t glyphCount, const HeaderValues& values, FieldBits fields,
                                      RunBits runs) {
  std::vector<std::uint8_t> bytes(kU8g2HeaderBytes);
  const auto signedByte = [](int value) { return static_cast<std::uint8_t>(value & 0xFF); };
  // One byte holds the count; u8g2 reads glyphs by their codes, never by it.
  bytes[kGlyphCount] = static_cast<std::uint8_t>(std::min<std::size_t>(glyphCount, 0xFF));
  bytes[kBoxMode] = kOwnBoxesMode;
  bytes[kZeroRunBits] = static_cast<std::uint8_t>(runs.zeros);
  bytes[kOneRunBits] = static_cast<std::uint8_t>(runs.ones);
  bytes[kWidthBits] = static_cast<std::uint8_t>(fields.width);
  bytes[kHeightBits] = static_cast<std::uint8_t>(fields.height);
  bytes[kXBits] = static_cast<std::uint8_t>(fields.x);
  bytes[kYBits] = static_cast<std::uint8_t>(fields.y);
  bytes[kAdvanceBits] = static_cast<std::uint8_t>(fields.advance);
  bytes[kBoxWidth] = signedByte(values.box.width);
  bytes[kBoxHeight] = signedByte(values.box.height);
  bytes[kBoxX] = signedByte(values.box.x);
  bytes[kBoxY] = signedByte(values.box.y);
  bytes[kAscentOfA] = signedByte(values.ascentOfA);
  bytes[kDescentOfG] = signedByte(values.descentOfG);
  bytes[kAscentOfParenthesis] = signedByte(values.ascentOfParenthesis);
  bytes[kDescentOfParenthesis] = signedByte(values.descentOfParenthesis);
  return bytes;
}

// ---- the choice of run bits ----

struct RunChoice {
  std::optional<RunBits> bits;
  std::string problem;
};

// The glyphs' bytes with these run fields; nothing where one passes its
// byte count.
std::optional<std::size_t> GlyphsBytes(const std::vector<GlyphCode>& codes, FieldBits fields, RunBits runBits) {
  std::size_t total = 0;
  for (const GlyphCode& code : codes) {
    const std::size_t bytes = GlyphBytes(code, fields, runBits);
    if (bytes > kMostU8g2GlyphBytes) return std::nullopt;
    total += bytes;
  }
  return total;
}

// Why no width of the run fields fits: the glyph that fits none, or else
// the glyphs together.
std::string UnfitProblem(const std::vector<GlyphCode>& codes, FieldBits fields) {
  for (const GlyphCode& code : codes) {
    std::size_t fewest = GlyphBytes(code, fields, {1, 1});
    for (int zeros = 1; zeros <= kMostFieldBits; ++zeros) {
      for (int ones = 1; ones <= kMostFieldBits; ++ones) {
        fewest = std::min(fewest, GlyphBytes(code, fields, {zeros, ones}));
      }
    }
    if (fewest > kMostU8g2GlyphBytes) {
      return GlyphName(*code.glyph) + " takes at least " + std::to_string(fewest) + " bytes, more than the " +
             std::to_string(kMostU8g2GlyphBytes) + " u8g2 gives a glyph";
    }
  }
  return "no width of the runs' fields keeps every glyph within the " + std::to_string(kMostU8g2GlyphBytes) +
         " bytes u8g2 gives a glyph";
}

// Of every width of the two run fields u8g2 reads (1 to 8 bits each; its
// converter tries 2-8 and 2-6), the one that makes the glyphs fewest bytes
// with each within its byte count.
RunChoice ChooseRunBits(const std::vector<GlyphCode>& codes, FieldBits fields) {
  std::optional<RunBits> best;
  std::size_t bestBytes = 0;
  for (int zeros = 1; zeros <= kMostFieldBits; ++zeros) {
    for (int ones = 1; ones <= kMostFieldBits; ++ones) {
      const auto bytes = GlyphsBytes(codes, fields, {zeros, ones});
      if (bytes && (!best || *bytes < bestBytes)) {
        best = RunBits{zeros, ones};
        bestBytes = *bytes;
      }
    }
  }
  if (best) return {best, {}};
  return {std::nullopt, UnfitProblem(codes, fields)};
}

// ---- the layout ----

void AppendGlyph(std::vector<std::uint8_t>& bytes, const GlyphCode& code, FieldBits fields, RunBits runBits) {
  const std::size_t start = bytes.size();
  const std::uint32_t value = code.glyph->code;
  if (value > kLastByteCode) bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  const std::size_t countAt = bytes.size();
  bytes.push_back(0);
  BitSink sink(&bytes);
  AddGlyphBits(sink, code, fields, runBits);
  bytes[countAt] = static_cast<std::uint8_t>(bytes.size() - start);
}

// Codes 0 to 255 and their two 0 bytes, with the positions of the first
// glyphs from 'A' and from 'a' on (the end where there is none).
void AppendByteCodes(std::vector<std::uint8_t>& bytes, const std::vector<GlyphCode>& codes, FieldBits fields,
                     RunBits runBits) {
  std::optional<std::size_t> startOfA, startOfSmallA;
  for (const GlyphCode& code : codes) {
    if (code.glyph->code > kLastByteCode) break;
    const std::size_t position = bytes.size() - kU8g2HeaderBytes;
    if (!startOfA && code.glyph->code >= 'A') startOfA = position;
    if (!startOfSmallA && code.glyph->code >= 'a') startOfSmallA = position;
    AppendGlyph(bytes, code, fields, runBits);
  }
  const std::size_t end = bytes.size() - kU8g2HeaderBytes;
  // The section holds at most 256 glyphs of 255 bytes: its positions always
  // fit their 16 bits.
  PutWord(bytes, kStartOfA, startOfA.value_or(end));
  PutWord(bytes, kStartOfSmallA, startOfSmallA.value_or(end));
  bytes.insert(bytes.end(), {0, 0});
}

// The lookup table, the glyphs above 255 and the code 0 that ends them. A
// block spans at most 2 * 101 glyphs of 255 bytes, so its jump fits 16 bits.
void AppendUnicode(std::vector<std::uint8_t>& bytes, std::span<const GlyphCode> codes, FieldBits fields,
                   RunBits runBits) {
  PutWord(bytes, kStartOfUnicode, bytes.size() - kU8g2HeaderBytes);
  const std::size_t entries = std::max<std::size_t>(1, codes.size() / kGlyphsPerLookup);
  const std::size_t table = bytes.size();
  bytes.resize(table + entries * kLookupEntryBytes);
  std::size_t blockStart = table;
  for (std::size_t entry = 0; entry < entries; ++entry) {
    const std::size_t first = entry * kGlyphsPerLookup;
    const std::size_t end = entry + 1 == entries ? codes.size() : first + kGlyphsPerLookup;
    const std::size_t at = table + entry * kLookupEntryBytes;
    PutWord(bytes, at, bytes.size() - blockStart);
    PutWord(bytes, at + 2, entry + 1 == entries ? kLastTableCode : codes[end - 1].glyph->code);
    blockStart = bytes.size();
    for (std::size_t index = first; index < end; ++index) AppendGlyph(bytes, codes[index], fields, runBits);
  }
  bytes.insert(bytes.end(), {0, 0});
}

// The header, the glyphs of codes 0 to 255, then those above.
std::vector<std::uint8_t> LaidOut(const std::vector<GlyphCode>& codes, const HeaderValues& values, FieldBits fields,
                                  RunBits runBits) {
  std::vector<std::uint8_t> bytes = HeaderBytes(codes.size(), values, fields, runBits);
  AppendByteCodes(bytes, codes, fields, runBits);
  const auto unicode =
      std::find_if(codes.begin(), codes.end(), [](const GlyphCode& code) { return code.glyph->code > kLastByteCode; });
  AppendUnicode(bytes, std::span(unicode, codes.end()), fields, runBits);
  return bytes;
}

}  // namespace

U8g2Bytes EncodeU8g2Font(const InkFont& font) {
  // As u8g2's converter does, each glyph keeps only its ink: blank edges
  // would cost bits and draw nothing.
  std::vector<InkGlyph> glyphs;
  glyphs.reserve(font.glyphs.size());
  for (const InkGlyph& glyph : font.glyphs) glyphs.push_back(InkOnly(glyph));
  const auto unsuitable = [](std::string message) {
    return U8g2Bytes{std::nullopt, FontFailure::Unsuitable, std::move(message)};
  };
  for (const InkGlyph& glyph : glyphs) {
    if (std::string problem = GlyphProblem(glyph); !problem.empty()) return unsuitable(problem);
  }
  const HeaderValues values = HeaderValuesOf(glyphs);
  if (std::string problem = HeaderProblem(values); !problem.empty()) return unsuitable(problem);
  std::vector<GlyphCode> codes;
  codes.reserve(glyphs.size());
  for (const InkGlyph& glyph : glyphs) codes.push_back({&glyph, RunsOf(glyph)});
  const FieldBits fields = FieldBitsOf(glyphs);
  const RunChoice choice = ChooseRunBits(codes, fields);
  if (!choice.bits) return unsuitable(choice.problem);
  return {LaidOut(codes, values, fields, *choice.bits), FontFailure::None, {}};
}

}  // namespace glyphwright
