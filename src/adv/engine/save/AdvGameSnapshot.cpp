// AdvGame: writing save records at save tags, restoring them into the
// engine and the stage, and reading slot headers.
#include "adv/engine/AdvGame.h"

#include "adv/engine/save/Base64.h"
#include "adv/engine/save/SaveRecord.h"
#include "adv/engine/services/EngineServices.h"
#include "adv/engine/stage_api/StageApi.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace Adv {
namespace {

// The limits keep slot numbers to the two digits that SaveKey pads to.
constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 99;

bool SlotInRange(int slot) { return slot >= kFirstSlot && slot <= kLastSlot; }

// Copies the engine's state field by field between the engine and a record.
struct Copy {
    // Name and range are ignored because copying checks nothing; values from a stored record have
    // already passed the range check in SaveRecord::Read.
    void Int(const char*, SaveRecord::Range, const int32_t& from, int32_t& to) { to = from; }
    template <size_t N>
    void Ints(const char*, SaveRecord::Range, const std::array<int32_t, N>& from, std::array<int32_t, N>& to) {
        to = from;
    }
    void Text(const char*, const std::string& from, std::string& to) { to = from; }
};

} // namespace

// The Base64 text of the record last written or restored, shared by every AdvGame.
// StoreLastSavePoint copies it to a slot; while it is empty there is nothing to copy.
std::string AdvGame::TmpSaveDataString;

// Slot 7 gives "save07". Writing, loading and the slot headers all build their key here, so a
// change of format would hide existing saves.
std::string AdvGame::SaveKey(int slot) {
    char key[24];
    std::snprintf(key, sizeof key, "save%02d", slot);
    return key;
}

void AdvGame::SaveBytes(const std::string& key, const std::vector<uint8_t>& bytes) {
    // The text is kept as well as stored, so that StoreLastSavePoint can later put the same record
    // in another slot.
    TmpSaveDataString = Base64::Encode(bytes);
    services->SetPrefString(key, TmpSaveDataString);
    services->SavePrefs();
}

void AdvGame::MakeSnapshot(int tag, int slot) {
    if (!SlotInRange(slot)) {
        ADV_LOG(Warn) << "save: slot " << slot << " is not a save slot; nothing written";
        return;
    }
    SaveRecord r;
    // The header is filled by hand because VisitState walks only the engine's state. The version
    // keeps its default.
    r.title = TitleNo;
    r.chapter = ChapterNo;
    r.place = saveBP;
    r.date = SaveRecord::DateNow();
    r.tag = tag;
    Copy copy;
    // Argument order sets the direction: the first object is the source, the second the target.
    // Here the engine is read and the record filled.
    SaveRecord::VisitState(copy, std::as_const(*this), r);
    SaveBytes(SaveKey(slot), r.Write());
}

