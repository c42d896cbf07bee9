// AdvGame: first-frame initialisation, the per-frame step, the waiting
// phases, the system keys and the windows opened from them.
#include "adv/engine/AdvGame.h"

#include "adv/engine/AdvGameLoader.h"
#include "adv/engine/Utility.h"
#include "adv/engine/ops/OpHandlers.h"
#include "adv/engine/save/SaveRecord.h"
#include "adv/engine/script/OpCode.h"
#include "adv/engine/services/EngineServices.h"
#include "adv/engine/tables/ScenarioTables.h"
#include "adv/engine/tables/TitleConfList.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace Adv {
namespace {

// Indexed by title number. Entry 0 is padding, so titles 1 to 5 index directly. Initialize loops
// over those five, so the loop bound and this table must change together.
constexpr int kMaxChapterNoByTitle[] = {0, 7, 7, 7, 7, 7};

} // namespace

void AdvGame::Create(platform::SceneObject* parent, EndCallback end, int title, int chapter, OnLoadDelegate load) {
    platform::SceneObject* loader = platform::SceneObject::Create("Loader");
    loader->AddComponent<AdvGameLoader>()->Begin(parent, std::move(end), title, chapter, std::move(load));
}

AdvGame* AdvGame::Create(platform::SceneObject* parent, EndCallback end, int title, int chapter) {
    AdvGame* game = platform::SceneObject::Create("AdvGame", parent)->AddComponent<AdvGame>();
    game->SetChapter(title, chapter);
    game->SetEndCallback(std::move(end));
    return game;
}

// A stage wired through SetGraphics leaves graphicsFromScene false, so the check below drops just
// a stage that was found by searching the scene.
StageApi* AdvGame::Graphics() {
    if (graphics && graphicsFromScene && !graphicsOwner.Get()) {
        graphics = nullptr; // the stage was destroyed
        graphicsFromScene = false;
    }
    // At most one search per frame: Update clears graphicsSearched, so further calls in a frame
    // without a stage return null at once.
    if (!graphics && !graphicsSearched) {
        graphicsSearched = true;
        if (StageApi* found = platform::SceneManager::Instance().FindObjectOfType<StageApi>()) {
            graphics = found;
            // The weak pointer needs the Component side of the same object; the plain StageApi
            // pointer cannot tell that the object was destroyed.
            graphicsOwner = dynamic_cast<platform::Component*>(found);
            graphicsFromScene = true;
        }
    }
    return graphics;
}

void AdvGame::Update() {
    graphicsSearched = false;
    // Refreshes the cached pointer first, because Stage() merely dereferences it and does not
    // notice a destroyed stage.
    Graphics();
    if (!initialized) {
        // Title 0 means that no chapter has been handed over yet; the engine idles until
        // SetChapter is called.
        if (TitleNo == 0) return;
        Initialize();
        // Set even when Initialize gave up early, so a failed start is not repeated every frame.
        initialized = true;
    }
    Exec();
}

