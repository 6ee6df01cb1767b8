/*
 * Passes filled chunks of text to a TextSink, writing one while the next is filled once more than
 * one is needed. The first Submit that is not last allocates the other chunks and starts
 * WriteQueued on its own thread. If that fails, or the first Submit is also the last, chunks are
 * written directly. With the thread, Submit queues the chunk, marks it in use and moves to the
 * next slot, and the writer pops each entry, writes it outside the lock, then frees its slot.
 * mutex_ guards the queue, flags and in-use marks.
 */
#include "chunk_pipeline.h"

#include <new>
#include <system_error>

namespace strixel {

ChunkPipeline::ChunkPipeline(TextSink& sink, std::size_t chunkBytes) : sink_(sink), chunkBytes_(chunkBytes) {}

ChunkPipeline::~ChunkPipeline() {
  if (!threaded_) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  writer_.join();
}

bool ChunkPipeline::Allocate() {
  chunks_[0].reset(new (std::nothrow) char[chunkBytes_]);
  return chunks_[0] != nullptr;
}

// A thread, or memory for the other pieces, that cannot be had (under a
// tight address-space limit, say) only costs the overlap: the pieces are
// then written one after the other.
bool ChunkPipeline::StartWriter() {
  for (std::size_t chunk = 1; chunk < kChunkCount; ++chunk) {
    chunks_[chunk].reset(new (std::nothrow) char[chunkBytes_]);
    if (chunks_[chunk] == nullptr) return false;
  }
  try {
    writer_ = std::thread(&ChunkPipeline::WriteQueued, this);
  } catch (const std::system_error&) {
    return false;
  }
  threaded_ = true;
  return true;
}

void ChunkPipeline::WriteQueued() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // The wait ends with an empty queue only when stopping; entries still queued then are popped
    // and skipped unwritten.
    if (queue_.empty()) return;
    const Pending next = queue_.front();
    queue_.pop_front();
    const bool skip = failed_ || stopping_;
    lock.unlock();
    const bool written = skip || sink_.Write(chunks_[next.chunk].get(), next.used);
    lock.lock();
    if (!written) failed_ = true;
    inUse_[next.chunk] = false;
    changed_.notify_all();
  }
}

bool ChunkPipeline::Submit(std::size_t used, bool last) {
  if (!threaded_ && (last || !StartWriter())) {
    if (used != 0 && !sink_.Write(Chunk(), used)) failed_ = true;
    return !failed_;
  }
  std::unique_lock lock(mutex_);
  if (failed_) return false;
  inUse_[filling_] = true;
  queue_.push_back({filling_, used});
  changed_.notify_all();
  filling_ = (filling_ + 1) % kChunkCount;
  // Waits while the next slot's earlier chunk is still queued or being written.
  changed_.wait(lock, [this] { return !inUse_[filling_]; });
  return !failed_;
}

bool ChunkPipeline::Drain() {
  if (!threaded_) return !failed_;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && inUse_ == std::array<bool, kChunkCount>{}; });
  return !failed_;
}

}  // namespace strixel
