// libFuzzer target: random bytes as a save record from a save slot: read
// (also as the slot's Base64 text), written back, and restored into the
// demo chapter it names, which then runs for a few frames from the restored
// place against a stage that does nothing.
#include "adv/engine/AdvGame.h"
#include "adv/engine/save/Base64.h"
#include "adv/engine/save/SaveRecord.h"
#include "adv/engine/services/EngineServices.h"
#include "adv/engine/stage_api/NullStage.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> ChapterFile(const std::string& name) {
    return fuzz::ReadFile(fuzz::BuildDir() + "/assets/StreamingAssets/Adv/Bin/" + name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    (void)Adv::SaveRecord::ReadText(std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<uint8_t> bytes(data, data + size);
    const Adv::SaveRecord::ReadResult read = Adv::SaveRecord::Read(bytes);
    if (read.status != Adv::SaveRecord::Status::Ok) return 0;
    // What was taken is written the way the game writes it, and that reads
    // back to the same record.
    const std::vector<uint8_t> written = read.record.Write();
    const Adv::SaveRecord::ReadResult back = Adv::SaveRecord::Read(written);
    if (back.status != Adv::SaveRecord::Status::Ok || back.record.Write() != written) __builtin_trap();

    char name[16];
    std::snprintf(name, sizeof name, "%02d-%02d.bin", read.record.title % 100, read.record.chapter % 100);
    static const std::vector<uint8_t> moji = ChapterFile("moji.tbl");
    const std::vector<uint8_t> script = ChapterFile(name);
    if (script.empty() || moji.empty()) return 0;

    Adv::LocalEngineServices services;
    services.SetPrefString(Adv::AdvGame::SaveKey(1), Adv::Base64::Encode(bytes));
    Adv::NullStage stage;
    Adv::AdvGame game;
    game.SetGraphics(&stage);
    game.SetServices(&services);
    game.SetEndCallback([](int) {});
    game.SetInstructionBudget(500);
    game.SetChapter(read.record.title, read.record.chapter);
    if (!game.StartChapter(script, moji)) return 0;
    if (game.LoadSnapshot(1) < 0) return 0;
    for (int frame = 0; frame < 16 && game.gamePhase != Adv::AdvGame::PHASE_END; ++frame) game.Exec();
    return 0;
}
