#include "platform/workers.h"

#include <malloc.h>

#include <algorithm>

namespace platform {
namespace {

/// Counting the caller's. Each costs a heap of its own.
constexpr unsigned mostThreads = 4;

/// Rasters, and what librsvg and cairo draw them with, come and go by the megabyte in every thread. glibc
/// would keep what they leave in its heaps, more of it each time, unless blocks this large have memory mapped
/// for them alone that goes back when they are freed.
constexpr int mappedFrom = 128 * 1024;

}  // namespace

Workers::Workers() {
    [[maybe_unused]] static const int heapHeldInCheck = mallopt(M_MMAP_THRESHOLD, mappedFrom);
    for (unsigned i = 1; i < std::min(std::thread::hardware_concurrency(), mostThreads); ++i) {
        threads_.emplace_back([this](std::stop_token stop) { serve(stop); });
    }
}

void Workers::run(std::vector<Task> tasks, std::vector<Task> mine) {
    std::vector<std::future<void>> outcomes;
    std::unique_lock lock(mutex_);
    for (Task& task : tasks) {
        outcomes.push_back(task.get_future());
        waiting_.push_back(std::move(task));
    }
    if (waiting_.size() > (mine.empty() ? 1 : 0)) tasksWaiting_.notify_all();
    if (!mine.empty()) {
        lock.unlock();
        for (Task& task : mine) {
            outcomes.push_back(task.get_future());
            task();
        }
        lock.lock();
    }
    work(lock);
    lock.unlock();

    // No task may outlive what it refers to, so all must end before any throws.
    for (const std::future<void>& outcome : outcomes) outcome.wait();
    for (std::future<void>& outcome : outcomes) outcome.get();
}

void Workers::serve(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (tasksWaiting_.wait(lock, stop, [this] { return !waiting_.empty(); })) work(lock);
}

void Workers::work(std::unique_lock<std::mutex>& lock) {
    while (!waiting_.empty()) {
        Task task = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

void giveBackFreeMemory() { malloc_trim(0); }

}  // namespace platform
