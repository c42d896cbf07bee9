// Chapter start: the engine's first-frame initialisation reading a 64 KB
// script, a character table of 3000 characters and all ten per-chapter
// tables from the streaming-assets folder.
#include "adv/engine/AdvGame.h"
#include "adv/engine/services/EngineServices.h"
#include "adv/engine/tables/InfoList.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Creates the parent folders first because ofstream does not make them. The temporary stream is
// flushed and closed at the end of its statement, so the file is complete on return. Binary mode
// keeps script bytes such as 0x0A unchanged.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The row callback writes one JSON object for its index and no separator; the commas are added
// here, before each row but the first. With 0 rows the result is still valid JSON with an empty
// array.
void WriteTable(const fs::path& dir, const std::string& name, int rows, const auto& row) {
    std::ostringstream o;
    o << "{\"data\":[\n";
    for (int i = 0; i < rows; ++i) {
        if (i) o << ",\n";
        row(o, i);
    }
    o << "\n]}\n";
    WriteFile(dir / name, o.str());
}

// A script of text pages: name, two lines of two-byte codes and ASCII, a page
// wait, a save tag now and then; padded to exactly 64 KB.
std::string Script() {
    std::string code;
    int page = 0;
    // A page takes 125 bytes: 4 at its start, 60 for each of the two lines and 1 for the wait.
    // Every 40th page adds 3 more.
    while (code.size() < 65536 - 64) {
        code += '\x16';
        code += '\x02';
        code += static_cast<char>(0xC0 + (page % 8));
        code += static_cast<char>(page % 256);
        for (int line = 0; line < 2; ++line) {
            std::string text;
            for (int k = 0; k < 20; ++k) {
                text += static_cast<char>(0xC0 + ((page + k) % 11));
                text += static_cast<char>((k * 7 + line) % 256);
            }
            text += " and so on.%C1!%C0";
            code += '\x10';
            // The length is stored in one byte, so text must stay below 256 bytes; here it is 20 *
            // 2 + 18 = 58.
            code += static_cast<char>(text.size());
            code += text;
        }
        code += '\x12';
        // The explicit length keeps the final zero byte, which a plain C string would lose.
        if (++page % 40 == 0) code += std::string("\x63\x01\x00", 3);
    }
    // The 8-byte header, these 65527 bytes and the closing 0x45 make 65536, the size
    // BM_ChapterStart checks for. resize sets this length wherever the loop stopped.
    code.resize(65536 - 8 - 1, '\0');
    code += '\x45';
    std::string file(8, '\0');
    const uint32_t end = static_cast<uint32_t>(8 + code.size());
    // Lowest byte first: 65536 is stored at offsets 4 to 7 as 00 00 01 00.
    for (int k = 0; k < 4; ++k) file[4 + k] = static_cast<char>(end >> (8 * k));
    file[0] = 1;
    // These five bytes lie past the end offset in the header, so the whole string is 65541 bytes
    // long. Without the explicit length the leading zero would make the literal empty.
    return file + code + std::string("\x00\x01\x00\x00\x08", 5);
}

