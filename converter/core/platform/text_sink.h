#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace strixel {

// Where a text goes, piece by piece.
class TextSink {
 public:
  virtual ~TextSink() = default;
  // False when the piece could not be taken; nothing more is written then.
  virtual bool Write(const char* data, std::size_t size) = 0;

  // A sink that can take pieces anywhere, in any order and from two threads
  // at once, lets a long text be made on two threads; the others take it in
  // order only.
  virtual bool WritesAt() const { return false; }
  virtual bool WriteAt(std::uint64_t /*offset*/, const char* /*data*/, std::size_t /*size*/) { return false; }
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
