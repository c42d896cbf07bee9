// Chapter start's share of the table loading: the ten per-chapter tables read
// from the streaming-assets folder and mapped into rows, at sizes above what
// a chapter of the story uses (about 210 KB of JSON in all).
#include "adv/engine/tables/InfoList.h"
#include "adv/engine/tables/ScenarioTables.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Writes {"data":[...]} with the given number of rows. The callback gets the stream and the row
// index and writes just the row's object; the commas between rows are added here. The folder must
// already exist.
void WriteTable(const fs::path& dir, const std::string& name, int rows, const auto& row) {
    std::ostringstream o;
    o << "{\"data\":[\n";
    for (int i = 0; i < rows; ++i) {
        if (i) o << ",\n";
        row(o, i);
    }
    o << "\n]}\n";
    std::ofstream(dir / name, std::ios::binary) << o.str();
}

// Builds the folder tree the loader reads and returns its root, which the caller sets as the
// streaming-assets folder and deletes at the end. The old tree is removed first, as leftover files
// would be counted in the byte total.
fs::path MakeTables() {
    fs::path root = fs::temp_directory_path() / "adv_bench_tables";
    fs::remove_all(root);
    fs::path dir = root / "Adv" / "Tbl";
    fs::create_directories(dir);
    WriteTable(dir, "bg_info_tarv.json", 300, [](std::ostream& o, int i) {
        o << "{\"File1\":\"Bg/bg" << i << "\",\"File2\":\"\",\"File3\":\"\",\"Positions\":[";
        // A row has i % 6 positions, from none to five, so empty and filled lists are both parsed.
        // Row 8 gets two: (100, 200) and (137, 211).
        for (int p = 0; p < i % 6; ++p) o << (p ? "," : "") << "{\"X\":" << 100 + p * 37 << ",\"Y\":" << 200 + p * 11 << "}";
        o << "],\"Type\":" << (i % 7 == 0 ? 2 : 0) << ",\"Anim\":\"wait\"}";
    });
    WriteTable(dir, "ch_info_tarv.json", 1200, [](std::ostream& o, int i) {
        // File3 holds the text "false" in quotes, a string and not a JSON boolean. X goes up in
        // steps of 1.5, so whole and fractional numbers both occur.
        o << "{\"File1\":\"Ch/ch" << i << "\",\"File2\":\"\",\"File3\":\"false\",\"X\":" << (i % 9) * 1.5
          << ",\"Y\":" << -(i % 5) << "}";
    });
    WriteTable(dir, "it_info_tarv.json", 120, [](std::ostream& o, int i) {
        o << "{\"File1\":\"Item/it" << i << "\",\"File2\":\"Item/it" << i << "_l\"}";
    });
    WriteTable(dir, "memo_ch_info_tarv.json", 60, [](std::ostream& o, int i) { o << "{\"File1\":\"Memo/ch" << i << "\"}"; });
    WriteTable(dir, "bp_info_tarv.json", 150, [](std::ostream& o, int i) {
        o << "{\"Text\":\"\xE5\xA0\xB4\xE6\x89\x80" << i << "\"}";
    });
    WriteTable(dir, "map_info_tarv.json", 40, [](std::ostream& o, int i) {
        o << "{\"File1\":\"Map/m" << i << "a\",\"X1\":0,\"Y1\":0,\"File2\":\"Map/m" << i
          << "b\",\"X2\":10,\"Y2\":20,\"File3\":\"\",\"X3\":0,\"Y3\":0}";
    });
    WriteTable(dir, "map_pos_info_tarv.json", 250, [](std::ostream& o, int i) {
        o << "{\"File\":\"\",\"No\":" << i % 4 << ",\"X\":" << i * 3 << ",\"Y\":" << i * 2 << ",\"X2\":0,\"Y2\":0}";
    });
    WriteTable(dir, "face_info_tarv.json", 300, [](std::ostream& o, int i) { o << "{\"File1\":\"Face/f" << i << "\"}"; });
    WriteTable(dir, "anim_info_tarv.json", 200, [](std::ostream& o, int i) {
        // The two numbers are consecutive and do not repeat between rows: row 3 gets 6 and 7.
        o << "{\"No1\":" << i * 2 << ",\"No2\":" << i * 2 + 1 << ",\"Pattern\":0,\"Life\":3}";
    });
    WriteTable(dir, "diagram_info_ch1.json", 128, [](std::ostream& o, int i) {
        // Param comes out as 1 or 0, not true or false, because the stream has no boolalpha set.
        o << "{\"Name\":\"Diagram/d" << i << "\",\"Type\":" << i % 3 << ",\"X\":" << i * 5 << ",\"Y\":" << i * 4
          << ",\"W\":200,\"H\":60,\"Param\":" << (i % 10 == 0) << "}";
    });
    return root;
}

void BM_ChapterTables(benchmark::State& state) {
    fs::path root = MakeTables();
    platform::Paths::SetStreamingAssetsDir(root.string());
    // Keeps log lines below warning level out of the timed loop.
    platform::Log::SetLevel(platform::LogLevel::Warn);
    std::uintmax_t bytes = 0;
    // Adds up the file sizes before the timing starts; the total feeds both the json_bytes counter
    // and the throughput.
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) bytes += e.file_size();
    for (auto _ : state) {
        Adv::ScenarioTables::LoadForChapter(1);
        benchmark::DoNotOptimize(Adv::ChInfoList::Instance()->Count());
    }
    // Checks the last load against the row counts written by MakeTables, 1200 and 300. A mismatch
    // marks the run as failed but does not return, so the folder is still removed below.
    if (Adv::ChInfoList::Instance()->Count() != 1200 || Adv::BgInfoList::Instance()->Count() != 300)
        state.SkipWithError("tables did not load");
    state.counters["json_bytes"] = static_cast<double>(bytes);
    // An iteration counts as reading the whole set of files once, which gives bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    fs::remove_all(root);
}
BENCHMARK(BM_ChapterTables)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
