#include "shell_words.h"

namespace strixel {
namespace {

// Letters, digits and the punctuation that no shell expands or splits at;
// '=' only after the first character, where it cannot make an assignment.
bool IsPlain(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("%+,-./:@_").find(c) != std::string_view::npos;
}

bool NeedsQuotes(std::string_view word) {
  if (word.empty()) return true;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (!IsPlain(word[i]) && !(word[i] == '=' && i > 0)) return true;
  }
  return false;
}

}  // namespace

std::string ShellQuoted(std::string_view word) {
  if (!NeedsQuotes(word)) return std::string(word);
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ShellCommandLine(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + ShellQuoted(word);
  return line;
}

}  // namespace strixel
