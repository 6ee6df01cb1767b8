/*
 * Explains why a header's text does not match what a picture would make. The text is read, and the
 * named array (or the first) is compared with the picture's bytes in the form: first by count,
 * then by value, then pixel by pixel after unpacking both with the picture's width. The first
 * stage that finds a difference returns its message.
 */
#include "text_comparison.h"

#include "array_text.h"
#include "byte_form.h"
#include "job_messages.h"
#include "unpack_bytes.h"

namespace strixel {
namespace {

// Pixels are written as "x, y", for example "3, 0".
std::string PixelText(std::uint32_t x, std::uint32_t y) { return std::to_string(x) + ", " + std::to_string(y); }

}  // namespace

std::string ExplainDifference(const SourcePicture& picture, const ByteForm& form, const std::string& arrayName,
                              const std::string& source, std::string_view text) {
  const SourceTextRead read = ReadSourceText(text);
  if (!read.text) return "the text differs, and " + DescribeProblem(read.problem);
  const ArrayText* array = read.text->Find(arrayName);
  if (array == nullptr) array = &read.text->arrays.front();
  const auto expected = BytesOf(picture, form);
  if (!expected) return "the text differs";
  const std::string shownSource = ShownFileName(source, false);
  if (array->values.size() != expected->size()) {
    return "holds " + std::to_string(array->values.size()) + " bytes where " + shownSource + " makes " +
           std::to_string(expected->size());
  }
  if (array->values == *expected) return "the text differs outside the bytes (the name, the form, the line ends)";
  const auto there = UnpackBytes(array->values, form, picture.width);
  const auto made = UnpackBytes(*expected, form, picture.width);
  // If either array does not unpack, no pixel can be named.
  if (!there.picture || !made.picture) return "the bytes differ";
  for (std::uint32_t y = 0; y < made.picture->height; ++y) {
    for (std::uint32_t x = 0; x < made.picture->width; ++x) {
      if (there.picture->Black(x, y) != made.picture->Black(x, y)) {
        return "differs from " + shownSource + " at pixel " + PixelText(x, y);
      }
    }
  }
  // Bytes that differ only in padding bits that stand for no pixel.
  return "the bytes differ outside the picture's pixels";
}

}  // namespace strixel
