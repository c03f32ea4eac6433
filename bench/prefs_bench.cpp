// Cost on the frame of one preference write (a commit to the journal; the sync waits for a
// checkpoint on a worker, as in the game) and of one read, on a real store in a temp folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace {

class BenchStore {
public:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lf-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        std::string error;
        if (!dir_.empty()) store_ = engine::SqlitePrefStore::open(dir_, &error);
        if (!store_)
            error_ = "cannot open store: " + error;
        else
            store_->useWorkers(&workers_);
    }
    ~BenchStore() {
        if (store_) store_->useWorkers(nullptr);
        store_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    engine::SqlitePrefStore* get() const { return store_.get(); }
    const std::string& error() const { return error_; }

private:
    engine::Workers workers_{1};
    std::string dir_;
    std::string error_;
    std::unique_ptr<engine::SqlitePrefStore> store_;
};

void BM_PrefWrite(benchmark::State& state) {
    BenchStore bench;
    if (!bench.get()) return state.SkipWithError(bench.error().c_str());
    int32_t value = 0;
    for (auto _ : state) bench.get()->setInt("progress.level", ++value);
}
BENCHMARK(BM_PrefWrite);

void BM_PrefRead(benchmark::State& state) {
    BenchStore bench;
    if (!bench.get()) return state.SkipWithError(bench.error().c_str());
    bench.get()->setInt("progress.level", 42);
    for (auto _ : state) benchmark::DoNotOptimize(bench.get()->getInt("progress.level", 0));
}
BENCHMARK(BM_PrefRead);

}  // namespace
