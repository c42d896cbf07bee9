// Writes the fuzz targets' seeds that come from the game's own writers:
//   fuzz_seeds OUT
// OUT/save: the records the demo chapters write at their save tags (played
// against a stage that always moves on) and a few honest edge records;
// OUT/prefs: preference plaintexts (for the target to seal) and sealed
// files as the store writes them; OUT/bundle: content bundles of real asset
// files; OUT/content_list: a content list naming the real assets.
#include "adv/engine/AdvGame.h"
#include "adv/engine/save/Base64.h"
#include "adv/engine/save/SaveRecord.h"
#include "adv/engine/services/EngineServices.h"
#include "adv/engine/stage_api/NullStage.h"
#include "common/download/AssetBundleFiles.h"
#include "fuzz/FuzzSupport.h"
#include "platform/prefs/PrefsCipher.h"
#include "platform/prefs/PrefsCodec.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A stage for playing a chapter with no player: each message is waved on at once, and a choice's
// callback is kept instead of being run inside CreateSelect, so PlayedRecords can call it once
// Exec has returned.
class ForwardStage : public Adv::NullStage {
public:
    bool IsMessageForward() override { return true; }
    void CreateSelect(int, int, const std::string&, Action cb) override { ready = std::move(cb); }
    Action ready;
};

// Makes the parent folders first, so callers can name files in folders that don't exist yet. A
// failed write ends the program with status 1 rather than leaving a short seed set that looks
// complete.
void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    if (!fuzz::WriteFile(path.string(), bytes.data(), bytes.size())) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// Plays one chapter from start to end and collects each different save text that shows up in the
// static TmpSaveDataString, decoded to record bytes. A chapter that won't start gives an empty
// list.
std::vector<std::vector<uint8_t>> PlayedRecords(const std::string& chapterFile, int title, int chapter) {
    const std::string bin = fuzz::BuildDir() + "/assets/StreamingAssets/Adv/Bin/";
    const std::vector<uint8_t> script = fuzz::ReadFile(bin + chapterFile);
    const std::vector<uint8_t> moji = fuzz::ReadFile(bin + "moji.tbl");
    std::vector<std::vector<uint8_t>> records;
    Adv::LocalEngineServices services;
    ForwardStage stage;
    Adv::AdvGame game;
    game.SetGraphics(&stage);
    game.SetServices(&services);
    game.SetEndCallback([](int) {});
    game.SetChapter(title, chapter);
    // The string is static and outlives each game, so text left by the chapter played before would
    // otherwise be taken as a record of this one.
    Adv::AdvGame::TmpSaveDataString.clear();
    if (!game.StartChapter(script, moji)) return records;
    std::set<std::string> seen;
    // The frame limit ends the play if the chapter never reaches PHASE_END; the records gathered
    // until then are still returned.
    for (int frame = 0; frame < 20000 && game.gamePhase != Adv::AdvGame::PHASE_END; ++frame) {
        game.Exec();
        // The member is emptied before the callback runs, so a callback that leads to another
        // CreateSelect leaves its new one in place for the next frame.
        if (stage.ready) std::exchange(stage.ready, nullptr)();
        const std::string& text = Adv::AdvGame::TmpSaveDataString;
        // The text can stay the same over many frames; insert reports true just the first time, so
        // each record is kept once.
        if (!text.empty() && seen.insert(text).second)
            if (auto bytes = Adv::Base64::Decode(text)) records.push_back(*bytes);
    }
    return records;
}

void SaveSeeds(const fs::path& out) {
    int n = 0;
    // One counter serves both chapters and the edge records, so names run on from record-1 without
    // a clash.
    auto put = [&](const std::vector<uint8_t>& bytes) { Write(out / ("record-" + std::to_string(++n)), bytes); };
    for (auto& r : PlayedRecords("01-01.bin", 1, 1)) put(r);
    for (auto& r : PlayedRecords("01-02.bin", 1, 2)) put(r);
    // Values at the ends of their ranges: the largest 16-bit tag, a place name of multi-byte
    // characters, and flags at the lowest and highest int32.
    Adv::SaveRecord edge;
    edge.tag = 65535;
    edge.place = "書斎";
    edge.date = "2026/12/27 09:05";
    edge.uflag.fill(std::numeric_limits<int32_t>::min());
    edge.sflag.fill(std::numeric_limits<int32_t>::max());
    put(edge.Write());
    put(Adv::SaveRecord{}.Write());
}

