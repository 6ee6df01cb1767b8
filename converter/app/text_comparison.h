#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "byte_form.h"
#include "source_picture.h"
#include "text_sink.h"

// What --check compares: the text as it would be made with the text that
// is there, and where they part.
namespace strixel {

// Compares the text as it is made with the text that is there, holding
// nothing but the position.
class ComparingSink : public TextSink {
 public:
  explicit ComparingSink(std::string_view expected) : expected_(expected) {}

  bool Write(const char* data, std::size_t size) override {
    if (expected_.substr(at_, size) != std::string_view(data, size)) differs_ = true;
    at_ += size;
    // Once they differ, there is nothing more to learn from the rest.
    return !differs_;
  }

  bool Differs() const { return differs_; }
  bool Same() const { return !differs_ && at_ == expected_.size(); }

 private:
  std::string_view expected_;
  std::size_t at_ = 0;
  bool differs_ = false;
};

// Where the text and the picture from `source` part: the first pixel in
// reading order, the byte count, or only the words around the bytes. The
// array named `arrayName` is compared, or the text's first.
std::string ExplainDifference(const SourcePicture& picture, const ByteForm& form, const std::string& arrayName,
                              const std::string& source, std::string_view text);

}  // namespace strixel
