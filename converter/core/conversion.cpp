#include "conversion.h"

#include <bit>
#include <cstring>

#include "file_system.h"
#include "picture_loader.h"

namespace strixel {
namespace {

constexpr std::string_view kConvertedMessage = "Converted";
constexpr std::string_view kLoadFailedMessage = "Invalid input file name or file is not valid bitmap";
constexpr std::string_view kNotOneBitMessage = "This is not black and white bitmap";
constexpr std::string_view kHeightMessageHead = "The bitmap height (";
constexpr std::string_view kHeightMessageTail = ") is not divisile by 8";
constexpr std::string_view kDestinationFailedMessage = "Destignation file create error";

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
constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

std::string FormatHexByte(unsigned value) {
  return {'0', 'x', kUpperHexDigits[value >> 4 & 0xF], kUpperHexDigits[value & 0xF]};
}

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

// Eight row bytes in, byte k holding row k with its leftmost pixel in the top
// bit; eight column bytes out, byte j holding column j with row k in bit k.
std::uint64_t RowBytesToColumnBytes(std::uint64_t rows) {
  std::uint64_t t = (rows ^ (rows >> 7)) & 0x00AA00AA00AA00AAull;
  rows ^= t ^ (t << 7);
  t = (rows ^ (rows >> 14)) & 0x0000CCCC0000CCCCull;
  rows ^= t ^ (t << 14);
  t = (rows ^ (rows >> 28)) & 0x00000000F0F0F0F0ull;
  rows ^= t ^ (t << 28);
  // The transposition leaves column j in byte 7 - j.
  if constexpr (std::endian::native == std::endian::little) {
    return __builtin_bswap64(rows);
  } else {
    return rows;
  }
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

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

std::string PixelsToHexByte(const std::array<std::uint8_t, 8>& flags) {
  unsigned value = 0;
  for (unsigned k = 0; k < flags.size(); ++k) value |= (flags[k] != 0 ? 1u : 0u) << k;
  return FormatHexByte(value);
}

std::string DeclarationSuffix(ArrayForm form, std::uint64_t bands, std::uint64_t width) {
  if (form == ArrayForm::Linear) return std::string(kLinearSuffix);
  std::string suffix = "[";
  suffix += std::to_string(bands);
  suffix += "][";
  suffix += std::to_string(width);
  suffix += "]";
  return suffix;
}

std::uint64_t DeclarationSize(std::string_view arrayName, ArrayForm form, std::uint32_t width, std::uint32_t height) {
  const std::uint64_t bands = height / kRowsPerBand;
  const std::uint64_t bandBytes =
      (width == 0 ? 0 : std::uint64_t{width} * kListedByteLength - 1) + (form == ArrayForm::TwoDimensional ? 2 : 0);
  const std::uint64_t separators = bands == 0 ? 0 : (bands - 1) * kBandSeparator.size();
  return kHeadStart.size() + arrayName.size() + 1 + DeclarationSuffix(form, bands, width).size() + kHeadEnd.size() +
         bands * bandBytes + separators + kTail.size();
}

bool BuildDeclaration(const SourcePicture& picture, std::string_view arrayName, ArrayForm form, LargeBuffer& text) {
  const std::uint64_t size = DeclarationSize(arrayName, form, picture.width, picture.height);
  // Room for the last 8-byte copy of a column byte to run past the text.
  if (!text.Allocate(size + kListedByteStore)) return false;
  const std::uint32_t bands = picture.height / kRowsPerBand;
  const BitMeaning meaning = BitMeaning::For(picture);
  const bool braced = form == ArrayForm::TwoDimensional;

  char* out = reinterpret_cast<char*>(text.Data());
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
  }
  Append(out, kTail);
  text.Truncate(size);
  return true;
}

ConversionOutcome OutcomeOf(ConversionResult result, std::uint32_t height) {
  switch (result) {
    case ConversionResult::Converted: return {result, std::string(kConvertedMessage)};
    case ConversionResult::LoadFailed: return {result, std::string(kLoadFailedMessage)};
    case ConversionResult::NotOneBit: return {result, std::string(kNotOneBitMessage)};
    case ConversionResult::HeightNotDivisible:
      return {result, std::string(kHeightMessageHead) + std::to_string(height) + std::string(kHeightMessageTail)};
    case ConversionResult::DestinationFailed: return {result, std::string(kDestinationFailedMessage)};
  }
  return {ConversionResult::DestinationFailed, std::string(kDestinationFailedMessage)};
}

ConversionOutcome PrepareDeclaration(const std::string& sourceFileName, const std::string& arrayName, ArrayForm form,
                                     LargeBuffer& text) {
  const auto picture = LoadPicture(sourceFileName);
  if (!picture) return OutcomeOf(ConversionResult::LoadFailed);
  if (!picture->oneBit) return OutcomeOf(ConversionResult::NotOneBit);
  if (picture->height % kRowsPerBand != 0) return OutcomeOf(ConversionResult::HeightNotDivisible, picture->height);
  if (!BuildDeclaration(*picture, arrayName, form, text)) return OutcomeOf(ConversionResult::DestinationFailed);
  return OutcomeOf(ConversionResult::Converted);
}

void ConvertPicture(const std::string& sourceFileName, const std::string& destinationFileName,
                    const std::string& arrayName, ArrayForm form, MessageSink& sink) {
  ConversionOutcome outcome;
  {
    LargeBuffer text;
    outcome = PrepareDeclaration(sourceFileName, arrayName, form, text);
    const bool writable =
        !destinationFileName.empty() && CharacterCount(destinationFileName) <= kMostDestinationCharacters;
    if (outcome.result == ConversionResult::Converted &&
        (!writable || !ReplaceFileContents(destinationFileName, text.Data(), text.Size()))) {
      outcome = OutcomeOf(ConversionResult::DestinationFailed);
    }
  }
  // The text is released before the message waits on the user.
  sink.ShowMessage(outcome);
}

}  // namespace strixel
