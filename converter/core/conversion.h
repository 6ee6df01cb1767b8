#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "large_buffer.h"
#include "source_picture.h"

namespace strixel {

enum class ArrayForm { Linear, TwoDimensional };

enum class ConversionResult { Converted, LoadFailed, NotOneBit, HeightNotDivisible, DestinationFailed };

struct ConversionOutcome {
  ConversionResult result = ConversionResult::Converted;
  std::string message;

  bool operator==(const ConversionOutcome&) const = default;
};

// Where the conversion shows its one message; the window shows a message
// box, the command line prints it.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(const ConversionOutcome& outcome) = 0;
};

inline constexpr std::size_t kMostDestinationCharacters = 259;
inline constexpr std::uint32_t kRowsPerBand = 8;

// Eight flags, band rows 0 to 7 of one column, 1 for black: "0x" and two
// upper-case hexadecimal digits of the column byte.
std::string PixelsToHexByte(const std::array<std::uint8_t, 8>& flags);

// "[]", or "[bands][width]" for the two-dimensional form.
std::string DeclarationSuffix(ArrayForm form, std::uint64_t bands, std::uint64_t width);

// Bytes of the whole text with its final CR LF, before any is built.
std::uint64_t DeclarationSize(std::string_view arrayName, ArrayForm form, std::uint32_t width, std::uint32_t height);

// Fills `text` with the declaration and its final CR LF; false when the
// memory for it cannot be had. The height must be a multiple of 8.
bool BuildDeclaration(const SourcePicture& picture, std::string_view arrayName, ArrayForm form, LargeBuffer& text);

// The loaded, checked and converted text, still in memory, with the outcome
// so far: Converted here only means the text is ready to be written.
ConversionOutcome PrepareDeclaration(const std::string& sourceFileName, const std::string& arrayName, ArrayForm form,
                                     LargeBuffer& text);

// Converts the picture to its declaration in the destination file and shows
// exactly one message.
void ConvertPicture(const std::string& sourceFileName, const std::string& destinationFileName,
                    const std::string& arrayName, ArrayForm form, MessageSink& sink);

ConversionOutcome OutcomeOf(ConversionResult result, std::uint32_t height = 0);

}  // namespace strixel
