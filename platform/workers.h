// A few threads that share out a batch of tasks, and sleep between batches.
#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class Workers {
public:
    using Task = std::packaged_task<void()>;

    Workers();

    /// Begins the tasks in their order, lends a hand, and returns when all are done. The calling thread alone
    /// does `mine`, first. If any threw, throws the same.
    void run(std::vector<Task> tasks, std::vector<Task> mine = {});

private:
    void serve(std::stop_token stop);
    /// Takes tasks until none is left, holding the lock only between them.
    void work(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable_any tasksWaiting_;
    std::deque<Task> waiting_;
    std::vector<std::jthread> threads_;
};

/// Hands back to the system the free memory that the threads' heaps keep between what they still hold, which
/// grows with every batch of drawing. It takes about a millisecond, so it is for quiet moments.
void giveBackFreeMemory();

}  // namespace platform
