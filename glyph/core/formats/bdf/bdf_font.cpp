#include "bdf_font.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

#include "text_lines.h"

namespace glyphwright {
namespace {

constexpr std::string_view kFieldSeparators = " \t";
constexpr int kBitsPerHexDigit = 4;
constexpr int kHexDigitsPerByte = 2;
constexpr int kBitsPerByte = 8;

// The most fields a line is read for: a keyword and the four integers of a
// box. A line may hold millions more; they are noted, never kept, so that
// a line costs the same memory whatever its length.
constexpr std::size_t kMostFields = 5;

// The field that starts at or after `from`, or an empty one at the end.
std::string_view FieldFrom(std::string_view line, std::size_t from) {
  const std::size_t start = std::min(line.find_first_not_of(kFieldSeparators, from), line.size());
  const std::size_t end = std::min(line.find_first_of(kFieldSeparators, start), line.size());
  return line.substr(start, end - start);
}

// A comment is skipped from its keyword alone, never split into fields.
bool IsComment(std::string_view line) { return FieldFrom(line, 0) == "COMMENT"; }

// The fields of a line: its keyword and what follows, up to kMostFields.
class Fields {
 public:
  explicit Fields(std::string_view line) {
    for (std::string_view field = FieldFrom(line, 0); !field.empty();) {
      if (count_ == kMostFields) {
        more_ = true;
        break;
      }
      fields_[count_++] = field;
      field = FieldFrom(line, static_cast<std::size_t>(field.data() + field.size() - line.data()));
    }
  }
  std::string_view Keyword() const { return fields_[0]; }
  bool Empty() const { return count_ == 0; }
  std::string_view At(std::size_t index) const { return index < count_ ? fields_[index] : std::string_view(); }

  // The integers after the keyword, exactly `count` of them, each one that
  // fits in 32 bits.
  std::optional<std::vector<std::int64_t>> Integers(std::size_t count) const {
    if (more_ || count_ != count + 1) return std::nullopt;
    std::vector<std::int64_t> values;
    for (std::size_t index = 1; index <= count; ++index) {
      std::int32_t value = 0;
      const std::string_view field = fields_[index];
      const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
      if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
      values.push_back(value);
    }
    return values;
  }

 private:
  std::array<std::string_view, kMostFields> fields_;
  std::size_t count_ = 0;
  bool more_ = false;  // fields past kMostFields follow
};

// A message quotes at most this much of a name or keyword: enough for any
// real one, while a line of one 64 MiB word makes a short message, not
// several copies of the word.
constexpr std::size_t kMostQuotedBytes = 64;
constexpr std::string_view kCutMark = "...";

// The text in single quotes, cut after kMostQuotedBytes at the start of a
// UTF-8 character and marked as cut.
std::string Quoted(std::string_view text) {
  if (text.size() <= kMostQuotedBytes) return "'" + std::string(text) + "'";
  std::size_t cut = kMostQuotedBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "'" + std::string(text.substr(0, cut)) + std::string(kCutMark) + "'";
}

struct BoundingBox {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t xOffset = 0;
  std::int64_t yOffset = 0;
};

// One glyph while it is read.
struct GlyphEntry {
  std::string_view name;
  std::size_t line = 0;  // of its STARTCHAR
  std::optional<std::int64_t> encoding;
  std::size_t encodingLine = 0;
  std::optional<BoundingBox> box;
  FontGlyph glyph;
  bool outside = false;  // a black pixel fell outside the cell

  std::string Label() const { return "glyph " + Quoted(name) + " (line " + std::to_string(line) + ")"; }
};

class BdfReader {
 public:
  BdfReader(std::string_view text, GlyphSize size, const BdfOptions& options)
      : lines_(text), size_(size), cell_(LayoutOf(size)), options_(options) {}

  BdfReading Read() {
    if (!ReadHeader() || !ReadGlyphs()) return Failed();
    return Finish();
  }

 private:
  bool Fail(const std::string& problem) { return FailAt(lines_.Number(), problem); }
  bool FailAt(std::size_t line, const std::string& problem) {
    message_ = "line " + std::to_string(line) + ": " + problem;
    return false;
  }
  BdfReading Failed() const { return {std::nullopt, FontFailure::Malformed, message_, {}}; }

  // The next line that is neither blank nor a comment.
  std::optional<Fields> NextFields() {
    while (const auto line = lines_.Next()) {
      if (IsComment(*line)) continue;
      Fields fields(*line);
      if (!fields.Empty()) return fields;
    }
    return std::nullopt;
  }

