#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "array_text.h"
#include "conversion.h"
#include "job.h"
#include "job_io.h"
#include "job_messages.h"
#include "sequence_conversion.h"

// Converting and checking several pictures in one array: the frames of an
// animation (--frames) or the tiles of a sheet (--tiles).
namespace strixel {

// How many pictures a text of several holds: its NAME_FRAME_COUNT or
// NAME_TILE_COUNT.
std::optional<std::uint64_t> SequenceCount(const SourceText& text, const std::string& arrayName);

// The arrays of a text. The tables beside an array of several pictures
// hold numbers beyond a byte, which no byte array has; a text that has them
// is read up to them.
SourceTextRead ReadArraysBesideTables(std::string_view text);

// The bytes of every picture of the sequence in the form, one after another.
std::optional<std::vector<std::uint8_t>> SequenceBytes(const PictureSequence& sequence, const ByteForm& form);

// The frames or tiles that the request asks for.
SequenceLoad LoadSequence(const Job& job, const std::string& arrayName, JobIo& io);

JobEnd RunSequenceConvert(const Job& job, const ConversionRequest& conversion, JobIo& io);
JobEnd RunSequenceCheck(const Job& job, JobIo& io);

}  // namespace strixel
