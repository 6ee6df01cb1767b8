#include "declaration_text.h"

#include <cstring>

#include "column_bytes.h"
#include "progress.h"

namespace strixel {
namespace {

constexpr std::string_view kHeadStart = "static const char ";
constexpr std::string_view kHeadEnd = " = { ";
constexpr std::string_view kBandSeparator = ",\r\n  ";
constexpr std::string_view kTail = " };\r\n";
constexpr std::string_view kLinearSuffix = "[]";
constexpr char kByteSeparator = ',';
constexpr char kBandOpen = '{';
constexpr char kBandClose = '}';

constexpr std::size_t kHexByteLength = 4;                        // "0xAB"
constexpr std::size_t kListedByteLength = kHexByteLength + 1;    // "0xAB,"
constexpr std::size_t kListedByteStore = sizeof(std::uint64_t);  // written 8 at a time
constexpr std::uint32_t kPixelsPerByte = 8;

// "0xAB," for every byte, stored so that one 8-byte copy writes it.
struct ListedByteTable {
  std::array<std::uint64_t, 256> entries{};
  ListedByteTable() {
    for (unsigned value = 0; value < entries.size(); ++value) {
      char text[kListedByteStore] = {};
      std::memcpy(text, FormatHexByte(value).data(), kHexByteLength);
      text[kHexByteLength] = kByteSeparator;
      std::memcpy(&entries[value], text, sizeof text);
    }
  }
};

const ListedByteTable& ListedBytes() {
  static const ListedByteTable table;
  return table;
}

// Black is decided once per colour-table index: what a stored bit means.
struct BitMeaning {
  std::uint64_t flip = 0;
  std::uint64_t keep = 0;
  std::uint64_t force = 0;

  static BitMeaning For(const SourcePicture& picture) {
    const bool zeroIsBlack = picture.colours[0] == SourcePicture::kBlack;
    const bool oneIsBlack = picture.colours[1] == SourcePicture::kBlack;
    constexpr std::uint64_t kAll = ~std::uint64_t{0};
    return {zeroIsBlack && !oneIsBlack ? kAll : 0, zeroIsBlack != oneIsBlack ? kAll : 0,
            zeroIsBlack && oneIsBlack ? kAll : 0};
  }
  std::uint64_t BlackOf(std::uint64_t bits) const { return ((bits ^ flip) & keep) | force; }
};

char* Append(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

char* AppendColumnBytes(char* out, std::uint64_t columns, std::uint32_t count) {
  const auto& table = ListedBytes().entries;
  for (std::uint32_t column = 0; column < count; ++column) {
    std::memcpy(out, &table[columns >> (8 * column) & 0xFF], kListedByteStore);
    out += kListedByteLength;
  }
  return out;
}

char* AppendBand(char* out, const SourcePicture& picture, std::uint32_t band, const BitMeaning& meaning) {
  const std::uint8_t* rows[kRowsPerBand];
  for (std::uint32_t k = 0; k < kRowsPerBand; ++k) rows[k] = picture.Row(band * kRowsPerBand + k);
  const std::uint32_t fullBytes = picture.width / kPixelsPerByte;
  const std::uint32_t lastColumns = picture.width % kPixelsPerByte;
  const auto gather = [&rows](std::uint32_t index) {
    std::uint64_t bits = 0;
    for (std::uint32_t k = 0; k < kRowsPerBand; ++k) bits |= std::uint64_t{rows[k][index]} << (8 * k);
    return bits;
  };
  for (std::uint32_t index = 0; index < fullBytes; ++index) {
    out = AppendColumnBytes(out, RowBytesToColumnBytes(meaning.BlackOf(gather(index))), kPixelsPerByte);
  }
  if (lastColumns != 0) {
    out = AppendColumnBytes(out, RowBytesToColumnBytes(meaning.BlackOf(gather(fullBytes))), lastColumns);
  }
  // Every byte went in with a separator; the band's last one has none.
  return picture.width != 0 ? out - 1 : out;
}

}  // namespace

std::string DeclarationSuffix(ArrayForm form, std::uint64_t bands, std::uint64_t width) {
  if (form == ArrayForm::Linear) return std::string(kLinearSuffix);
  return "[" + std::to_string(bands) + "][" + std::to_string(width) + "]";
}

std::uint64_t DeclarationSize(std::string_view arrayName, ArrayForm form, std::uint32_t width, std::uint32_t height) {
  const std::uint64_t bands = height / kRowsPerBand;
  const std::uint64_t bandBytes =
      (width == 0 ? 0 : std::uint64_t{width} * kListedByteLength - 1) + (form == ArrayForm::TwoDimensional ? 2 : 0);
  const std::uint64_t separators = bands == 0 ? 0 : (bands - 1) * kBandSeparator.size();
  return kHeadStart.size() + arrayName.size() + 1 + DeclarationSuffix(form, bands, width).size() + kHeadEnd.size() +
         bands * bandBytes + separators + kTail.size();
}

BuildResult BuildDeclaration(const SourcePicture& picture, std::string_view arrayName, ArrayForm form,
                             LargeBuffer& text, ConversionProgress* progress) {
  const std::uint64_t size = DeclarationSize(arrayName, form, picture.width, picture.height);
  // Room for the last 8-byte copy of a column byte to run past the text.
  if (!text.Allocate(size + kListedByteStore)) return BuildResult::NoMemory;
  const std::uint32_t bands = picture.height / kRowsPerBand;
  const BitMeaning meaning = BitMeaning::For(picture);
  const bool braced = form == ArrayForm::TwoDimensional;
  if (progress != nullptr) progress->Start(size);

  char* const start = reinterpret_cast<char*>(text.Data());
  char* out = start;
  out = Append(out, kHeadStart);
  out = Append(out, arrayName);
  *out++ = ' ';
  out = Append(out, DeclarationSuffix(form, bands, picture.width));
  out = Append(out, kHeadEnd);
  for (std::uint32_t band = 0; band < bands; ++band) {
    if (band != 0) out = Append(out, kBandSeparator);
    if (braced) *out++ = kBandOpen;
    out = AppendBand(out, picture, band, meaning);
    if (braced) *out++ = kBandClose;
    if (progress != nullptr) {
      if (progress->CancelRequested()) return BuildResult::Cancelled;
      progress->Reach(static_cast<std::uint64_t>(out - start));
    }
  }
  Append(out, kTail);
  text.Truncate(size);
  return BuildResult::Built;
}

}  // namespace strixel
