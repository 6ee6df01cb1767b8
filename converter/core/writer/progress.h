#pragma once

#include <atomic>
#include <cstdint>

namespace strixel {

// How far a conversion has come, and whether the user wants it stopped:
// written by the thread that converts, read and cancelled from another.
class ConversionProgress {
 public:
  void Start(std::uint64_t total) {
    total_.store(total, std::memory_order_relaxed);
    done_.store(0, std::memory_order_relaxed);
  }
  void Reach(std::uint64_t done) { done_.store(done, std::memory_order_relaxed); }
  std::uint64_t Done() const { return done_.load(std::memory_order_relaxed); }
  std::uint64_t Total() const { return total_.load(std::memory_order_relaxed); }

  void RequestCancel() { cancelRequested_.store(true, std::memory_order_relaxed); }
  bool CancelRequested() const { return cancelRequested_.load(std::memory_order_relaxed); }

 private:
  std::atomic<std::uint64_t> done_{0};
  std::atomic<std::uint64_t> total_{0};
  std::atomic<bool> cancelRequested_{false};
};

}  // namespace strixel
