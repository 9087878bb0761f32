#include "ordered_blocks.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "stop.h"

namespace {

// How many blocks each thread may have made ahead of the writer.
constexpr size_t kBlocksAheadPerThread = 3;

// The blocks between the makers and the writer.
class BlockQueue {
 public:
  BlockQueue(size_t amountBlocks, size_t slots) : amountBlocks_(amountBlocks), slots_(slots), ready_(slots) {}

  // The next block to make, once there is room for it; false when all are
  // taken.
  bool take(size_t& block) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return taken_ == amountBlocks_ || taken_ < written_ + slots_.size(); });
    if (taken_ == amountBlocks_) return false;
    block = taken_++;
    return true;
  }

  // Hand over block `block`'s text. The strings are swapped, never freed,
  // so that their memory goes round between the threads instead of being
  // allocated afresh (and paged in) for every block.
  void put(size_t block, std::string& text) {
    const std::lock_guard lock(mutex_);
    slots_[block % slots_.size()].swap(text);
    ready_[block % slots_.size()] = 1;
    changed_.notify_all();
  }

  // Swap block `block`'s text, once made, into `text`; its slot is free
  // again after, holding what `text` held.
  void next(size_t block, std::string& text) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return static_cast<bool>(ready_[block % slots_.size()]); });
    slots_[block % slots_.size()].swap(text);
    ready_[block % slots_.size()] = 0;
    ++written_;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t amountBlocks_;
  size_t taken_ = 0;
  size_t written_ = 0;
  std::vector<std::string> slots_;
  std::vector<char> ready_;  // per slot; not vector<bool>, whose elements share bytes
};

}  // namespace

void makeInOrder(size_t amountBlocks, unsigned threads, const std::function<void(size_t, std::string&)>& make,
                 const std::function<void(std::string&)>& write) {
  if (threads <= 1 || amountBlocks <= 1) {
    std::string text;
    for (size_t block = 0; block < amountBlocks; ++block) {
      text.clear();
      make(block, text);
      write(text);
    }
    return;
  }
  BlockQueue queue(amountBlocks, threads * kBlocksAheadPerThread);
  std::vector<std::jthread> makers;
  for (unsigned i = 0; i < threads; ++i) {
    makers.emplace_back([&] {
      try {
        std::string text;
        for (size_t block = 0; queue.take(block);) {
          text.clear();
          make(block, text);
          queue.put(block, text);
        }
      } catch (const std::bad_alloc&) {
        stopPondmap("out of memory");  // not left to std::terminate on this thread
      }
    });
  }
  std::string text;
  for (size_t block = 0; block < amountBlocks; ++block) {
    queue.next(block, text);
    write(text);
    text.clear();
  }
}