void AdvGame::Initialize() {
    // Carried flags win over a slot: with slot 3 and ToNextChapter both set, resume is false and
    // the handed-over chapter starts fresh.
    const int slot = services->CurrentDataNo();
    const bool carryFlags = services->ToNextChapter();
    bool resume = slot != 0 && !carryFlags;
    // The hand-over is used up by this start whatever becomes of it: left
    // set after a failed start, it would make the next Continue or chart
    // start ignore its slot or copy these flags into a fresh chapter.
    services->SetToNextChapter(false);
    // The last save point belongs to the running chapter: a manual save
    // before its first save tag must not store another chapter's record.
    TmpSaveDataString.clear();
    if (resume) {
        // Just the header is used at this point. Its title and chapter decide which script is
        // loaded, so they must replace the handed-over ones before the paths are built;
        // LoadSnapshot restores the rest later.
        SaveRecord::ReadResult head = SaveRecord::ReadText(services->GetPrefString(SaveKey(slot), ""));
        if (head.status == SaveRecord::Status::Ok) {
            TitleNo = head.record.title;
            ChapterNo = head.record.chapter;
            ADV_LOG(Debug) << "TitleNo=" << TitleNo << " ChapterNo=" << ChapterNo << "(load) " << head.record.place
                           << " " << head.record.date;
        } else {
            // An empty slot is an ordinary case and passes without a warning. Either way the start
            // goes on with the title and chapter that were handed over.
            if (head.status != SaveRecord::Status::Empty)
                ADV_LOG(Warn) << "save slot " << slot << " is unusable (" << head.why << ")";
            resume = false;
        }
    }
    if (!resume) ADV_LOG(Debug) << "TitleNo=" << TitleNo << " ChapterNo=" << ChapterNo << "(init)";

    const std::string scriptPath = Utility::GetScriptFileName(TitleNo, ChapterNo);
    const std::string mojiPath = Utility::GetMojiTableFileName();
    auto scriptBytes = Utility::ReadAllBytes(scriptPath);
    auto mojiBytes = Utility::ReadAllBytes(mojiPath);
    if (!scriptBytes || !mojiBytes) {
        ResetForChapter();
        Fault("cannot read " + (!scriptBytes ? scriptPath : mojiPath));
        return;
    }
    if (!StartChapter(std::move(*scriptBytes), *mojiBytes)) return;

    ScenarioTables::LoadForChapter(TitleNo);
    const TitleConf& conf = TitleConfList::Instance()->At(TitleNo);
    StageApi& stage = Stage();
    stage.chImageOffsetX1 = static_cast<float>(conf.Ch1X);
    stage.chImageOffsetX2 = static_cast<float>(conf.Ch2X);
    stage.chImageOffsetX3 = static_cast<float>(conf.Ch3X);
    services->SetSoundFile(TitleNo);

    if (resume) {
        // Must follow StartChapter, since the record's save tag is looked up in the loaded script.
        // On -1 nothing was restored and the chapter runs from its beginning. Otherwise the state
        // is written to slot 1, whichever slot it came from, which also renews the last save point
        // cleared above.
        const int tag = LoadSnapshot(slot);
        if (tag >= 0) MakeSnapshot(tag, 1);
    }
    // Cannot overwrite restored flags, because resume is false whenever carryFlags is true.
    if (carryFlags) {
        const std::array<int, 128> carried = services->GlobalFlag();
        std::copy(carried.begin(), carried.end(), sflag.begin());
    }
    // Bit t-1 stands for title t. With title001 at 7, title003 at 8 and the others at 0, bits 0
    // and 2 are set and the result is 5.
    int cleared = 0;
    for (int t = 1; t <= 5; ++t) {
        char key[16];
        std::snprintf(key, sizeof key, "title%03d", t);
        if (services->GetPrefInt(key, 0) >= kMaxChapterNoByTitle[t]) cleared |= 1 << (t - 1);
    }
    // Stored after the snapshot is loaded, so the current preferences replace whatever value the
    // record held.
    uflag[OpCode::F_ADD_OSK_CLEAR_FLAG] = cleared;
}

// Skip play counts as auto play too, so code that treats them differently has to test skipPlay as
// well.
bool AdvGame::autoPlay() const { return Stage().Keys().IsAutoPlayKey() || Stage().Keys().IsSkipPlayKey(); }
bool AdvGame::skipPlay() const { return Stage().Keys().IsSkipPlayKey(); }

int AdvGame::TextSpeed() const {
    // Maps a setting of 0 to 10 onto 0 to 255 in integer arithmetic: the default 5 gives 127, 10
    // gives 255. The clamp keeps stray stored values inside that range.
    auto pref = [this](const char* key) { return std::clamp(services->GetPrefInt(key, 5), 0, 10) * 255 / 10; };
    if (!autoPlay()) return pref("text_speed");
    if (skipPlay()) return TEXT_SPPED_MAX;
    return pref("auto_text_speed");
}

// Skip play beats the speed in scrollSpeed, and 0 there selects the default of 40.
int AdvGame::ScrollSpeed() const { return skipPlay() ? 3 : (scrollSpeed != 0 ? scrollSpeed : 40); }
int AdvGame::TransitionSpeed() const { return skipPlay() ? 3 : 40; }
float AdvGame::TimeScale() const { return skipPlay() ? 13.333333f : 1.0f; }

void AdvGame::Exec() {
    StageApi& s = Stage();
    bool skipService = false;
    // A forward press takes precedence: the system keys are not looked at in that frame. toGo is
    // cleared at the end of Exec, so one press serves one frame.
    if (s.Keys().IsMessageForward())
        toGo = true;
    else
        LookAtSystemKeys(skipService);
    if (!skipService) ServicePhase();
    // Compared before StageSteps, so a phase changed by a stage callback is logged in the next
    // frame.
    if (gamePhase != oldPhase) {
        ADV_LOG(Debug) << "## phase: " << PhaseName(oldPhase) << " ⇒ " << PhaseName(gamePhase);
        oldPhase = gamePhase;
    }
    StageSteps();
    toGo = false;
}