// Returns the restored save tag, or -1 when nothing was restored. Each refusal comes before the
// first change to the engine, so a failed load leaves its state as it was.
int AdvGame::LoadSnapshot(int slot) {
    if (!SlotInRange(slot)) {
        ADV_LOG(Warn) << "load: slot " << slot << " is not a save slot";
        return -1;
    }
    const std::string text = services->GetPrefString(SaveKey(slot), "");
    SaveRecord::ReadResult read = SaveRecord::ReadText(text);
    if (read.status != SaveRecord::Status::Ok) {
        // An empty slot is an ordinary case and gets no warning.
        if (read.status != SaveRecord::Status::Empty)
            ADV_LOG(Warn) << "load: the record in slot " << slot << " is unusable (" << read.why
                          << "); the chapter starts from its beginning";
        return -1;
    }
    const SaveRecord& r = read.record;
    if (r.title != TitleNo || r.chapter != ChapterNo) {
        ADV_LOG(Warn) << "load: slot " << slot << " holds chapter " << r.title << "-" << r.chapter
                      << ", not the running " << TitleNo << "-" << ChapterNo << "; nothing restored";
        return -1;
    }
    // The record names its place by save tag, not by address, so the position is looked up in the
    // running script.
    const uint32_t address = GetAddressBySaveTag(r.tag);
    if (!script.IsCodeAddress(address)) {
        ADV_LOG(Warn) << "load: the script holds no save tag " << r.tag << "; the chapter starts from its beginning";
        return -1;
    }
    // From here on the engine is changed. Keeping the text lets StoreLastSavePoint work right
    // after a load, before the next save tag is reached.
    TmpSaveDataString = text;
    saveBP = r.place;
    scriptExecPtr = static_cast<int32_t>(address);
    Copy copy;
    // With the record first, the copy runs from record to engine and overwrites all flags and
    // stage fields. It must precede the stage calls below, which read those fields.
    SaveRecord::VisitState(copy, r, *this);

    // The stage follows the restored state in the record's order. The name
    // plate, the message-window state and the touch rectangle are recorded
    // only: the next speaker line sets the plate again.
    StageApi& s = Stage();
    // In most of these fields 0 means nothing was recorded, so the call is skipped.
    if (saveDRB != 0) s.Backgrounds().DrawBG(saveDRB, 0);
    for (int k = 0; k < 3; ++k)
        if (saveDRC[k] != 0) s.Characters().DrawCH(saveDRC[k], k, 0);
    for (int k = 0; k < 3; ++k)
        if (saveEXP[k] != 0) s.Characters().SetEXP(k, saveEXP[k]);
    if (saveBGM != 0) services->PlayBGM(saveBGM);
    if (saveSE != 0) services->PlaySE(saveSE);
    // Passed on without a test, so a 0 reaches the stage too.
    s.Message().SetKaoWindow(saveKAOWIN);
    s.Message().SetMessageWindowVisible(false, false);
    for (int k = 0; k < 3; ++k)
        if (saveANIM[k] != 0) s.Characters().Anim(0, saveANIM[k], k);
    s.selectCentering = saveSelectAlignment != 0;
    if (saveCommandBG != 0) s.Backgrounds().DrawBG(saveCommandBG, 0);
    // A move needs both a character in position k and a recorded move. The scale is kept in
    // hundredths, so 150 becomes 1.5.
    for (int k = 0; k < 3; ++k)
        if (saveDRC[k] != 0 && saveCHA[k] != 0)
            s.Camera().SetAction(k, saveCHA[k], static_cast<float>(saveCHX[k]), static_cast<float>(saveCHY[k]),
                        static_cast<float>(saveCHZ[k]) / 100.0f);
    // The record holds only whether a gauge is shown; its numbers come from the user flags
    // restored above.
    if (saveTPSGauge != 0) s.Gauges().ShowTPSGauge(uflag[281], uflag[282], uflag[283], uflag[284]);
    if (saveTurnGauge != 0) s.Gauges().ShowTurnGauge(uflag[285], uflag[286]);
    return r.tag;
}

void AdvGame::GetSnapshotInfo(int n, int& title, int& chapter, std::string& place, std::string& date) {
    // The outputs get their "no data" values first, so an empty, damaged or out-of-range slot
    // returns with them filled in.
    title = 0;
    chapter = 0;
    place = "no data";
    date.clear();
    if (!SlotInRange(n)) return;
    SaveRecord::ReadResult read = SaveRecord::ReadText(Common::PlayerPrefsWrapper::GetString(SaveKey(n), ""));
    switch (read.status) {
    case SaveRecord::Status::Ok:
        title = read.record.title;
        chapter = read.record.chapter;
        place = read.record.place;
        date = read.record.date;
        break;
    // Only the place text changes here; title and chapter stay 0.
    case SaveRecord::Status::DifferentVersion: place = "different version data"; break;
    case SaveRecord::Status::Damaged:
        ADV_LOG(Warn) << "save slot " << n << " is unusable (" << read.why << "); shown as empty";
        break;
    case SaveRecord::Status::Empty: break;
    }
}

// Stores the record of the last save point, not the present moment, so its state, tag and date are
// those of that point. False means the slot was not touched.
bool AdvGame::StoreLastSavePoint(int slot) {
    if (!SlotInRange(slot)) {
        ADV_LOG(Warn) << "save: slot " << slot << " is not a save slot; nothing written";
        return false;
    }
    if (TmpSaveDataString.empty()) {
        ADV_LOG(Info) << "save: this chapter has passed no save point yet; slot " << slot << " is left as it was";
        return false;
    }
    Common::PlayerPrefsWrapper::SetString(SaveKey(slot), TmpSaveDataString);
    Common::PlayerPrefsWrapper::Save();
    return true;
}

} // namespace Adv
