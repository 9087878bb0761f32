#include "common/ordered_blocks.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "common/failure.h"

namespace pondmap {

namespace {

// How many blocks each thread may have made ahead of the writer, and how
// many bytes of blocks may be in flight at most, whatever the threads.
constexpr size_t kBlocksAheadPerThread = 3;
constexpr size_t kMostBytesInFlight = size_t{32} << 20;

// The blocks between the makers and the writer.
class BlockQueue {
 public:
  BlockQueue(size_t amountBlocks, size_t slots) : amountBlocks_(amountBlocks), slots_(slots), ready_(slots) {}

  // The next block to make, once there is room for it; false when all are
  // taken, or the writer has stopped waiting.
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
  // again after, holding what `text` held. False, with `failure` set, when
  // a maker failed instead.
  bool next(size_t block, std::string& text, std::string& failure) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock,
                  [&] { return static_cast<bool>(ready_[block % slots_.size()]) || !failure_.empty(); });
    if (!failure_.empty()) {
      failure = failure_;
      return false;
    }
    slots_[block % slots_.size()].swap(text);
    ready_[block % slots_.size()] = 0;
    ++written_;
    changed_.notify_all();
    return true;
  }

  // A maker could not make its block: the writer ends the run with
  // `message` once its own write is whole, so that no row is cut.
  void fail(const std::string& message) {
    const std::lock_guard lock(mutex_);
    if (failure_.empty()) failure_ = message;
    taken_ = amountBlocks_;
    changed_.notify_all();
  }

  // No block is taken from now on: the writer is leaving, by an exception,
  // and the makers must end so that they can be joined.
  void close() {
    const std::lock_guard lock(mutex_);
    taken_ = amountBlocks_;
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
  std::string failure_;      // why a maker stopped; empty while none has
};

void makeOnThisThread(size_t amountBlocks, const std::function<void(size_t, std::string&)>& make,
                      const std::function<void(std::string&)>& write) {
  std::string text;
  for (size_t block = 0; block < amountBlocks; ++block) {
    text.clear();
    make(block, text);
    write(text);
  }
}

// A maker's work. Its failure goes to the writer, which ends the run:
// ended here, the process could die in the middle of the writer's write.
void makeBlocks(BlockQueue& queue, const std::function<void(size_t, std::string&)>& make) {
  try {
    std::string text;
    for (size_t block = 0; queue.take(block);) {
      text.clear();
      make(block, text);
      queue.put(block, text);
    }
  } catch (const std::bad_alloc&) {
    queue.fail("out of memory");
  } catch (const std::exception& error) {
    queue.fail(error.what());
  }
}

// A thread joined when it is destroyed, as std::jthread's are (which the
// browser build's C++ library lacks; no stop is ever requested here).
class JoiningThread {
 public:
  explicit JoiningThread(std::function<void()> work) : thread_(std::move(work)) {}
  JoiningThread(JoiningThread&&) noexcept = default;
  JoiningThread& operator=(JoiningThread&&) = delete;
  JoiningThread(const JoiningThread&) = delete;
  JoiningThread& operator=(const JoiningThread&) = delete;
  ~JoiningThread() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

// Start up to `amount` makers; fewer where the system refuses more, said.
std::vector<JoiningThread> startMakers(BlockQueue& queue, unsigned amount,
                                       const std::function<void(size_t, std::string&)>& make,
                                       Report& report) {
  std::vector<JoiningThread> makers;
  makers.reserve(amount);
  for (unsigned i = 0; i < amount; ++i) {
    try {
      makers.emplace_back([&queue, &make] { makeBlocks(queue, make); });
    } catch (const std::system_error& error) {
      report.failure("could start only " + std::to_string(makers.size()) + " of " + std::to_string(amount) +
                     " threads (" + error.code().message() + "); the output is the same");
      break;
    }
  }
  return makers;
}

// Closes the queue when the writer leaves early, before the makers are
// joined: they would wait for room that only the writer makes.
class ClosedOnLeaving {
 public:
  explicit ClosedOnLeaving(BlockQueue& queue) : queue_(queue) {}
  ~ClosedOnLeaving() { queue_.close(); }
  ClosedOnLeaving(const ClosedOnLeaving&) = delete;
  ClosedOnLeaving& operator=(const ClosedOnLeaving&) = delete;

 private:
  BlockQueue& queue_;
};

}  // namespace

void makeInOrder(size_t amountBlocks, unsigned threads, size_t blockBytes,
                 const std::function<void(size_t, std::string&)>& make,
                 const std::function<void(std::string&)>& write, Report& report) {
  // Each maker holds a block's text, and so does each slot and the writer:
  // as many makers as keep those within the bytes in flight.
  const size_t texts = std::max<size_t>(1, kMostBytesInFlight / std::max<size_t>(1, blockBytes));
  const auto makersWanted = static_cast<unsigned>(
      std::min<size_t>(threads, std::max<size_t>(1, (texts - 1) / (1 + kBlocksAheadPerThread))));
  if (makersWanted <= 1 || amountBlocks <= 1) return makeOnThisThread(amountBlocks, make, write);
  const size_t slots = makersWanted * kBlocksAheadPerThread;
  BlockQueue queue(amountBlocks, slots);
  std::vector<JoiningThread> makers = startMakers(queue, makersWanted, make, report);
  const ClosedOnLeaving closed(queue);  // destroyed before the makers are joined
  if (makers.empty()) return makeOnThisThread(amountBlocks, make, write);
  std::string text, failure;
  for (size_t block = 0; block < amountBlocks; ++block) {
    if (!queue.next(block, text, failure)) throw PondmapFailure(failure);
    write(text);
    text.clear();
  }
}

}  // namespace pondmap