  bool ReadHeader() {
    const auto start = NextFields();
    if (!start || start->Keyword() != "STARTFONT" || (start->At(1) != "2.1" && start->At(1) != "2.2")) {
      return Fail("expected STARTFONT 2.1");
    }
    for (auto fields = NextFields(); fields; fields = NextFields()) {
      const std::string_view keyword = fields->Keyword();
      if (keyword == "STARTCHAR" || keyword == "ENDFONT") {
        if (!ascent_) return Fail("the font gives neither FONT_ASCENT nor FONTBOUNDINGBOX, so no baseline");
        return keyword == "STARTCHAR" ? StartGlyph(*fields) : EndFont();
      }
      if (keyword == "FONTBOUNDINGBOX" && !ReadFontBox(*fields)) return false;
      if (keyword == "STARTPROPERTIES" && !ReadProperties()) return false;
    }
    return Fail("the font ends without ENDFONT");
  }

  bool ReadFontBox(const Fields& fields) {
    const auto values = fields.Integers(4);
    if (!values) return Fail("FONTBOUNDINGBOX needs four integers");
    // The box's top lies height + yOffset rows above the baseline.
    if (!propertyAscent_) ascent_ = (*values)[1] + (*values)[3];
    return true;
  }

  bool ReadProperties() {
    for (auto fields = NextFields(); fields; fields = NextFields()) {
      if (fields->Keyword() == "ENDPROPERTIES") return true;
      if (fields->Keyword() == "FONT_ASCENT") {
        const auto values = fields->Integers(1);
        if (!values) return Fail("FONT_ASCENT needs one integer");
        ascent_ = propertyAscent_ = (*values)[0];
      }
    }
    return Fail("the properties end without ENDPROPERTIES");
  }

  bool EndFont() {
    endFound_ = true;
    return true;
  }

  bool ReadGlyphs() {
    while (!endFound_) {
      const auto fields = NextFields();
      if (!fields) return Fail("the font ends without ENDFONT");
      if (fields->Keyword() == "ENDFONT") return EndFont();
      if (fields->Keyword() != "STARTCHAR")
        return Fail("expected STARTCHAR or ENDFONT, found " + QuotedKeyword(*fields));
      if (!StartGlyph(*fields)) return false;
    }
    return true;
  }

  static std::string QuotedKeyword(const Fields& fields) { return Quoted(fields.Keyword()); }

  // A keyword that ends a glyph, where a BITMAP row was due: the rows ran out.
  static bool IsGlyphEnd(std::string_view keyword) {
    return keyword == "ENDCHAR" || keyword == "STARTCHAR" || keyword == "ENDFONT";
  }

  // STARTCHAR to ENDCHAR; the header's STARTCHAR leads in here too.
  bool StartGlyph(const Fields& startChar) {
    GlyphEntry entry{startChar.At(1), lines_.Number(), {}, 0, {}, {}, false};
    for (auto fields = NextFields(); fields; fields = NextFields()) {
      const std::string_view keyword = fields->Keyword();
      if (keyword == "ENCODING" && !ReadEncoding(*fields, entry)) return false;
      if (keyword == "BBX" && !ReadGlyphBox(*fields, entry)) return false;
      if (keyword == "BITMAP") return ReadBitmap(entry) && KeepGlyph(entry);
      if (IsGlyphEnd(keyword)) {
        return Fail("expected BITMAP in " + entry.Label() + ", found " + QuotedKeyword(*fields));
      }
    }
    return Fail("the font ends inside " + entry.Label());
  }

  bool ReadEncoding(const Fields& fields, GlyphEntry& entry) {
    // "ENCODING -1 n" gives a code of no standard encoding: the glyph has none.
    auto values = fields.Integers(1);
    if (!values && fields.At(1) == "-1") values = fields.Integers(2);
    if (!values) return Fail("ENCODING needs an integer");
    entry.encoding = (*values)[0];
    entry.encodingLine = lines_.Number();
    return true;
  }

  bool ReadGlyphBox(const Fields& fields, GlyphEntry& entry) {
    const auto values = fields.Integers(4);
    if (!values || (*values)[0] < 0 || (*values)[1] < 0) return Fail("BBX needs a width, a height and two offsets");
    entry.box = BoundingBox{(*values)[0], (*values)[1], (*values)[2], (*values)[3]};
    return true;
  }

  bool ReadBitmap(GlyphEntry& entry) {
    if (!entry.encoding) return Fail(entry.Label() + " has no ENCODING before its BITMAP");
    if (!entry.box) return Fail(entry.Label() + " has no BBX before its BITMAP");
    const BoundingBox& box = *entry.box;
    for (std::int64_t row = 0; row < box.height; ++row) {
      const auto line = lines_.Next();
      if (!line) return Fail("the font ends inside the BITMAP of " + entry.Label());
      if (IsGlyphEnd(FieldFrom(*line, 0))) {
        return Fail(entry.Label() + " has " + std::to_string(row) + " BITMAP rows, but its BBX says " +
                    std::to_string(box.height));
      }
      if (!ReadBitmapRow(*line, row, entry)) return false;
    }
    const auto end = NextFields();
    if (!end || end->Keyword() != "ENDCHAR") {
      return Fail("expected ENDCHAR after the " + std::to_string(box.height) + " BITMAP rows of " + entry.Label() +
                  (end ? ", found " + QuotedKeyword(*end) : std::string()));
    }
    return true;
  }

