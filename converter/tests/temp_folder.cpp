/*
 * Creates a uniquely named directory under the system temp path for one test, writes files into it
 * by name, lists what it holds, and deletes it with all its contents when destroyed. Write builds
 * its target through Path and returns that full path, so a test can pass it straight on to a
 * command line. ReadText reads any file whole as bytes.
 */
#include "temp_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace strixel::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "strixel-test-XXXXXX").string();
  // mkdtemp rewrites the trailing XXXXXX in place, so the buffer must be writable. On failure the
  // constructor throws and no folder is kept.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Owner rights are restored first so remove_all can enter a folder whose rights a test narrowed.
  // Errors are swallowed because a destructor must not throw.
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(root_, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  // The temporary stream is flushed and closed at the end of this statement, before the path is
  // returned. A failed open goes unreported.
  std::ofstream(Path(name), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return Path(name);
}

std::string TempFolder::Write(const std::string& name, const std::string& text) const {
  return Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::string> TempFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(root_)) names.push_back(entry.path().filename());
  // directory_iterator order is unspecified, so the names are sorted to make comparisons stable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace strixel::testing