void PrefsSeeds(const fs::path& out) {
    platform::PrefsEntries entries;
    entries["Config.TextSpeed"] = 3;
    entries["Config.Volume"] = 0.75f;
    entries["save01"] = std::string("AQAAAAEAAAABAAAA");
    entries[""] = std::string();
    // The same password and salt as the preference target uses, or the sealed seed would fail to
    // open there.
    const auto cipher = platform::PrefsCipher::FromPassword(fuzz::kPrefsPassword, fuzz::kPrefsSalt);
    const std::vector<uint8_t> plain = platform::PrefsCodec::Encode(entries);
    // The target reads the first byte as its mode. 1 sets bit 0, so it seals the plaintext that
    // follows before storing it.
    std::vector<uint8_t> sealedMode{1};
    sealedMode.insert(sealedMode.end(), plain.begin(), plain.end());
    Write(out / "plain-entries", sealedMode);
    Write(out / "plain-empty", {1, 0, 0, 0, 0});
    // Mode 2 has bit 0 clear and bit 1 set: the target takes the rest as it stands and puts it in
    // both the current file and the backup. Without a cipher, this byte alone is written.
    std::vector<uint8_t> sealed{2};
    if (cipher) cipher->Seal(plain, sealed);
    Write(out / "sealed-file-and-backup", sealed);
}

// Lists regular files under 16 KiB. Since the iterator is opened with an error code, a missing
// folder gives an empty list, not an exception.
std::vector<fs::path> SmallAssets() {
    const fs::path resources = fs::path(fuzz::BuildDir()) / "assets" / "Resources";
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(resources, ec))
        if (e.is_regular_file() && e.file_size() < 16 * 1024) files.push_back(e.path());
    // Directory order is unspecified; sorting makes the same tree give the same seeds.
    std::sort(files.begin(), files.end());
    return files;
}

std::string Lower(std::string s) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 may be as plain char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void BundleSeeds(const fs::path& out, const std::vector<fs::path>& assets) {
    fs::create_directories(out);
    // About two dozen assets from all over the tree, stored and deflated in turn.
    const size_t step = std::max<size_t>(1, assets.size() / 24);
    int n = 0;
    // With 100 assets the step is 4 and 25 bundles come out; with 10 the division gives 0, and the
    // minimum of 1 keeps this loop moving.
    for (size_t i = 0; i < assets.size(); i += step) {
        const fs::path& asset = assets[i];
        const std::string zipPath = (out / ("bundle-" + std::to_string(++n) + ".zip")).string();
        int err = 0;
        zip_t* z = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        if (!z) continue;
        zip_source_t* src = zip_source_file(z, asset.c_str(), 0, -1);
        const zip_int64_t index = src ? zip_file_add(z, asset.filename().c_str(), src, ZIP_FL_OVERWRITE) : -1;
        // A successful add hands the source to the archive, so it is freed here just when the add
        // failed; freeing it after a success would free it twice.
        if (index < 0 && src) zip_source_free(src);
        if (index >= 0)
            zip_set_file_compression(z, static_cast<zip_uint64_t>(index), n % 2 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        // libzip reads the asset and writes the archive here, not at the add, so the asset must
        // still exist at this point.
        zip_close(z);
    }
}

void ContentListSeeds(const fs::path& out, const std::vector<fs::path>& assets) {
    const fs::path resources = fs::path(fuzz::BuildDir()) / "assets" / "Resources";
    Common::AssetBundleFiles list;
    int32_t version = 1;
    for (const fs::path& asset : assets) {
        fs::path rel = fs::relative(asset, resources);
        // The extension is swapped and the path lowered, so UI/Title.png under Resources is listed
        // as ui/title.bundle.
        rel.replace_extension(".bundle");
        Common::AssetBundleFile f(Lower(rel.generic_string()), version, version % 2);
        ++version;
        // This is the size of the source asset, not of a bundle; SmallAssets keeps it below 16
        // KiB, so it fits in int32.
        f.size = static_cast<int32_t>(fs::file_size(asset));
        list.files.push_back(f);
        if (list.files.size() >= 40) break;
    }
    const std::string json = list.ToJson();
    Write(out / "list-assets.json", std::vector<uint8_t>(json.begin(), json.end()));
    const std::string empty = R"({"files":[]})";
    Write(out / "list-empty.json", std::vector<uint8_t>(empty.begin(), empty.end()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUT\n");
        return 2;
    }
    fuzz::QuietLog();
    const fs::path out = argv[1];
    const std::vector<fs::path> assets = SmallAssets();
    SaveSeeds(out / "save");
    PrefsSeeds(out / "prefs");
    BundleSeeds(out / "bundle", assets);
    ContentListSeeds(out / "content_list", assets);
    return 0;
}
