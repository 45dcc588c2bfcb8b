// Cost of a save of both records and of a read of both (pause/quit and app start), in a temp data folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/device/DataFolder.h"
#include "platform/core/Log.h"
#include "progress/RuntimeStorageData.h"

namespace drill {
namespace {

// One temporary data folder for the whole program, removed when it ends.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "drill-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        DataFolder::SetOverride(path_);
        Debug::SetEchoToStderr(false);  // every save and read logs lines; they would dominate the timing
        RuntimeStorageData::ResetForTests();
        RuntimeStorageData::ReadAllData();
        RuntimeStorageData::PLAYER->dollar = 123456;
        if (!RuntimeStorageData::SaveAllData()) std::abort();
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

private:
    std::filesystem::path path_;
};

void Prepare() { static BenchFolder folder; }

void BM_SaveAllData(benchmark::State& state) {
    Prepare();
    for (auto _ : state) benchmark::DoNotOptimize(RuntimeStorageData::SaveAllData());
}
BENCHMARK(BM_SaveAllData);

void BM_ReadAllData(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        RuntimeStorageData::ReadAllData();
        benchmark::DoNotOptimize(RuntimeStorageData::PLAYER->dollar);
    }
}
BENCHMARK(BM_ReadAllData);

}  // namespace
}  // namespace drill
