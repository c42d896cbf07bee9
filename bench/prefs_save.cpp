// Save of a full preference store: 30 save records of about 4 KB of Base64
// text and 10 settings, encrypted and written with its fsyncs and renames.
// Each repetition is one save; read the median of the repetitions.
// Also a save record written and read back whole, as at every save tag and
// every slot header.
#include "adv/engine/save/SaveRecord.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/prefs/PrefsStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

std::string Base64(const std::string& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                     static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += abc[(v >> s) & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? abc[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// A store of 40 keys in its own data folder, opened once (the key derivation
// is not part of a save).
struct FullStore {
    std::string dir;
    FullStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "adv-prefs-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        platform::Log::SetLevel(platform::LogLevel::Warn);
        platform::Settings::Instance().Load(std::string(ADV_BUILD_DIR) + "/assets/config.json", "");
        platform::Paths::SetUserDir(dir);
        auto& store = platform::PrefsStore::Instance();
        store.ResetForTests();
        std::mt19937 rng(7);
        for (int slot = 1; slot <= 30; ++slot) {
            std::string record(3072, '\0');
            for (auto& c : record) c = static_cast<char>(rng());
            char key[16];
            std::snprintf(key, sizeof key, "save%02d", slot);
            store.SetString(key, Base64(record));
        }
        for (const char* key : {"bgm", "se", "voice", "system_se", "system_voice", "text_speed",
                                "auto_text_speed", "text_window", "guide", "title001"}) {
            store.SetInt(key, 5);
        }
        store.Save();
    }
    ~FullStore() {
        platform::PrefsStore::Instance().ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_PrefsSave(benchmark::State& state) {
    static FullStore full;
    auto& store = platform::PrefsStore::Instance();
    int n = 0;
    for (auto _ : state) {
        store.SetInt("title001", ++n);
        if (!store.Save()) state.SkipWithError("save failed");
    }
}

void BM_SaveRecordWriteRead(benchmark::State& state) {
    Adv::SaveRecord r;
    r.title = 2;
    r.chapter = 4;
    r.place = "玄関ホール";
    r.date = "2026/12/28 02:06";
    r.tag = 42;
    for (int k = 0; k < Adv::SaveRecord::USER_FLAGS; ++k) r.uflag[static_cast<size_t>(k)] = k * 7919;
    for (auto _ : state) {
        const std::vector<uint8_t> bytes = r.Write();
        const Adv::SaveRecord::ReadResult read = Adv::SaveRecord::Read(bytes);
        if (read.status != Adv::SaveRecord::Status::Ok) state.SkipWithError("record unusable");
        benchmark::DoNotOptimize(read.record.tag);
    }
}

} // namespace

BENCHMARK(BM_SaveRecordWriteRead)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(BM_PrefsSave)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(201)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