void AdvGame::LookAtSystemKeys(bool& skipService) {
    StageApi& s = Stage();
    const bool pageWaitKeys =
        gamePhase == PHASE_PFWAIT && (systemMode == MODE_NORMAL || systemMode == MODE_TABAKO) && !autoPlay();
    const bool selecting = gamePhase == PHASE_SELECT || gamePhase == PHASE_SELECT3 || gamePhase == PHASE_FREESEL ||
                           gamePhase == PHASE_MAPSEL || gamePhase == PHASE_SEARCH;
    const bool pageMode = systemMode >= MODE_ITEM && systemMode <= MODE_MEMO;
    // While a page waits, the keys work directly; during a choice or on a notebook page the
    // selection must permit them. The chain below performs at most one action per frame.
    if (!pageWaitKeys && !((selecting || pageMode) && s.Selection().IsCtrlEnabled())) return;

    if (gamePhase == PHASE_NO_UI) {
        skipService = true;
    } else if (gamePhase == PHASE_PFWAIT && systemMode == MODE_NORMAL && !autoPlay() && s.Keys().IsNoUIKey() &&
               !s.Message().IsMessageBusy()) {
        StartNoUI();
    } else if (s.Keys().IsSysMenuKey()) {
        SysMenu();
    } else if (s.Keys().IsTextLogKey(!pageWaitKeys)) {
        StartTextLog();
    } else if (systemMode == MODE_NORMAL && s.Keys().IsTabakoKey()) {
        EnterTabakoByKey();
    }
}

void AdvGame::ServicePhase() {
    StageApi& s = Stage();
    switch (gamePhase) {
    case PHASE_SCRIPT: ScriptExec(); break;
    case PHASE_PFWAIT:
        if (autoPlay()) {
            // Skip play cancels text still being written, but the page closes in a later frame at
            // the earliest, once the message is no longer busy.
            if (s.Message().IsMessageBusy()) {
                if (skipPlay()) s.Message().MessageCancel();
                break;
            }
            // Counts just the frames in which the message is idle: a count of 3 closes the page on
            // the third, a count of 0 on the first.
            if (autoPlayWaitCount > 0) --autoPlayWaitCount;
            if (autoPlayWaitCount <= 0) ClosePage(true, true);
        } else {
            if (!s.Message().IsPromptVisible()) s.Message().StartPrompt();
            // The first press completes the text, and a further one closes the page.
            if (toGo) {
                if (s.Message().IsMessageBusy())
                    s.Message().MessageCancel();
                else
                    ClosePage(true, true);
            }
        }
        break;
    case PHASE_GWAIT:
        if (!OpHandlers::StageBusy(*this)) gamePhase = PHASE_SCRIPT;
        break;
    case PHASE_WAIT: WaitExec(); break;
    case PHASE_ENDROLL:
        // Without an end roll object the script resumes at once.
        if (staffRoll && !staffRoll->Exec()) break;
        if (staffRoll) staffRoll->Finish();
        staffRoll.reset();
        gamePhase = PHASE_SCRIPT;
        break;
    default: break;
    }
}

void AdvGame::WaitExec() {
    StageApi& s = Stage();
    const bool forward = autoPlay() || s.Keys().IsMessageForward();
    // Cuts a long wait to its last frame: 90 becomes 1, and types 0, 1 and 2 then finish in this
    // same call.
    if (skipPlay() && waitTime >= 2) waitTime = 1;
    // Tests for exactly 1 so that the prompt is started once, although the counter of type 2 runs
    // on below zero.
    if (waitType == 2 && !forward && waitTime == 1) s.Message().StartPrompt();
    bool done = false;
    switch (waitType) {
    case 1:
        --waitTime;
        done = forward || waitTime < 1;
        break;
    case 2:
        --waitTime;
        // A press counts only once the time is up: with waitTime 3, presses in the first two
        // frames are ignored and the third is the earliest end.
        done = forward && waitTime < 1;
        break;
    case 3:
        // Type 3 waits for the text, then turns into type 2 with no time left, so it still needs a
        // forward in a later frame.
        if (forward && s.Message().IsMessageBusy()) s.Message().MessageCancel();
        if (s.Message().IsMessageBusy()) break;
        waitTime = 0;
        waitType = 2;
        break;
    default:
        // Type 0, and unknown types, which would otherwise never end.
        --waitTime;
        done = waitTime < 1;
        break;
    }
    if (done) {
        gamePhase = PHASE_SCRIPT;
        s.Message().EndPrompt();
    }
}

