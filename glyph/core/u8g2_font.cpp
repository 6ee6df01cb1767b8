#include "u8g2_font.h"

#include <algorithm>
#include <utility>

#include "brace_list.h"
#include "c_tokens.h"
#include "character_code.h"
#include "character_set.h"

namespace glyphwright {
namespace {

constexpr int kMostFieldBits = 8;
constexpr std::uint8_t kOwnBoxesMode = 0;
constexpr std::uint32_t kLastByteCode = 0xFF;
constexpr std::uint32_t kLastTableCode = 0xFFFF;
// u8g2's converter gives a lookup table entry to every 101 glyphs above
// 255: a lookup then walks at most two hundred glyphs, and the table stays
// as short as the converter's.
constexpr std::size_t kGlyphsPerLookup = 101;
constexpr std::size_t kLookupEntryBytes = 4;

// The header's bytes, by their offset.
enum HeaderByte : std::size_t {
  kGlyphCount = 0,
  kBoxMode = 1,
  kZeroRunBits = 2,
  kOneRunBits = 3,
  kWidthBits = 4,
  kHeightBits = 5,
  kXBits = 6,
  kYBits = 7,
  kAdvanceBits = 8,
  kBoxWidth = 9,
  kBoxHeight = 10,
  kBoxX = 11,
  kBoxY = 12,
  kAscentOfA = 13,
  kDescentOfG = 14,
  kAscentOfParenthesis = 15,
  kDescentOfParenthesis = 16,
  kStartOfA = 17,
  kStartOfSmallA = 19,
  kStartOfUnicode = 21,
};

// ---- the bits ----

// Bits from each byte's lowest up, as u8g2 reads them; without a buffer,
// it only counts them.
class BitSink {
 public:
  explicit BitSink(std::vector<std::uint8_t>* bytes = nullptr) : bytes_(bytes) {}
  void Add(int count, unsigned value) {
    for (int bit = 0; bit < count; ++bit, ++bits_) {
      if (bytes_ == nullptr) continue;
      if (bits_ % 8 == 0) bytes_->push_back(0);
      if ((value >> bit & 1u) != 0) bytes_->back() |= static_cast<std::uint8_t>(1u << (bits_ % 8));
    }
  }
  void AddSigned(int count, int value) { Add(count, static_cast<unsigned>(value + (1 << (count - 1)))); }
  std::size_t Bytes() const { return (bits_ + 7) / 8; }

