// Every option is written once, in the table that parses it; the help text,
// the man page and the bash completion are held to that table here.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "profiles.h"
#include "strixel_options.h"

namespace strixel {
namespace {

std::string ReadSource(const std::string& path) {
  std::ifstream file(std::string(STRIXEL_SOURCE_DIR) + "/" + path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The long options that a text names: "--msb-first" in plain text,
// "\-\-msb\-first" in a man page.
std::set<std::string> OptionsNamedIn(const std::string& text) {
  static const std::regex kOption(R"((?:--|\\-\\-)([a-z0-9](?:[a-z0-9]|-|\\-)*))");
  std::set<std::string> names;
  for (auto match = std::sregex_iterator(text.begin(), text.end(), kOption); match != std::sregex_iterator(); ++match) {
    std::string name = (*match)[1];
    std::erase(name, '\\');
    names.insert(name);
  }
  return names;
}

std::set<std::string> TableOptions() {
  std::set<std::string> names;
  for (const std::string_view name : OptionNames()) names.emplace(name);
  return names;
}

TEST(StrixelCliOptions, HelpManPageAndCompletionNameEveryOptionOfTheTable) {
  const std::set<std::string> table = TableOptions();
  ASSERT_FALSE(table.empty());
  const struct {
    const char* where;
    std::set<std::string> named;
  } documents[] = {
      {"--help", OptionsNamedIn(std::string(HelpText()))},
      {"packaging/man/strixel-cli.1", OptionsNamedIn(ReadSource("packaging/man/strixel-cli.1"))},
      {"packaging/completion/strixel-cli", OptionsNamedIn(ReadSource("packaging/completion/strixel-cli"))},
  };
  for (const auto& document : documents) {
    for (const std::string& option : table)
      EXPECT_TRUE(document.named.contains(option)) << document.where << " --" << option;
    // A document may not offer an option the command line does not take.
    for (const std::string& option : document.named)
      EXPECT_TRUE(table.contains(option)) << document.where << " --" << option;
  }
}

// The profiles are one table too; each document lists every one of them.
TEST(StrixelCliOptions, HelpManPageAndCompletionNameEveryProfile) {
  const struct {
    const char* where;
    std::string text;
  } documents[] = {
      {"--help", std::string(HelpText())},
      // The man page escapes its hyphens.
      {"packaging/man/strixel-cli.1",
       std::regex_replace(ReadSource("packaging/man/strixel-cli.1"), std::regex(R"(\\-)"), "-")},
      {"packaging/completion/strixel-cli", ReadSource("packaging/completion/strixel-cli")},
  };
  ASSERT_FALSE(Profiles().empty());
  for (const auto& document : documents) {
    for (const Profile& profile : Profiles()) {
      const std::regex word("(^|[^a-z0-9-])" + std::string(profile.name) + "($|[^a-z0-9-])");
      EXPECT_TRUE(std::regex_search(document.text, word)) << document.where << " " << profile.name;
    }
  }
}

}  // namespace
}  // namespace strixel
