/*
 * Checks DeriveArrayName on both separator sets: the name is the last path component with only its
 * final extension removed, a dot in a folder name never counts, and the control characters shown
 * become '_'.
 */
#include "array_name.h"

#include <gtest/gtest.h>

#include "path_rules.h"

namespace strixel {
namespace {

TEST(DeriveArrayName, WindowsSeparators) {
  const struct {
    const char* destination;
    const char* arrayName;
  } cases[] = {
      {"C:\\work\\logo.h", "logo"},
      {"C:\\work\\logo", "logo"},
      {"C:\\work\\logo.small.h", "logo.small"},
      {"C:\\my.dir\\logo", "logo"},
      {"C:logo.h", "logo"},
      {"C:/work/logo.h", "/work/logo"},
      {"logo.", "logo"},
      {".h", ""},
      {"C:\\work\\", ""},
      {"", ""},
      {"my file-1.h", "my file-1"},
  };
  for (const auto& c : cases) {
    // Under kWindowsSeparators the cases show that backslash and the drive colon split the path
    // but '/' does not, so "C:/work/logo.h" keeps "/work/logo".
    EXPECT_EQ(DeriveArrayName(c.destination, paths::kWindowsSeparators), c.arrayName) << c.destination;
  }
}

TEST(DeriveArrayName, LinuxSeparator) {
  const struct {
    const char* destination;
    const char* arrayName;
  } cases[] = {
      {"/home/u/logo.h", "logo"},
      {"/home/u/logo.small.h", "logo.small"},
      {"/home/my.dir/logo", "logo"},
      {"/home/u/", ""},
      {"C:logo.h", "C:logo"},
      {"back\\slash.h", "back\\slash"},
      {"logo.", "logo"},
      {"", ""},
      // A line end or an escape in a file name would write code of its own.
      {"/tmp/x [] = {0};\n#include <x>\nchar y.h", "x [] = {0};_#include <x>_char y"},
      {"/tmp/\x1b[2Jlogo.h", "_[2Jlogo"},
  };
  // With "/" alone, a backslash or a colon stays part of the name.
  for (const auto& c : cases) EXPECT_EQ(DeriveArrayName(c.destination, "/"), c.arrayName) << c.destination;
}

}  // namespace
}  // namespace strixel