  // A row holds the box's width in bits, padded to whole bytes; bytes past
  // those are ignored, as by the readers of X fonts.
  bool ReadBitmapRow(std::string_view line, std::int64_t row, GlyphEntry& entry) {
    const BoundingBox& box = *entry.box;
    const std::int64_t neededDigits = (box.width + kBitsPerByte - 1) / kBitsPerByte * kHexDigitsPerByte;
    line = line.substr(0, line.find_last_not_of(kFieldSeparators) + 1);
    if (line.size() % kHexDigitsPerByte != 0 || static_cast<std::int64_t>(line.size()) < neededDigits) {
      return Fail("BITMAP row of " + entry.Label() + " has " + std::to_string(line.size()) + " hex digits, not " +
                  std::to_string(neededDigits) + " or more whole bytes");
    }
    for (std::size_t digit = 0; digit < line.size(); ++digit) {
      const auto value = HexDigitValue(line[digit]);
      if (!value) return Fail("BITMAP row of " + entry.Label() + " holds '" + std::string(1, line[digit]) + "'");
      for (int bit = 0; bit < kBitsPerHexDigit && *value != 0; ++bit) {
        const std::int64_t column = static_cast<std::int64_t>(digit) * kBitsPerHexDigit + bit;
        if (column < box.width && (*value >> (kBitsPerHexDigit - 1 - bit) & 1)) PlacePixel(column, row, entry);
      }
    }
    return true;
  }

  // Font space has y up from the baseline; the cell has rows down from its top.
  void PlacePixel(std::int64_t column, std::int64_t row, GlyphEntry& entry) const {
    const BoundingBox& box = *entry.box;
    const std::int64_t cellColumn = box.xOffset + column;
    const std::int64_t y = box.yOffset + (box.height - 1 - row);
    const std::int64_t cellRow = *ascent_ - 1 - y;
    if (cellColumn < 0 || cellColumn >= cell_.columns || cellRow < 0 || cellRow >= cell_.rows) {
      entry.outside = true;
      return;
    }
    entry.glyph.SetBlack(static_cast<int>(cellColumn), static_cast<int>(cellRow));
  }

  bool KeepGlyph(GlyphEntry& entry) {
    const std::int64_t encoding = *entry.encoding;
    if (encoding < 0 || encoding > kLastCharacterCode || !options_.range.Holds(static_cast<std::uint32_t>(encoding))) {
      return true;
    }
    const auto code = static_cast<std::uint32_t>(encoding);
    const auto [earlier, isNew] = firstLineOfCode_.emplace(code, entry.line);
    if (!isNew) {
      return FailAt(entry.encodingLine, entry.Label() + " has ENCODING " + std::to_string(code) +
                                            " again; the glyph of line " + std::to_string(earlier->second) +
                                            " has it too");
    }
    entry.glyph.code = code;
    if (entry.outside) outsideCodes_.push_back(code);
    glyphs_.push_back(entry.glyph);
    return true;
  }

  BdfReading Finish() {
    std::sort(glyphs_.begin(), glyphs_.end(), [](const FontGlyph& a, const FontGlyph& b) { return a.code < b.code; });
    std::sort(outsideCodes_.begin(), outsideCodes_.end());
    if (glyphs_.empty()) {
      return {std::nullopt,
              FontFailure::Unsuitable,
              "the font holds no glyph with a code from " + HexCode(options_.range.first) + " to " +
                  HexCode(options_.range.last),
              {}};
    }
    if (!outsideCodes_.empty() && !options_.clip) {
      return {std::nullopt, FontFailure::Unsuitable,
              (outsideCodes_.size() == 1 ? std::string("1 glyph does")
                                         : std::to_string(outsideCodes_.size()) + " glyphs do") +
                  " not fit the " + std::string(SizeName(size_)) + " cell: " + CodeList(outsideCodes_),
              std::move(outsideCodes_)};
    }
    return {GlyphFont{size_, std::move(glyphs_)}, FontFailure::None, {}, std::move(outsideCodes_)};
  }

  TextLines lines_;
  GlyphSize size_;
  GlyphLayout cell_;
  BdfOptions options_;
  std::optional<std::int64_t> ascent_;
  std::optional<std::int64_t> propertyAscent_;
  bool endFound_ = false;
  std::vector<FontGlyph> glyphs_;
  std::vector<std::uint32_t> outsideCodes_;
  std::map<std::uint32_t, std::size_t> firstLineOfCode_;
  std::string message_;
};

}  // namespace

BdfReading ReadBdfFont(std::string_view text, GlyphSize size, const BdfOptions& options) {
  return BdfReader(text, size, options).Read();
}

}  // namespace glyphwright