fs::path MakeAssets() {
    fs::path root = fs::temp_directory_path() / "adv_bench_chapter_start";
    // The folder name is fixed, so whatever an aborted run left there is removed first.
    fs::remove_all(root);
    WriteFile(root / "Adv" / "Bin" / "01-01.bin", Script());
    std::string moji;
    for (int k = 0; k < 3000; ++k) {
        // Two bytes per character, low byte first: k = 300 gives 0x4F2C, written as 2C 4F. The
        // 3000 entries are checked in BM_ChapterStart, as are the 600 rows of ch_info_tarv.json;
        // change the numbers together.
        const int c = 0x4E00 + k;
        moji += static_cast<char>(c & 0xFF);
        moji += static_cast<char>(c >> 8);
    }
    WriteFile(root / "Adv" / "Bin" / "moji.tbl", moji);
    const fs::path dir = root / "Adv" / "Tbl";
    WriteTable(dir, "bg_info_tarv.json", 200, [](std::ostream& o, int i) {
        o << "{\"File1\":\"Bg/bg" << i << "\",\"File2\":\"\",\"File3\":\"\",\"Positions\":[{\"X\":1,\"Y\":2}],"
          << "\"Type\":0,\"Anim\":\"wait\"}";
    });
    WriteTable(dir, "ch_info_tarv.json", 600, [](std::ostream& o, int i) {
        o << "{\"File1\":\"Ch/ch" << i << "\",\"File2\":\"\",\"File3\":\"false\",\"X\":1.5,\"Y\":-2}";
    });
    WriteTable(dir, "it_info_tarv.json", 80, [](std::ostream& o, int i) {
        o << "{\"File1\":\"Item/it" << i << "\",\"File2\":\"Item/it" << i << "_l\"}";
    });
    WriteTable(dir, "memo_ch_info_tarv.json", 40, [](std::ostream& o, int i) { o << "{\"File1\":\"Memo/ch" << i << "\"}"; });
    WriteTable(dir, "bp_info_tarv.json", 100, [](std::ostream& o, int i) { o << "{\"Text\":\"place" << i << "\"}"; });
    WriteTable(dir, "map_info_tarv.json", 20, [](std::ostream& o, int i) {
        o << "{\"File1\":\"Map/m" << i << "\",\"X1\":0,\"Y1\":0,\"File2\":\"\",\"X2\":0,\"Y2\":0,\"File3\":\"\",\"X3\":0,\"Y3\":0}";
    });
    WriteTable(dir, "map_pos_info_tarv.json", 120, [](std::ostream& o, int i) {
        o << "{\"File\":\"\",\"No\":1,\"X\":" << i << ",\"Y\":" << i << ",\"X2\":0,\"Y2\":0}";
    });
    WriteTable(dir, "face_info_tarv.json", 150, [](std::ostream& o, int i) { o << "{\"File1\":\"Face/f" << i << "\"}"; });
    WriteTable(dir, "anim_info_tarv.json", 100, [](std::ostream& o, int i) {
        // Each row gets its own pair of numbers: row 3 holds 6 and 7.
        o << "{\"No1\":" << i * 2 << ",\"No2\":" << i * 2 + 1 << ",\"Pattern\":0,\"Life\":3}";
    });
    WriteTable(dir, "diagram_info_ch1.json", 64, [](std::ostream& o, int i) {
        o << "{\"Name\":\"Diagram/d" << i << "\",\"Type\":0,\"X\":1,\"Y\":2,\"W\":200,\"H\":60,\"Param\":0}";
    });
    // This path is the same folder as dir.
    WriteTable(dir.parent_path() / "Tbl", "title_conf.json", 6, [](std::ostream& o, int i) {
        o << "{\"Ch1X\":" << i << ",\"Ch2X\":0,\"Ch3X\":0}";
    });
    return root;
}

// Writing the assets stays outside the timing; constructing and destroying the game is inside it.
// The services are declared before the loop so that they outlive each game that points to them.
void BM_ChapterStart(benchmark::State& state) {
    const fs::path root = MakeAssets();
    platform::Paths::SetStreamingAssetsDir(root.string());
    platform::Log::SetLevel(platform::LogLevel::Error);
    Adv::LocalEngineServices services;
    for (auto _ : state) {
        Adv::AdvGame game;
        game.SetServices(&services);
        game.SetChapter(1, 1);
        game.Initialize();
        benchmark::DoNotOptimize(game.scriptSize);
        // ChInfoList is shared between passes, so its count also shows that a repeated start does
        // not pile up rows.
        if (game.gamePhase != Adv::AdvGame::PHASE_SCRIPT || game.scriptSize != 65536 ||
            game.MojiTable().size() != 3000 || Adv::ChInfoList::Instance()->Count() != 600) {
            state.SkipWithError("chapter did not start");
            // SkipWithError does not leave the loop by itself. A break, unlike a return, still
            // reaches the removal of the folder.
            break;
        }
    }
    fs::remove_all(root);
}
BENCHMARK(BM_ChapterStart)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