 private:
  std::vector<std::uint8_t>* bytes_;
  std::size_t bits_ = 0;
};

class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::optional<unsigned> Unsigned(int count) {
    if (bits_ + static_cast<std::size_t>(count) > bytes_.size() * 8) return std::nullopt;
    unsigned value = 0;
    for (int bit = 0; bit < count; ++bit, ++bits_) {
      value |= static_cast<unsigned>(bytes_[bits_ / 8] >> (bits_ % 8) & 1u) << bit;
    }
    return value;
  }
  std::optional<int> Signed(int count) {
    const auto value = Unsigned(count);
    if (!value) return std::nullopt;
    return static_cast<int>(*value) - (1 << (count - 1));
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t bits_ = 0;
};

int UnsignedBits(int value) {
  int bits = 0;
  for (; value > 0; value >>= 1) ++bits;
  return bits;
}

int SignedBits(int value) { return 1 + UnsignedBits(value < 0 ? -value - 1 : value); }

// ---- the glyphs' fields ----

struct FieldBits {
  int width = 0;
  int height = 0;
  int x = 1;
  int y = 1;
  int advance = 1;
};

struct RunBits {
  int zeros = 0;
  int ones = 0;
};

// A pair of the pixels' runs: so many white, then so many black.
struct Run {
  int zeros = 0;
  int ones = 0;
  bool operator==(const Run&) const = default;
};

bool HasInk(const InkGlyph& glyph) { return glyph.width > 0 && glyph.height > 0; }

// The box u8g2 reads: a glyph without ink is a width and height of 0 at the
// pen, whatever its offsets.
InkBox BoxOf(const InkGlyph& glyph) {
  if (!HasInk(glyph)) return {};
  return {glyph.width, glyph.height, glyph.xOffset, glyph.yOffset};
}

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

void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t value) {
  bytes[at] = static_cast<std::uint8_t>(value >> 8);
  bytes[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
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

// ---- the C text ----

void AppendEscaped(std::string& text, std::uint8_t byte) {
  // Digits are escaped too, lest one follow an octal escape and join it;
  // '?' lest it start a trigraph.
  const bool plain =
      byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\' && byte != '?' && !(byte >= '0' && byte <= '9');
  if (plain) {
    text += static_cast<char>(byte);
    return;
  }
  text += '\\';
  std::string digits;
  for (unsigned value = byte; digits.empty() || value != 0; value /= 8)
    digits.insert(digits.begin(), char('0' + value % 8));
  text += digits;
}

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

std::size_t WordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::size_t>(bytes[at]) << 8 | bytes[at + 1];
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
  font.lineHeight = font.ascent + font.descent;
  font.pixelSize = std::clamp(font.lineHeight, 1, kMostPixelSize);
}

// ---- reading the C text ----

struct FontData {
  std::vector<std::uint8_t> bytes;
  std::string name;
};

struct FontDataRead {
  std::optional<FontData> data;
  ctext::TextProblem problem;
};

FontDataRead DataProblem(const ctext::CToken& token, std::string what) {
  return {std::nullopt, {token.position, std::move(what)}};
}

// The bytes between a string literal's quotes; its terminating NUL is not
// among them.
std::optional<std::string> AppendLiteral(std::string_view literal, std::vector<std::uint8_t>& bytes) {
  for (std::size_t at = 1; at < literal.size();) {
    const char c = literal[at];
    if (c == '"')
      return at + 1 == literal.size() ? std::nullopt : std::optional<std::string>("text after a string's end");
    if (c != '\\') {
      bytes.push_back(static_cast<std::uint8_t>(c));
      ++at;
      continue;
    }
    const Escape escape = DecodeEscape(literal.substr(at + 1));
    const char kind = at + 1 < literal.size() ? literal[at + 1] : ' ';
    if (escape.length == 0 || kind == 'u' || kind == 'U') return "an escape that is no byte";
    if (escape.code > 0xFF) return "an escape beyond a byte: " + std::string(literal.substr(at, 1 + escape.length));
    bytes.push_back(static_cast<std::uint8_t>(escape.code));
    at += 1 + escape.length;
  }
  return "a string literal without its closing quote";
}

class ByteCollector : public ctext::BraceListVisitor {
 public:
  explicit ByteCollector(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  std::optional<ctext::TextProblem> Open(const ctext::CToken&, std::size_t) override { return std::nullopt; }
  std::optional<ctext::TextProblem> Element(const ctext::CToken& token, std::size_t) override {
    const ctext::ByteValue value = ctext::ByteValueOf(token);
    if (!value.problem) bytes_.push_back(value.value);
    return value.problem;
  }
  std::optional<ctext::TextProblem> Close(const ctext::CToken&, std::size_t) override { return std::nullopt; }

 private:
  std::vector<std::uint8_t>& bytes_;
};

bool IsStringLiteral(const ctext::CToken& token) {
  return token.kind == ctext::TokenKind::Other && token.text.starts_with('"');
}

bool IsFontStart(const ctext::CToken& token) {
  return token.kind == ctext::TokenKind::OpenBrace || IsStringLiteral(token);
}

// The '{' or first string literal of the first initialiser that is one, past
// whatever declarations stand before it; the name of its array, the word
// before the first '[' of its declaration.
std::optional<ctext::CToken> FindFontStart(ctext::CTokenizer& tokens, std::string& name, ctext::TextProblem& problem) {
  std::string lastWord;
  bool afterEquals = false;
  for (ctext::CToken token = tokens.Next();; token = tokens.Next()) {
    if (afterEquals && IsFontStart(token)) return token;
    afterEquals = token.kind == ctext::TokenKind::Other && token.text == "=";
    if (token.kind == ctext::TokenKind::End) {
      problem = {token.position, "no string literal nor '{' after an '=': this is no u8g2 font"};
      return std::nullopt;
    }
    if (token.kind == ctext::TokenKind::UnclosedComment) {
      problem = ctext::UnclosedCommentProblem(token);
      return std::nullopt;
    }
    if (token.kind == ctext::TokenKind::Other && token.text == ";") name.clear();
    if (token.kind == ctext::TokenKind::Word) lastWord = token.text;
    if (token.kind == ctext::TokenKind::Other && token.text == "[" && name.empty()) name = lastWord;
  }
}

FontDataRead ReadFontData(std::string_view text) {
  ctext::CTokenizer tokens(text);
  FontData data;
  ctext::TextProblem problem;
  auto token = FindFontStart(tokens, data.name, problem);
  if (!token) return {std::nullopt, problem};
  if (token->kind == ctext::TokenKind::OpenBrace) {
    ByteCollector collector(data.bytes);
    if (auto listProblem = ctext::ReadBraceList(tokens, *token, collector)) return {std::nullopt, *listProblem};
    return {std::move(data), {}};
  }
  for (; IsStringLiteral(*token); token = tokens.Next()) {
    if (auto literalProblem = AppendLiteral(token->text, data.bytes)) return DataProblem(*token, *literalProblem);
  }
  data.bytes.push_back(0);  // the literal's own NUL, the font's last byte
  return {std::move(data), {}};
}

std::string PlaceOf(const ctext::TextProblem& problem) {
  if (problem.position.line == 0) return problem.what;
  return "line " + std::to_string(problem.position.line) + ", column " + std::to_string(problem.position.column) +
         ": " + problem.what;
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

std::string U8g2FontText(std::span<const std::uint8_t> bytes, std::string_view name, std::size_t glyphCount) {
  constexpr std::size_t kBytesPerLine = 32;
  // A last byte of 0 is the literal's own NUL.
  const std::size_t written = !bytes.empty() && bytes.back() == 0 ? bytes.size() - 1 : bytes.size();
  const std::string quotedName = "\"" + std::string(name) + "\"";
  std::string text = "/* " + std::string(name) + ": a u8g2 font of " + std::to_string(glyphCount) +
                     (glyphCount == 1 ? " glyph" : " glyphs") +
                     ". U8G2_FONT_SECTION comes from u8g2.h\n"
                     "   (U8g2lib.h in a sketch): include that before this file. */\n"
                     "#include <stdint.h>\n"
                     "#ifndef U8G2_FONT_SECTION\n"
                     "#error \"include u8g2.h (U8g2lib.h in a sketch) before this font\"\n"
                     "#endif\n"
                     "const uint8_t " +
                     std::string(name) + "[" + std::to_string(written + 1) + "] U8G2_FONT_SECTION(" + quotedName +
                     ") =\n  \"";
  for (std::size_t index = 0; index < written; ++index) {
    if (index != 0 && index % kBytesPerLine == 0) text += "\"\n  \"";
    AppendEscaped(text, bytes[index]);
  }
  return text + "\";\n";
}

FontText WriteU8g2Font(const InkFont& font, std::string_view name) {
  U8g2Bytes bytes = EncodeU8g2Font(font);
  if (!bytes.bytes) return {std::nullopt, bytes.failure, std::move(bytes.message)};
  return {U8g2FontText(*bytes.bytes, name, font.glyphs.size()), FontFailure::None, {}};
}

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

InkFontResult ReadU8g2Font(std::string_view text) {
  FontDataRead data = ReadFontData(text);
  if (!data.data) return InkFontFailed(FontFailure::Malformed, PlaceOf(data.problem));
  return ReadU8g2Bytes(data.data->bytes, data.data->name.empty() ? "u8g2" : data.data->name);
}

}  // namespace glyphwright
