#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "text_sink.h"

namespace strixel {

// The pieces of a text on their way to a sink. A full piece is written on a
// thread of its own while the next one is made, so that making the text and
// writing it take the time of the slower of the two, not of both. A text of
// a single piece is written at once, without a thread.
class ChunkPipeline {
 public:
  ChunkPipeline(TextSink& sink, std::size_t chunkBytes);
  ~ChunkPipeline();
  ChunkPipeline(const ChunkPipeline&) = delete;
  ChunkPipeline& operator=(const ChunkPipeline&) = delete;

  // False when the memory for the first piece cannot be had; the others
  // are had when a second piece is needed.
  bool Allocate();

  // The piece being filled, Capacity() bytes long.
  char* Chunk() { return chunks_[filling_].get(); }
  std::size_t Capacity() const { return chunkBytes_; }

  // Hands over the first `used` bytes of the piece being filled; the next
  // Chunk() is a free one. False once any write has failed.
  bool Submit(std::size_t used, bool last);

  // Waits until every piece handed over is written; false if any write failed.
  bool Drain();

 private:
  static constexpr std::size_t kChunkCount = 3;

  struct Pending {
    std::size_t chunk;
    std::size_t used;
  };

  bool StartWriter();
  void WriteQueued();

  TextSink& sink_;
  const std::size_t chunkBytes_;
  // Not cleared: every byte is written before it is handed on.
  std::array<std::unique_ptr<char[]>, kChunkCount> chunks_;
  std::size_t filling_ = 0;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Pending> queue_;
  std::array<bool, kChunkCount> inUse_{};
  bool failed_ = false;
  bool stopping_ = false;
  bool threaded_ = false;
  std::thread writer_;
};

}  // namespace strixel
