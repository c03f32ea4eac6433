#pragma once

#include <atomic>
#include <cassert>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// Builds without threads (a web build without pthreads) run every job in-line.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define LF_HAS_THREADS 0
#else
#define LF_HAS_THREADS 1
#include <thread>
#endif

namespace engine {

/// One piece of work handed to Workers. Whoever holds it may wait for it; a job nobody has
/// started yet is then run by the waiting thread itself, so waiting never deadlocks and never
/// idles while the work sits in the queue.
class Job {
public:
    explicit Job(std::function<void()> work) : work_(std::move(work)) {}
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    /// Finished (or dropped by the Workers' destruction); never blocks.
    [[nodiscard]] bool done() const noexcept {
        return state_.load(std::memory_order_acquire) >= kDone;
    }
    /// False only for work dropped unstarted when its Workers went away.
    [[nodiscard]] bool ran() const noexcept {
        return state_.load(std::memory_order_acquire) == kDone;
    }
    /// Returns once the work has run: runs it here if no worker has taken it yet.
    void wait();

private:
    friend class Workers;
    static constexpr int kQueued = 0, kRunning = 1, kDone = 2, kDropped = 3;
    /// Runs the work if nobody has taken it; false when another thread did.
    bool tryRun();
    void drop();
    void finish(int state);

    std::function<void()> work_;
    std::atomic<int> state_{kQueued};
    std::atomic<int>* unfinished_ = nullptr;  // the owner's count of jobs not finished
    std::mutex mutex_;
    std::condition_variable finished_;
};

/// A job with a result. Copies share the one job and its result.
template <class T>
class Task {
public:
    Task() = default;

    [[nodiscard]] bool valid() const noexcept { return job_ != nullptr; }
    /// The result is there (or never will be: dropped); never blocks.
    [[nodiscard]] bool ready() const noexcept { return job_ && job_->done(); }
    /// Dropped unstarted by its Workers' destruction: there is no result to get.
    [[nodiscard]] bool dropped() const noexcept { return job_ && job_->done() && !job_->ran(); }
    /// Waits for the work, running it here when no worker has started it.
    void wait() {
        if (job_) job_->wait();
    }
    /// Waits for the work (running it here when no worker has started it) and gives its result.
    /// The Workers that ran it must still exist.
    [[nodiscard]] T& get() {
        assert(job_ && "an empty task has no result");
        job_->wait();
        assert(value_->has_value() && "the task was dropped with its Workers");
        return **value_;
    }

private:
    friend class Workers;
    std::shared_ptr<Job> job_;
    std::shared_ptr<std::optional<T>> value_;
};

/// Runs work off the frame loop: on worker threads where the platform has them, in-line where
/// it has none (or when asked, for repeatable tests). In-line work waits in the queue until
/// someone waits for it or pump() gives it time between frames, so the same calling code serves
/// both. The work must not throw, and everything it touches must outlive it or be waited for.
class Workers {
public:
    /// Threads the platform can spare for background work: 0 on builds without threads.
    [[nodiscard]] static int defaultThreads();

    /// threads 0: every job runs in-line, on the thread that waits for it or pumps.
    explicit Workers(int threads = defaultThreads());
    /// Work not started yet is dropped; work already running is finished first.
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    [[nodiscard]] bool threaded() const noexcept { return !threads_.empty(); }
    [[nodiscard]] int threadCount() const noexcept { return static_cast<int>(threads_.size()); }

    /// Queues work; jobs start in the order they were submitted.
    std::shared_ptr<Job> submit(std::function<void()> work);

    /// Queues work that makes a value.
    template <class F>
    [[nodiscard]] auto run(F work) -> Task<decltype(work())> {
        using T = decltype(work());
        Task<T> task;
        task.value_ = std::make_shared<std::optional<T>>();
        task.job_ = submit(
            [value = task.value_, work = std::move(work)]() mutable { value->emplace(work()); });
        return task;
    }

    /// In-line mode: runs queued work until about budgetMs have passed (at least one job when
    /// any waits). Worker threads need no pumping. True while work is left in the queue.
    bool pump(double budgetMs);
    /// Jobs submitted and not finished yet.
    [[nodiscard]] int pending() const noexcept { return pending_.load(std::memory_order_acquire); }
    /// From now on the worker threads run below the frame loop's priority, where the platform has
    /// priorities: when the processor is short the frame is served first. Called once the first
    /// frame is up (start-up waits on the workers, so they keep their priority until then).
    void yieldToFrames();

private:
    void workerLoop();
    std::shared_ptr<Job> take();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::atomic<int> pending_{0};
    bool stopping_ = false;
    std::atomic<bool> background_{false};
#if LF_HAS_THREADS
    std::vector<std::thread> threads_;
#else
    std::vector<int> threads_;  // always empty
#endif
};

}  // namespace engine
