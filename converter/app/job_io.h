#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "file_system.h"
#include "source_picture.h"
#include "text_sink.h"

// What a job meets outside its files, given by whoever runs it: the command
// line gives its standard streams and shows what happens as it happens, the
// workbench gives no streams and keeps the warnings.
namespace strixel {

class JobIo {
 public:
  virtual ~JobIo() = default;
  // Standard input's bytes, refused beyond `mostBytes`.
  virtual FileRead ReadStandardInput(std::uint64_t mostBytes);
  // Where a declaration for DEST "-" goes as it is made.
  virtual TextSink* StandardOutput() { return nullptr; }
  // A warning, as it arises: "the array name 'x' is not a C identifier".
  virtual void Warn(const std::string&) {}
  // A picture as it goes into the job, before its text is made.
  virtual void Loaded(const SourcePicture&) {}
};

}  // namespace strixel
