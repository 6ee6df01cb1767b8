#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "conversion.h"

// Several pictures into one header: each its own declaration, in order,
// all in one form, then optionally a table of them (array_table.h).
namespace strixel {

// A header takes at most this many pictures: a build names each of them on
// one command line, and far fewer fit a device's memory.
inline constexpr std::size_t kMostBundlePictures = 4096;
// The most text that one header of several pictures may make, each
// picture's own bound aside.
inline constexpr std::uint64_t kMostBundleTextBytes = std::uint64_t{1} << 32;

struct BundlePicture {
  std::string sourceFileName;
  std::string arrayName;
};

struct BundleRequest {
  std::vector<BundlePicture> pictures;
  std::string destinationFileName;
  DeclarationForm form;
  std::optional<std::string> tableName;
  std::uint64_t mostTextBytes = kMostBundleTextBytes;
};

// Loads the picture at `index` of the request, when its turn comes: only
// one is held at a time.
using BundleLoader = std::function<PictureLoad(std::size_t index)>;

// What the header ended in, and which picture it is about: the one that
// failed, or the count of pictures when the table's text or the
// destination failed after the last of them.
struct BundleOutcome {
  ConversionOutcome outcome;
  std::size_t picture = 0;
};

// Two pictures whose arrays would have one name, or an array named like the
// table's identifiers: the indexes of both (the second the same as the
// first for a clash with the table).
struct NameClash {
  std::size_t first = 0;
  std::size_t second = 0;
};
std::optional<NameClash> FindNameClash(const BundleRequest& request);

// Writes the text of every picture in order to `sink`, then the table.
// Stops at the first picture that cannot be converted or the first piece
// the sink does not take.
BundleOutcome WriteBundle(const BundleRequest& request, const BundleLoader& load, TextSink& sink,
                          ConversionProgress* progress = nullptr);

// The same into the destination file, which is replaced only when every
// picture converted: after any failure it stays as it was.
BundleOutcome ConvertBundle(const BundleRequest& request, const BundleLoader& load,
                            ConversionProgress* progress = nullptr);

}  // namespace strixel
