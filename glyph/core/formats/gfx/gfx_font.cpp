#include "gfx_font.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "brace_list.h"
#include "c_tokens.h"
#include "character_code.h"

namespace glyphwright {
namespace {

constexpr std::size_t kBitsPerByte = 8;
constexpr std::int64_t kMostUnsigned8 = 255;
constexpr std::int64_t kLeastSigned8 = -128;
constexpr std::int64_t kMostSigned8 = 127;
constexpr std::int64_t kMostUnsigned16 = 65535;
// fontconvert's estimate of the font's size on an 8-bit AVR: a GFXglyph
// is 7 bytes, and the GFXfont about as much.
constexpr std::uint64_t kGlyphRecordBytes = 7;
constexpr std::uint64_t kFontRecordBytes = 7;
constexpr int kBytesPerBitmapLine = 12;

// ---- Writing ----

// The six fields of a GFXglyph, as written.
struct GfxGlyph {
  std::int64_t bitmapOffset = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t xAdvance = 0;
  std::int64_t xOffset = 0;
  std::int64_t yOffset = 0;
  bool present = true;  // false for a code the font has no glyph of
};

std::uint64_t BitmapBytesOf(std::int64_t width, std::int64_t height) {
  return (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) + kBitsPerByte - 1) / kBitsPerByte;
}

bool HasInk(const InkGlyph& glyph) { return glyph.width > 0 && glyph.height > 0; }

// The glyph's fields but its offset into the bitmap. A glyph without ink
// has no box to place; its y offset is still 1 - (0 + 0), as fontconvert
// writes for the space.
GfxGlyph GfxFieldsOf(const InkGlyph& glyph) {
  if (!HasInk(glyph)) return {0, 0, 0, glyph.advance, 0, 1};
  return {0, glyph.width, glyph.height, glyph.advance, glyph.xOffset, 1 - (std::int64_t{glyph.yOffset} + glyph.height)};
}

// A field of GFXglyph and the values its type holds.
struct FieldLimit {
  std::string_view name;
  std::int64_t GfxGlyph::*field;
  std::int64_t least;
  std::int64_t most;
  std::string_view type;
};

// In the order of gfxfont.h's GFXglyph.
constexpr FieldLimit kFieldLimits[] = {
    {"bitmapOffset", &GfxGlyph::bitmapOffset, 0, kMostUnsigned16, "16-bit"},
    {"width", &GfxGlyph::width, 0, kMostUnsigned8, "8-bit"},
    {"height", &GfxGlyph::height, 0, kMostUnsigned8, "8-bit"},
    {"xAdvance", &GfxGlyph::xAdvance, 0, kMostUnsigned8, "8-bit"},
    {"xOffset", &GfxGlyph::xOffset, kLeastSigned8, kMostSigned8, "signed 8-bit"},
    {"yOffset", &GfxGlyph::yOffset, kLeastSigned8, kMostSigned8, "signed 8-bit"},
};
constexpr std::size_t kGlyphFields = std::size(kFieldLimits);

std::string RangeText(std::int64_t least, std::int64_t most) {
  return std::to_string(least) + " to " + std::to_string(most);
}

std::string FieldProblem(const FieldLimit& limit, std::int64_t value) {
  if (value >= limit.least && value <= limit.most) return {};
  return "its " + std::string(limit.name) + " " + std::to_string(value) + " does not fit GFXglyph's " +
         std::string(limit.type) + " " + std::string(limit.name) + " (" + RangeText(limit.least, limit.most) + ")";
}

// The first field of the glyph outside its type, as a message.
std::string FieldsProblem(const InkGlyph& glyph, const GfxGlyph& fields) {
  for (const FieldLimit& limit : kFieldLimits) {
    if (std::string problem = FieldProblem(limit, fields.*limit.field); !problem.empty()) {
      return "glyph " + CodeDescription(glyph.code) + ": " + problem;
    }
  }
  return {};
}

std::string BitmapEndProblem(const InkGlyph& glyph, std::uint64_t offset, std::uint64_t bytes) {
  if (offset + bytes > kMostGfxBitmapBytes) {
    return "glyph " + CodeDescription(glyph.code) + ": its bitmap ends at byte " + std::to_string(offset + bytes) +
           ", past the " + std::to_string(kMostGfxBitmapBytes) + " that drawChar's 16-bit offset reaches";
  }
  return {};
}

// Rows bit after bit from the top bit of each byte; the glyph's last byte
// is filled with 0 bits.
void PackGlyph(const InkGlyph& glyph, std::vector<std::uint8_t>& bitmap) {
  std::size_t bit = 0;
  const std::size_t start = bitmap.size();
  bitmap.resize(start + BitmapBytesOf(glyph.width, glyph.height), 0);
  for (int row = 0; row < glyph.height; ++row) {
    for (int column = 0; column < glyph.width; ++column, ++bit) {
      if (glyph.IsBlack(column, row)) {
        bitmap[start + bit / kBitsPerByte] |= static_cast<std::uint8_t>(0x80u >> (bit % kBitsPerByte));
      }
    }
  }
}

struct PackedFont {
  std::vector<std::uint8_t> bitmap;
  std::vector<GfxGlyph> glyphs;  // from the first code to the last
  std::string problem;
};

// Every code from the font's first to its last, a gap an empty glyph at
// the offset reached.
PackedFont PackFont(const InkFont& font) {
  PackedFont packed;
  auto next = font.glyphs.begin();
  for (std::uint32_t code = font.glyphs.front().code; code <= font.glyphs.back().code; ++code) {
    const std::uint64_t offset = packed.bitmap.size();
    if (next->code != code) {
      packed.glyphs.push_back({static_cast<std::int64_t>(offset), 0, 0, 0, 0, 0, false});
      continue;
    }
    const InkGlyph& glyph = *next++;
    GfxGlyph fields = GfxFieldsOf(glyph);
    fields.bitmapOffset = static_cast<std::int64_t>(offset);
    packed.problem = FieldsProblem(glyph, fields);
    if (packed.problem.empty()) {
      packed.problem = BitmapEndProblem(glyph, offset, BitmapBytesOf(fields.width, fields.height));
    }
    if (!packed.problem.empty()) return packed;
    if (HasInk(glyph)) PackGlyph(glyph, packed.bitmap);
    packed.glyphs.push_back(fields);
  }
  return packed;
}

// The limits of the whole font: its codes and its line height.
std::string FontProblem(const InkFont& font) {
  if (font.glyphs.empty()) return "the font holds no glyph";
  const std::uint32_t last = font.glyphs.back().code;
  if (last > kMostGfxCode) {
    return "glyph " + CodeDescription(last) + ": its code does not fit GFXfont's 16-bit last (0 to " +
           HexCode(kMostGfxCode) + ")";
  }
  if (font.lineHeight < 0 || font.lineHeight > kMostUnsigned8) {
    return "the line height " + std::to_string(font.lineHeight) + " does not fit GFXfont's 8-bit yAdvance (" +
           RangeText(0, kMostUnsigned8) + ")";
  }
  return {};
}

std::string HexByte(unsigned value) {
  char text[5];
  std::snprintf(text, sizeof text, "0x%02X", value & 0xFFu);
  return text;
}

// A number right-aligned in `width` columns, as fontconvert lines its
// glyph records up.
std::string Aligned(std::int64_t value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// An empty bitmap is written as one zero byte: C allows no empty
// initialiser, and no glyph reads it.
std::string BitmapText(const std::string& name, const std::vector<std::uint8_t>& bitmap) {
  std::string text = "const uint8_t " + name + "Bitmaps[] PROGMEM = {";
  const std::vector<std::uint8_t> bytes = bitmap.empty() ? std::vector<std::uint8_t>{0} : bitmap;
  for (std::size_t index = 0; index < bytes.size(); ++index) {
    text += index % kBytesPerBitmapLine == 0 ? "\n  " : " ";
    text += HexByte(bytes[index]);
    if (index + 1 < bytes.size()) text += ",";
  }
  return text + "\n};\n\n";
}

// One record a line with its code in a comment, so that a diff shows
// which glyph changed; a comma after each record but the last, a blank in
// its place so that the comments stand in one column.
std::string GlyphsText(const std::string& name, const PackedFont& packed, std::uint32_t first) {
  std::string text = "const GFXglyph " + name + "Glyphs[] PROGMEM = {\n";
  for (std::size_t index = 0; index < packed.glyphs.size(); ++index) {
    const GfxGlyph& glyph = packed.glyphs[index];
    const auto code = static_cast<std::uint32_t>(first + index);
    text += "  { " + Aligned(glyph.bitmapOffset, 5) + ", " + Aligned(glyph.width, 3) + ", " + Aligned(glyph.height, 3) +
            ", " + Aligned(glyph.xAdvance, 3) + ", " + Aligned(glyph.xOffset, 4) + ", " + Aligned(glyph.yOffset, 4) +
            " }" + (index + 1 < packed.glyphs.size() ? "," : " ") + "  /* " + CodeDescription(code) +
            (glyph.present ? "" : ", no glyph") + " */\n";
  }
  return text + "};\n\n";
}

std::string FontRecordText(const std::string& name, const InkFont& font) {
  return "const GFXfont " + name + " PROGMEM = {\n  (uint8_t  *)" + name + "Bitmaps,\n  (GFXglyph *)" + name +
         "Glyphs,\n  " + HexCode(font.glyphs.front().code) + ", " + HexCode(font.glyphs.back().code) + ", " +
         std::to_string(font.lineHeight) + " };\n\n";
}

// ---- Reading ----

using ctext::CToken;
using ctext::CTokenizer;
using ctext::Quote;
using ctext::TextPosition;
using ctext::TextProblem;
using ctext::TokenKind;

constexpr std::size_t kFontFields = 5;  // bitmap, glyph, first, last, yAdvance
constexpr std::size_t kMostCastTokens = 8;
constexpr std::size_t kMostGlyphRecords = std::size_t{kMostGfxCode} + 1;
// A value beyond any field's; larger literals are refused before any sum.
constexpr std::uint64_t kMostValue = std::uint64_t{1} << 32;

bool Is(const CToken& token, char c) { return token.text.size() == 1 && token.text[0] == c; }

// A value of an initialiser: a number, or the name of an array that
// stands for its address.
struct CValue {
  TextPosition position;
  std::string_view text;  // the number or name as written
  std::optional<std::int64_t> number;
};

struct GlyphRecord {
  TextPosition position;
  GfxGlyph fields;
};

struct FontRecord {
  std::string name;
  TextPosition position;
  std::vector<CValue> values;
};

// What the declaration before an initialiser says of it: which of the
// GFX types it has, whether it is an array, and its name.
struct Declaration {
  bool glyphType = false;
  bool fontType = false;
  bool array = false;
  bool afterFontType = false;
  std::string_view lastWord;
  std::string_view name;  // the word before the '[', or the GFXfont's

  void Take(const CToken& token) {
    if (token.kind == TokenKind::Word) {
      const bool qualifier = token.text == "const" || token.text == "volatile" || token.text == "static";
      if (afterFontType && !qualifier && name.empty()) name = token.text;
      glyphType = glyphType || token.text == "GFXglyph";
      fontType = fontType || token.text == "GFXfont";
      afterFontType = afterFontType || token.text == "GFXfont";
      lastWord = token.text;
    }
    if (Is(token, '[') && !array) {
      array = true;
      if (!fontType) name = lastWord;
    }
  }
};

// Keeps the bytes of an array, at most as many as a GFX bitmap can hold.
class ByteCollector : public ctext::BraceListVisitor {
 public:
  explicit ByteCollector(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  std::optional<TextProblem> Open(const CToken&, std::size_t) override { return std::nullopt; }
  std::optional<TextProblem> Close(const CToken&, std::size_t) override { return std::nullopt; }
  std::optional<TextProblem> Element(const CToken& token, std::size_t) override {
    if (bytes_.size() == kMostGfxBitmapBytes) {
      return TextProblem{token.position, "the array holds more than " + std::to_string(kMostGfxBitmapBytes) +
                                             " bytes, more than GFX's 16-bit offsets reach"};
    }
    const ctext::ByteValue byte = ctext::ByteValueOf(token);
    if (!byte.problem) bytes_.push_back(byte.value);
    return byte.problem;
  }

 private:
  std::vector<std::uint8_t>& bytes_;
};

// The glyph of a record: its rows unpacked from the bitmap, its offsets
// turned back to the baseline's (see WriteGfxFont).
InkGlyph GlyphOfRecord(std::uint32_t code, const GfxGlyph& fields, const std::vector<std::uint8_t>& bitmap) {
  InkGlyph glyph{code, 0, 0, {}, 0, 0, static_cast<int>(fields.xAdvance)};
  if (fields.width == 0 || fields.height == 0) return glyph;
  glyph.width = static_cast<int>(fields.width);
  glyph.height = static_cast<int>(fields.height);
  glyph.xOffset = static_cast<int>(fields.xOffset);
  glyph.yOffset = static_cast<int>(1 - fields.yOffset - fields.height);
  const std::size_t count = static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height);
  glyph.pixels.resize(count);
  const auto start = static_cast<std::size_t>(fields.bitmapOffset);
  for (std::size_t bit = 0; bit < count; ++bit) {
    const unsigned byte = bitmap[start + bit / kBitsPerByte];
    glyph.pixels[bit] = static_cast<std::uint8_t>(byte >> (kBitsPerByte - 1 - bit % kBitsPerByte) & 1u);
  }
  return glyph;
}

// The ascent and descent of the ink, and the line height as the pixel size.
void TakeMetrics(InkFont& font, int lineHeight) {
  for (const InkGlyph& glyph : font.glyphs) {
    if (glyph.height == 0) continue;
    font.ascent = std::max(font.ascent, glyph.yOffset + glyph.height);
    font.descent = std::max(font.descent, -glyph.yOffset);
  }
  font.lineHeight = lineHeight;
  font.pixelSize = std::clamp(lineHeight, 1, kMostPixelSize);
}

class GfxReader {
 public:
  explicit GfxReader(std::string_view text) : tokens_(text) {}

  InkFontResult Read() {
    if (!ReadDeclarations()) return Failed();
    if (!font_) return InkFontFailed(FontFailure::Malformed, "the text declares no GFXfont");
    return MakeFont();
  }

 private:
  InkFontResult Failed() const { return InkFontFailed(failure_, ctext::ProblemText(problem_)); }
  bool Fail(const TextPosition& position, std::string what) { return Fail({position, std::move(what)}); }
  bool Fail(TextProblem problem) {
    problem_ = std::move(problem);
    return false;
  }

  // The next token, or the one put back.
  CToken Next() {
    if (pending_) return *std::exchange(pending_, std::nullopt);
    return tokens_.Next();
  }
  // False at the text's end or an unclosed comment, with the problem.
  bool Usable(const CToken& token, const CToken& open) {
    if (token.kind == TokenKind::UnclosedComment) {
      problem_ = ctext::UnclosedCommentProblem(token);
      return false;
    }
    if (token.kind == TokenKind::End) return Fail(ctext::UnclosedBraceProblem(open));
    return true;
  }

  bool ReadDeclarations() {
    Declaration declaration;
    bool assigned = false;
    for (CToken token = Next(); token.kind != TokenKind::End; token = Next()) {
      if (token.kind == TokenKind::UnclosedComment) {
        problem_ = ctext::UnclosedCommentProblem(token);
        return false;
      }
      if (token.kind == TokenKind::OpenBrace) {
        if (!(assigned ? ReadInitialiser(declaration, token) : SkipBraces(token))) return false;
      }
      if (Is(token, ';') || token.kind == TokenKind::OpenBrace) {
        declaration = {};
        assigned = false;
        continue;
      }
      assigned = Is(token, '=');
      declaration.Take(token);
    }
    return true;
  }

  // A function body, a struct's members, an initialiser of no array: none
  // holds anything of a GFX font. Counted, not nested on the stack.
  bool SkipBraces(const CToken& open) {
    for (std::size_t depth = 1; depth != 0;) {
      const CToken token = Next();
      if (!Usable(token, open)) return false;
      if (token.kind == TokenKind::OpenBrace) ++depth;
      if (token.kind == TokenKind::CloseBrace) --depth;
    }
    return true;
  }

  bool ReadInitialiser(const Declaration& declaration, const CToken& open) {
    const std::string name(declaration.name);
    if (declaration.fontType && !declaration.array) {
      FontRecord font{name, open.position, {}};
      if (!ReadValues(open, kFontFields, font.values)) return false;
      if (!font_) font_ = std::move(font);
      return true;
    }
    // Of two arrays of one name, which C would refuse, the first is kept.
    if (declaration.glyphType && declaration.array) {
      std::vector<GlyphRecord> records;
      if (!ReadGlyphRecords(open, records)) return false;
      glyphArrays_.emplace(name, std::move(records));
      return true;
    }
    if (declaration.fontType || !declaration.array) return SkipBraces(open);
    std::vector<std::uint8_t> bytes;
    ByteCollector collector(bytes);
    if (auto problem = ctext::ReadBraceList(tokens_, open, collector)) {
      problem_ = std::move(*problem);
      return false;
    }
    byteArrays_.emplace(name, std::move(bytes));
    return true;
  }

  // "{ record, record, ... }", a comma after the last or not.
  bool ReadGlyphRecords(const CToken& open, std::vector<GlyphRecord>& records) {
    for (;;) {
      CToken token = Next();
      if (!Usable(token, open)) return false;
      if (token.kind == TokenKind::CloseBrace) return true;
      if (records.size() == kMostGlyphRecords) {
        return Fail(token.position, "more than " + std::to_string(kMostGlyphRecords) + " glyph records");
      }
      const std::string recordName = "glyph record " + std::to_string(records.size());
      if (token.kind != TokenKind::OpenBrace) {
        return Fail(token.position, ctext::NoOpeningBrace(recordName, token));
      }
      std::vector<CValue> values;
      if (!ReadValues(token, kGlyphFields, values)) return false;
      GlyphRecord record{token.position, {}};
      if (!TakeGlyphFields(recordName, values, record.fields)) return false;
      records.push_back(record);
      token = Next();
      if (!Usable(token, open)) return false;
      if (token.kind == TokenKind::CloseBrace) return true;
      if (token.kind != TokenKind::Comma) {
        const TextProblem problem = ctext::MissingCommaProblem(token);
        return Fail(problem.position, recordName + ": " + problem.what);
      }
    }
  }

  bool TakeGlyphFields(const std::string& recordName, const std::vector<CValue>& values, GfxGlyph& fields) {
    for (std::size_t index = 0; index < kGlyphFields; ++index) {
      const FieldLimit& limit = kFieldLimits[index];
      const CValue& value = values[index];
      if (!value.number) return Fail(value.position, recordName + ": " + Quote(value.text) + " is not a number");
      if (std::string problem = FieldProblem(limit, *value.number); !problem.empty()) {
        return Fail(value.position, recordName + ": " + problem);
      }
      fields.*limit.field = *value.number;
    }
    return true;
  }

  // "{ value, value, ... }" of exactly `count` values, a comma after the
  // last or not.
  bool ReadValues(const CToken& open, std::size_t count, std::vector<CValue>& values) {
    for (;;) {
      CToken token = Next();
      if (!Usable(token, open)) return false;
      if (token.kind == TokenKind::CloseBrace) break;
      if (values.size() == count) {
        return Fail(token.position, "more than " + std::to_string(count) + " values in these braces");
      }
      if (!ReadValue(token, values)) return false;
      token = Next();
      if (!Usable(token, open)) return false;
      if (token.kind == TokenKind::CloseBrace) break;
      if (token.kind != TokenKind::Comma) return Fail(ctext::MissingCommaProblem(token));
    }
    if (values.size() == count) return true;
    return Fail(open.position,
                "these braces hold " + std::to_string(values.size()) + " values, not " + std::to_string(count));
  }

  // A value as GFX fonts write them: a number, signed or not, or an
  // array's name, perhaps after a cast such as "(uint8_t *)"; a name also
  // after '&' and before "[0]".
  bool ReadValue(CToken token, std::vector<CValue>& values) {
    if (Is(token, '(')) {
      if (!SkipCast(token)) return false;
      token = Next();
    }
    const bool addressed = Is(token, '&');
    if (addressed) token = Next();
    const bool negative = Is(token, '-');
    if ((negative || Is(token, '+')) && !addressed) token = Next();
    if (token.kind == TokenKind::Word && !negative) return ReadName(token, values);
    const auto number = token.kind == TokenKind::Number ? ctext::CIntegerValue(token.text) : std::nullopt;
    if (!number) return Fail(token.position, "expected a number or an array's name, found " + Quote(token.text));
    if (*number > kMostValue) return Fail(token.position, Quote(token.text) + " is larger than any GFX field");
    const auto magnitude = static_cast<std::int64_t>(*number);
    values.push_back({token.position, token.text, negative ? -magnitude : magnitude});
    return true;
  }

  // "(" type words and '*' ")", up to and with the ')'.
  bool SkipCast(const CToken& open) {
    for (std::size_t taken = 0; taken <= kMostCastTokens; ++taken) {
      const CToken token = Next();
      if (Is(token, ')')) return true;
      if (token.kind != TokenKind::Word && !Is(token, '*')) break;
    }
    return Fail(open.position, "expected a cast such as '(uint8_t *)'");
  }

  bool ReadName(const CToken& name, std::vector<CValue>& values) {
    values.push_back({name.position, name.text, std::nullopt});
    const CToken token = Next();
    if (!Is(token, '[')) {
      pending_ = token;
      return true;
    }
    const CToken index = Next();
    const CToken close = Next();
    if (ctext::CIntegerValue(index.text) != 0 || !Is(close, ']')) {
      return Fail(index.position, "expected [0] after " + Quote(name.text));
    }
    return true;
  }

  InkFontResult MakeFont();

  std::string FontName() const { return "GFXfont " + font_->name; }

  // The array a field of the GFXfont names; nothing, with the problem,
  // where the text declares none of that kind.
  template <typename Arrays>
  const typename Arrays::mapped_type* FindArray(const Arrays& arrays, const CValue& value, std::string_view what) {
    const auto found = value.number ? arrays.end() : arrays.find(value.text);
    if (found != arrays.end()) return &found->second;
    Fail(value.position,
         FontName() + ": its " + std::string(what) + " " + Quote(value.text) + " is no array the text declares");
    return nullptr;
  }

  struct FontNumbers {
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t yAdvance = 0;
  };

  // first, last and yAdvance, each within its type.
  bool TakeFontNumbers(FontNumbers& numbers) {
    const struct {
      std::string_view name;
      std::int64_t FontNumbers::*field;
      std::int64_t most;
    } kNumbers[] = {{"first", &FontNumbers::first, kMostUnsigned16},
                    {"last", &FontNumbers::last, kMostUnsigned16},
                    {"yAdvance", &FontNumbers::yAdvance, kMostUnsigned8}};
    std::size_t index = 2;  // after the bitmap and the glyphs
    for (const auto& number : kNumbers) {
      const CValue& value = font_->values[index++];
      if (!value.number || *value.number < 0 || *value.number > number.most) {
        return Fail(value.position, FontName() + ": its " + std::string(number.name) + " " + Quote(value.text) +
                                        " is not a number from 0 to " + std::to_string(number.most));
      }
      numbers.*number.field = *value.number;
    }
    return true;
  }

  // A record for every code from first to last, no more and no fewer.
  bool CheckRecordCount(const FontNumbers& numbers, std::size_t records) {
    const std::int64_t expected = numbers.last - numbers.first + 1;
    if (expected >= 1 && static_cast<std::size_t>(expected) == records) return true;
    return Fail(font_->position, FontName() + ": first " + HexCode(static_cast<std::uint32_t>(numbers.first)) +
                                     " to last " + HexCode(static_cast<std::uint32_t>(numbers.last)) + " is " +
                                     std::to_string(std::max<std::int64_t>(expected, 0)) + " glyphs, but " +
                                     std::string(font_->values[1].text) + " holds " + std::to_string(records));
  }

  // The record's glyph, unless it is a gap: its bytes within the bitmap,
  // the pixels of all within the model's bound.
  bool AddGlyph(std::uint32_t code, const GlyphRecord& record, const std::vector<std::uint8_t>& bitmap,
                std::uint64_t& pixels, InkFont& font) {
    const GfxGlyph& fields = record.fields;
    const bool inked = fields.width > 0 && fields.height > 0;
    if (!inked && fields.xAdvance == 0) return true;
    const std::uint64_t bytes = inked ? BitmapBytesOf(fields.width, fields.height) : 0;
    if (static_cast<std::uint64_t>(fields.bitmapOffset) + bytes > bitmap.size()) {
      return Fail(record.position, "glyph " + CodeDescription(code) + ": its " + std::to_string(bytes) +
                                       " bytes from bitmapOffset " + std::to_string(fields.bitmapOffset) +
                                       " pass the end of " + std::string(font_->values[0].text) + ", which holds " +
                                       std::to_string(bitmap.size()));
    }
    pixels += static_cast<std::uint64_t>(fields.width * fields.height);
    if (pixels > kMostInkPixels) {
      failure_ = FontFailure::Unsuitable;
      return Fail(record.position, "the glyphs up to " + CodeDescription(code) + " hold more than " +
                                       std::to_string(kMostInkPixels) + " pixels");
    }
    font.glyphs.push_back(GlyphOfRecord(code, fields, bitmap));
    return true;
  }

  CTokenizer tokens_;
  std::optional<CToken> pending_;
  TextProblem problem_;
  FontFailure failure_ = FontFailure::Malformed;
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> byteArrays_;
  std::map<std::string, std::vector<GlyphRecord>, std::less<>> glyphArrays_;
  std::optional<FontRecord> font_;
};

InkFontResult GfxReader::MakeFont() {
  const std::vector<std::uint8_t>* bitmap = FindArray(byteArrays_, font_->values[0], "bitmap");
  const std::vector<GlyphRecord>* records = bitmap ? FindArray(glyphArrays_, font_->values[1], "glyph array") : nullptr;
  FontNumbers numbers;
  if (!records || !TakeFontNumbers(numbers) || !CheckRecordCount(numbers, records->size())) return Failed();
  InkFont font;
  font.name = font_->name;
  std::uint64_t pixels = 0;
  for (std::size_t index = 0; index < records->size(); ++index) {
    const auto code = static_cast<std::uint32_t>(numbers.first + static_cast<std::int64_t>(index));
    if (!AddGlyph(code, (*records)[index], *bitmap, pixels, font)) return Failed();
  }
  TakeMetrics(font, static_cast<int>(numbers.yAdvance));
  return {std::move(font), FontFailure::None, {}, {}};
}

}  // namespace

FontText WriteGfxFont(const InkFont& font, const std::string& name) {
  if (std::string problem = FontProblem(font); !problem.empty()) {
    return {std::nullopt, FontFailure::Unsuitable, std::move(problem)};
  }
  PackedFont packed = PackFont(font);
  if (!packed.problem.empty()) return {std::nullopt, FontFailure::Unsuitable, std::move(packed.problem)};
  const std::uint64_t bitmapBytes = std::max<std::uint64_t>(packed.bitmap.size(), 1);
  const std::uint64_t approximate = bitmapBytes + packed.glyphs.size() * kGlyphRecordBytes + kFontRecordBytes;
  std::string text = "#pragma once\n#include <Adafruit_GFX.h>\n\n";
  text += BitmapText(name, packed.bitmap);
  text += GlyphsText(name, packed, font.glyphs.front().code);
  text += FontRecordText(name, font);
  text += "/* Approx. " + std::to_string(approximate) + " bytes */\n";
  return {std::move(text), FontFailure::None, {}};
}

InkFontResult ReadGfxFont(std::string_view text, std::optional<int> pixelSize) {
  InkFontResult result = GfxReader(text).Read();
  if (result.font && pixelSize) result.font->pixelSize = *pixelSize;
  return result;
}

}  // namespace glyphwright