void AdvGame::StageSteps() {
    StageApi& s = Stage();
    s.Camera().BGExec();
    for (int p = 0; p < 3; ++p) s.Characters().AnimExec(p);
    bool logRan = false;
    // An open menu or text log holds back message, selection, memo and fade, while camera and
    // characters keep moving.
    if (gamePhase == PHASE_SYSMENU) {
        s.Modes().MenuExec();
    } else if (gamePhase == PHASE_TEXTLOG) {
        s.Modes().TextLogExec();
        logRan = true;
    } else {
        s.Message().MessageExec();
        s.Selection().SelectExec();
        s.Modes().MemoExec();
        s.Fade().FadeExec();
        // One of the steps above may have opened the menu; this gives it its first step in the
        // same frame.
        if (gamePhase == PHASE_SYSMENU) s.Modes().MenuExec();
    }
    // Serves a log opened during this frame; logRan prevents a second step for one that was
    // already open.
    if (gamePhase == PHASE_TEXTLOG && !logRan) s.Modes().TextLogExec();
    if (gamePhase == PHASE_NO_UI) s.Modes().NoUIExec();
}

void AdvGame::ClosePage(bool clearMessage, bool resumeScript) {
    StageApi& s = Stage();
    // The lines must reach the log before MessageClear, or the page would be missing from it.
    textLog.ClosePage(s.Message().GetMessageLines());
    if (clearMessage) s.Message().MessageClear();
    textLog.ClearTextLog();
    if (resumeScript) gamePhase = PHASE_SCRIPT;
    s.Message().EndPrompt();
}

void AdvGame::EnterTabakoByKey() {
    StageApi& s = Stage();
    if (gamePhase == PHASE_PFWAIT && s.Message().IsMessageBusy()) return;
    // Tested before any state changes, so a refused key leaves the page and the script as they
    // were.
    if (!script.IsCodeAddress(scriptTabakoPtr) || callStack.IsFull()) {
        ADV_LOG(Debug) << "smoke key ignored: no smoke routine in this script or no room on the call stack";
        return;
    }
    // Logs the page but keeps its text and phase, so preTabakoPhase records PHASE_PFWAIT, which
    // ToRecoverWindowAfterTabako checks.
    if (gamePhase == PHASE_PFWAIT) ClosePage(false, false);
    preTabakoPhase = gamePhase;
    callStack.Push(scriptExecPtr);
    scriptExecPtr = static_cast<int32_t>(scriptTabakoPtr);
    // The stack depth before the push: with two entries already there, the size becomes 3 and
    // depthTabako 2.
    depthTabako = callStack.GetSize() - 1;
    systemMode = MODE_TABAKO;
    gamePhase = PHASE_SCRIPT;
    inTabako = true;
    uflag[OpCode::F_ADD_MEMO_SELECT_FLAG] = 0;
}

void AdvGame::SysMenu() {
    menuSavedPhase = gamePhase;
    gamePhase = PHASE_SYSMENU;
    const int mode = Utility::IsPasswordMode(TitleNo) ? 1 : 0;
    Stage().Modes().StartSysMenu(Guarded([](AdvGame& g, int v) { g.OnSysMenuResult(v); }), mode);
}

void AdvGame::OnSysMenuResult(int v) {
    // Zero or more returns to the saved phase. Negative results leave the game: -100 and below are
    // reported with the sign removed, so -150 gives 150, while -1 to -99 give 0.
    if (v >= 0) {
        if (saveBGM != 0) services->PlayBGM(saveBGM);
        gamePhase = menuSavedPhase;
        return;
    }
    if (!endCallback) return;
    endCallback(v <= -100 ? -v : 0);
}

void AdvGame::StartTextLog() {
    // A second call would save PHASE_TEXTLOG as the phase to return to, and closing the log would
    // then lead back into it.
    if (gamePhase == PHASE_TEXTLOG) return;
    logSavedPhase = gamePhase;
    gamePhase = PHASE_TEXTLOG;
    Stage().Modes().StartTextLog(Guarded([](AdvGame& g) { g.gamePhase = g.logSavedPhase; }));
}

void AdvGame::StartNoUI() {
    noUISavedPhase = gamePhase;
    gamePhase = PHASE_NO_UI;
    StageApi& s = Stage();
    s.noUIEndCallback = Guarded([](AdvGame& g) { g.gamePhase = g.noUISavedPhase; });
    s.firstNoUI = true;
    s.Modes().SetNoUIOn();
}

void AdvGame::AbortSubSystem() {
    StageApi& s = Stage();
    // A waiting page is completed and logged before the jump; in other phases gamePhase is left
    // unchanged here.
    if (gamePhase == PHASE_PFWAIT) {
        if (s.Message().IsMessageBusy()) s.Message().MessageCancel();
        ClosePage(true, true);
    }
    systemMode = MODE_NORMAL;
    JumpTo(scriptAbortPtr, "notebook abort");
}

} // namespace Adv
