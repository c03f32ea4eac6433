/*
 * Queues jobs and runs each at most once, on whichever thread claims it first: a worker, a thread
 * waiting for it, or the one that pumps. The claim is a compare-and-swap from kQueued to kRunning,
 * so the queue may still hold jobs that somebody has already run. The Workers' mutex guards the
 * queue and stopping_, and each job has its own for its waiters. Work runs with neither held, so
 * it may submit more.
 */
#include "engine/core/Workers.h"

#include <algorithm>
#include <chrono>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

bool Job::tryRun() {
    int expected = kQueued;
    if (!state_.compare_exchange_strong(expected, kRunning, std::memory_order_acq_rel))
        return false;
    work_();
    work_ = nullptr;  // what the work captured goes now, not when the last handle does
    finish(kDone);
    return true;
}

void Job::drop() {
    int expected = kQueued;
    if (state_.compare_exchange_strong(expected, kRunning, std::memory_order_acq_rel)) {
        work_ = nullptr;
        finish(kDropped);
    }
}

// The count drops before the state is stored, so a thread that sees done() also finds pending()
// lowered, and the Workers' counter is not touched after that. The store is made under the mutex
// because a waiter could otherwise test done(), miss the notification and then sleep for good.
void Job::finish(int state) {
    if (unfinished_) unfinished_->fetch_sub(1, std::memory_order_acq_rel);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        state_.store(state, std::memory_order_release);
    }
    finished_.notify_all();
}

void Job::wait() {
    if (done() || tryRun()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&] { return done(); });
}

int Workers::defaultThreads() {
#if LF_HAS_THREADS
    // The frame loop keeps one core; a few helpers cover start-up, sounds and rasters.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // The clamp also covers hardware_concurrency() returning 0 for unknown: -1 becomes 1. Two
    // cores give 1 helper, three give 2, four or more give 3.
    return std::clamp(cores - 1, 1, 3);
#else
    return 0;
#endif
}

Workers::Workers(int threads) {
#if LF_HAS_THREADS
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { workerLoop(); });
#else
    (void)threads;
#endif
}

Workers::~Workers() {
    std::deque<std::shared_ptr<Job>> unstarted;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        unstarted.swap(queue_);
    }
    wake_.notify_all();
    for (auto& job : unstarted) job->drop();
#if LF_HAS_THREADS
    for (auto& t : threads_) t.join();
#endif
}

std::shared_ptr<Job> Workers::submit(std::function<void()> work) {
    auto job = std::make_shared<Job>(std::move(work));
    job->unfinished_ = &pending_;
    // Counted before it is queued, since a worker could otherwise finish the job first and take
    // the count below zero.
    pending_.fetch_add(1, std::memory_order_acq_rel);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
    }
    if (threaded()) wake_.notify_one();
    return job;
}

std::shared_ptr<Job> Workers::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    while (!queue_.empty()) {
        auto job = std::move(queue_.front());
        queue_.pop_front();
        // A waiter may have run it already.
        if (!job->done()) return job;
    }
    return nullptr;
}

void Workers::yieldToFrames() {
    background_.store(true, std::memory_order_release);
}

void Workers::workerLoop() {
    bool lowered = false;
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Checked once a job is taken, so a sleeping worker lowers itself only when its next job
        // arrives.
        if (!lowered && background_.load(std::memory_order_acquire)) {
            lowered = true;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
            // This thread only (Linux gives each thread its own nice value); a few steps down, so
            // the frame loop (and the window system drawing it) is served first.
            setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
        }
        job->tryRun();
    }
}

bool Workers::pump(double budgetMs) {
    if (threaded()) return pending() > 0;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    while (auto job = take()) {
        job->tryRun();
        // The clock is read after the job, so a budget of 0 still runs one.
        if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs)
            break;
    }
    return pending() > 0;
}

}  // namespace engine
