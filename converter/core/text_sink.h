#pragma once

#include <cstddef>
#include <string>

namespace strixel {

// Where a text goes, piece by piece.
class TextSink {
 public:
  virtual ~TextSink() = default;
  // False when the piece could not be taken; nothing more is written then.
  virtual bool Write(const char* data, std::size_t size) = 0;
};

// Keeps the text in memory.
class StringSink : public TextSink {
 public:
  bool Write(const char* data, std::size_t size) override {
    text.append(data, size);
    return true;
  }
  std::string text;
};

}  // namespace strixel
