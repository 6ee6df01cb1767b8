#pragma once

// PCF fonts written in the tests, from the format as X's documentation of
// its portable compiled fonts lays it out: a header, a table of contents,
// and the properties, accelerators, metrics, bitmaps and encodings tables.
// Every table is in LSB-first byte order with MSB-first bits and rows
// padded to one byte, the simplest of the forms the format allows.

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace glyphwright::testing {

struct PcfGlyph {
  std::uint16_t code = 0;
  std::vector<std::string> rows;  // '#' black
  int xOffset = 0;                // left side bearing
  int yOffset = 0;                // -descent of the ink
  int advance = 0;
};

struct PcfFont {
  int pixelSize = 0;
  int ascent = 0;
  int descent = 0;
  std::vector<PcfGlyph> glyphs;  // ascending codes, all below 256
};

class PcfBytes {
 public:
  void U8(unsigned value) { bytes_ += static_cast<char>(value & 0xFF); }
  void I16(int value) {
    U8(static_cast<unsigned>(value));
    U8(static_cast<unsigned>(value) >> 8);
  }
  void I32(std::int64_t value) {
    for (int shift = 0; shift < 32; shift += 8) U8(static_cast<unsigned>(static_cast<std::uint64_t>(value) >> shift));
  }
  void Text(const std::string& text) { bytes_ += text; }
  void PadTo4() {
    while (bytes_.size() % 4 != 0) U8(0);
  }
  const std::string& Bytes() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::string bytes_;
};

inline constexpr std::int64_t kPcfFormat = 1 << 3;  // LSB-first bytes, MSB-first bits, byte-padded rows

// The six int16 of a glyph's or the font's uncompressed metrics.
inline void WritePcfMetrics(PcfBytes& out, int left, int right, int width, int ascent, int descent) {
  out.I16(left);
  out.I16(right);
  out.I16(width);
  out.I16(ascent);
  out.I16(descent);
  out.I16(0);  // attributes
}

inline std::string WritePcfFont(const PcfFont& font) {
  enum : std::int64_t { kProperties = 1, kAccelerators = 2, kMetrics = 4, kBitmaps = 8, kEncodings = 32 };
  std::vector<std::pair<std::int64_t, PcfBytes>> tables;

  {  // Properties: name offsets into a string pool, values as integers or pool offsets.
    PcfBytes table;
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"FAMILY_NAME", "Test Pcf"}, {"CHARSET_REGISTRY", "ISO10646"}, {"CHARSET_ENCODING", "1"}};
    const std::vector<std::pair<std::string, int>> integers = {
        {"PIXEL_SIZE", font.pixelSize}, {"FONT_ASCENT", font.ascent}, {"FONT_DESCENT", font.descent}};
    std::string pool;
    const auto add = [&pool](const std::string& text) {
      const auto offset = static_cast<std::int64_t>(pool.size());
      pool += text + '\0';
      return offset;
    };
    table.I32(kPcfFormat);
    table.I32(static_cast<std::int64_t>(strings.size() + integers.size()));
    for (const auto& [name, value] : strings) {
      table.I32(add(name));
      table.U8(1);
      table.I32(add(value));
    }
    for (const auto& [name, value] : integers) {
      table.I32(add(name));
      table.U8(0);
      table.I32(value);
    }
    table.PadTo4();
    table.I32(static_cast<std::int64_t>(pool.size()));
    table.Text(pool);
    tables.emplace_back(kProperties, table);
  }
  int minLeft = 0, maxRight = 0, maxWidth = 0, maxAscent = 0, maxDescent = 0;
  for (const PcfGlyph& glyph : font.glyphs) {
    const int width = glyph.rows.empty() ? 0 : static_cast<int>(glyph.rows[0].size());
    minLeft = std::min(minLeft, glyph.xOffset);
    maxRight = std::max(maxRight, glyph.xOffset + width);
    maxWidth = std::max(maxWidth, glyph.advance);
    maxAscent = std::max(maxAscent, glyph.yOffset + static_cast<int>(glyph.rows.size()));
    maxDescent = std::max(maxDescent, -glyph.yOffset);
  }
  {  // Accelerators: flags, ascent, descent, overlap, the bounds.
    PcfBytes table;
    table.I32(kPcfFormat);
    for (int flag = 0; flag < 8; ++flag) table.U8(0);
    table.I32(font.ascent);
    table.I32(font.descent);
    table.I32(0);
    WritePcfMetrics(table, minLeft, 0, 0, 0, 0);
    WritePcfMetrics(table, 0, maxRight, maxWidth, maxAscent, maxDescent);
    tables.emplace_back(kAccelerators, table);
  }
  {  // Metrics, one uncompressed entry a glyph.
    PcfBytes table;
    table.I32(kPcfFormat);
    table.I32(static_cast<std::int64_t>(font.glyphs.size()));
    for (const PcfGlyph& glyph : font.glyphs) {
      const int width = glyph.rows.empty() ? 0 : static_cast<int>(glyph.rows[0].size());
      WritePcfMetrics(table, glyph.xOffset, glyph.xOffset + width, glyph.advance,
                      glyph.yOffset + static_cast<int>(glyph.rows.size()), -glyph.yOffset);
    }
    tables.emplace_back(kMetrics, table);
  }
  {  // Bitmaps: offsets, the four padded sizes, then the rows.
    std::string data;
    std::vector<std::int64_t> offsets;
    for (const PcfGlyph& glyph : font.glyphs) {
      offsets.push_back(static_cast<std::int64_t>(data.size()));
      for (const std::string& row : glyph.rows) {
        for (std::size_t start = 0; start < row.size(); start += 8) {
          unsigned byte = 0;
          for (std::size_t bit = 0; bit < 8 && start + bit < row.size(); ++bit) {
            if (row[start + bit] == '#') byte |= 0x80u >> bit;
          }
          data += static_cast<char>(byte);
        }
      }
    }
    PcfBytes table;
    table.I32(kPcfFormat);
    table.I32(static_cast<std::int64_t>(font.glyphs.size()));
    for (const std::int64_t offset : offsets) table.I32(offset);
    for (int pad = 0; pad < 4; ++pad) table.I32(static_cast<std::int64_t>(data.size()));  // only pad 0 is read
    table.Text(data);
    tables.emplace_back(kBitmaps, table);
  }
  {  // Encodings: one row of byte2 codes 0 to 255, each a glyph's index or 0xFFFF.
    PcfBytes table;
    table.I32(kPcfFormat);
    table.I16(0);
    table.I16(255);
    table.I16(0);
    table.I16(0);
    table.I16(0);
    std::vector<int> indices(256, 0xFFFF);
    for (std::size_t index = 0; index < font.glyphs.size(); ++index) {
      indices[font.glyphs[index].code] = static_cast<int>(index);
    }
    for (const int index : indices) table.I16(index);
    tables.emplace_back(kEncodings, table);
  }
  PcfBytes file;
  file.Text("\1fcp");
  file.I32(static_cast<std::int64_t>(tables.size()));
  std::int64_t offset = 8 + 16 * static_cast<std::int64_t>(tables.size());
  for (auto& [type, table] : tables) {
    table.PadTo4();
    file.I32(type);
    file.I32(kPcfFormat);
    file.I32(static_cast<std::int64_t>(table.Size()));
    file.I32(offset);
    offset += static_cast<std::int64_t>(table.Size());
  }
  for (const auto& [type, table] : tables) file.Text(table.Bytes());
  return file.Bytes();
}

// The bytes in gzip's form, as the .pcf.gz files of X are kept.
inline std::string Gzipped(const std::string& bytes) {
  z_stream stream{};
  constexpr int kGzipWindow = 15 + 16;  // zlib's way of asking for a gzip header
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace glyphwright::testing
