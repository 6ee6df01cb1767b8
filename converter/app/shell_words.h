#pragma once

#include <string>
#include <string_view>
#include <vector>

// Command lines as a user copies them into a POSIX shell.
namespace strixel {

// The word as the shell reads it back unchanged: bare when it holds only
// characters that no shell treats specially, otherwise in single quotes,
// each single quote within written as '\''.
std::string ShellQuoted(std::string_view word);

// The words quoted and joined by single spaces.
std::string ShellCommandLine(const std::vector<std::string>& words);

}  // namespace strixel
