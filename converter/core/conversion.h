#pragma once

#include <cstdint>
#include <string>

#include "declaration_text.h"
#include "messages.h"
#include "progress.h"

namespace strixel {

inline constexpr std::size_t kMostDestinationCharacters = 259;

// One conversion: the picture, where its text goes and what it is named.
struct ConversionRequest {
  std::string sourceFileName;
  std::string destinationFileName;
  bool toStandardOutput = false;  // in place of the destination file
  std::string arrayName;
  ArrayForm form = ArrayForm::Linear;
};

// Loads, checks and converts the picture and writes its declaration. The
// text is released before the outcome is returned, so that nothing big is
// held while the caller shows the message.
ConversionOutcome ConvertPicture(const ConversionRequest& request, ConversionProgress* progress = nullptr);

ConversionOutcome ConvertPicture(const std::string& sourceFileName, const std::string& destinationFileName,
                                 const std::string& arrayName, ArrayForm form, ConversionProgress* progress = nullptr);

}  // namespace strixel
