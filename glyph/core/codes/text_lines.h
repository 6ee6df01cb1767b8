#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace glyphwright {

// The lines of a text file, numbered from 1. A line ends at LF; one CR at
// the end of a line belongs to the line end, so LF and CR LF files read
// alike. A text that ends in a line end has no empty line after it.
class TextLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {}

  // The next line without its line end, or nothing after the last.
  std::optional<std::string_view> Next() {
    if (position_ >= text_.size()) {
      if (!ended_) ++number_;
      ended_ = true;
      return std::nullopt;
    }
    const std::size_t end = text_.find('\n', position_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    std::string_view line = text_.substr(position_, stop - position_);
    if (line.ends_with('\r')) line.remove_suffix(1);
    position_ = end == std::string_view::npos ? text_.size() : end + 1;
    ++number_;
    return line;
  }

  // The number of the line that Next gave last; once it has given nothing,
  // one more than the last line, where a message about the end points.
  std::size_t Number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  std::size_t number_ = 0;
  bool ended_ = false;
};

// "line 17: ", how a message about a line starts.
inline std::string LinePrefix(std::size_t lineNumber) { return "line " + std::to_string(lineNumber) + ": "; }

}  // namespace glyphwright
