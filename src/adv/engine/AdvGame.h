#pragma once
// The scenario engine of one chapter: loads the chapter script and the
// character table, runs the script frame by frame against its flags, stacks
// and phases, drives the stage through StageApi, keeps the text log and
// reports how the chapter ended.
#include "adv/engine/script/IntStack.h"
#include "adv/engine/script/ScriptImage.h"
#include "adv/engine/stage_api/NullStage.h"
#include "adv/engine/text/ScriptText.h"
#include "adv/engine/text/TextLog.h"
#include "platform/scene/Component.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Adv {

class StageApi;
class EngineServices;
struct OpHandlers;

// A scene component; the adventure scene's controller creates it with Create.
class AdvGame : public platform::Component {
public:
    enum GamePhase : int {
        PHASE_SCRIPT = 0,
        PHASE_SYSMENU = 1,
        PHASE_PFWAIT = 2,
        PHASE_TEXTLOG = 3,
        PHASE_GWAIT = 4,
        PHASE_WAIT = 5,
        PHASE_SELECT = 6,
        PHASE_SELECT3 = 7,
        PHASE_END = 9,
        PHASE_DEBUG = 10,
        PHASE_FREESEL = 11,
        PHASE_SAVEMENU = 12,
        PHASE_ENDROLL = 14,
        PHASE_MAPSEL = 17,
        PHASE_SEARCH = 21,
        PHASE_TIME = 31,
        PHASE_NO_UI = 32,
    };
    enum SystemMode : int {
        MODE_NORMAL = 0,
        MODE_TABAKO = 1,
        MODE_ITEM = 2,
        MODE_PERSON = 3,
        MODE_RESEARCH = 4,
        MODE_MEMO = 5,
    };

    static constexpr int UFLAG_SIZE = 512;
    static constexpr int SFLAG_SIZE = 128;
    static constexpr int CALL_STACK_SIZE = 32;
    static constexpr int OP_STACK_SIZE = 32;
    static constexpr int PHASE_STACK_SIZE = 10;
    static constexpr int TEXTLOG_SIZE = TextLog::TEXTLOG_SIZE;
    static constexpr int MSG_LINES = TextLog::MSG_LINES;
    static constexpr int TABASYSTEM_SAVE_TAG = 30000;
    static constexpr int TEXT_SPPED_MAX = 255;
    static constexpr int SnapShotVersion = 1;
    // Instructions one frame may run before the run is cut; a script that
    // never waits would otherwise hold the frame for ever.
    static constexpr int DEFAULT_INSTRUCTION_BUDGET = 1000000;

    using EndCallback = std::function<void(int)>;
    using OnLoadDelegate = std::function<void(AdvGame*)>;

    AdvGame();
    ~AdvGame() override;
    AdvGame(const AdvGame&) = delete;
    AdvGame& operator=(const AdvGame&) = delete;

    static const char* PhaseName(int phase);

    // Makes the engine on a new object "AdvGame" under parent, one frame
    // later, from a loader object; then calls load, then hands over the
    // chapter and the end callback. The stage is found in the scene.
    static void Create(platform::SceneObject* parent, EndCallback end, int title, int chapter,
                       OnLoadDelegate load);
    // The synchronous form: the engine exists and has its chapter on return.
    static AdvGame* Create(platform::SceneObject* parent, EndCallback end, int title, int chapter);
    const char* TypeName() const override { return "AdvGame"; }

    // Wiring. Without SetGraphics the engine searches the scene for the one
    // stage on first use (a component implementing StageApi) and drops it
    // once that component is destroyed. Services default to the game's.
    void SetGraphics(StageApi* stage) {
        graphics = stage;
        graphicsOwner.Reset();
        graphicsFromScene = false;
    }
    StageApi* Graphics();
    // The stage to call: the wired one, or one that does nothing.
    StageApi& Stage() const { return graphics ? *graphics : nullStage; }
    void SetServices(EngineServices* s);
    EngineServices& Services() { return *services; }
    void SetEndCallback(EndCallback cb) { endCallback = std::move(cb); }
    void SetChapter(int title, int chapter) {
        TitleNo = title;
        ChapterNo = chapter;
    }
    void SetInstructionBudget(int n) { instructionBudget = n < 1 ? 1 : n; }

    // The per-frame step: the first-frame initialisation once the chapter is
    // handed over, then Exec.
    void Update() override;
    // Loads the chapter's files from the streaming-assets folder and resets
    // the engine; a missing or unusable script or character table ends the
    // chapter with end code 0.
    void Initialize();
    // Starts a chapter from bytes already in memory (the first-frame
    // initialisation without file reads); false when the script is unusable.
    bool StartChapter(std::vector<uint8_t> script, const std::vector<uint8_t>& mojiTableBytes);
    void Exec();
    void ScriptExec();
    // One frame of a timed wait (PHASE_WAIT).
    void WaitExec();

    // Operand readers at the script pointer.
    int GetByteParam() { return script.ReadByte(scriptExecPtr); }
    int GetShortParam() { return script.ReadShort(scriptExecPtr); }
    int GetIntParam() { return script.ReadInt(scriptExecPtr); }
    std::vector<uint8_t> GetStringParam() { return script.ReadString(scriptExecPtr); }
    int GetIntParam2(int address) const { return script.ReadIntAt(address); }
    static std::vector<uint8_t> GetBlankStringParamDummy() { return {0}; }
    uint32_t GetAddressBySaveTag(int tag) const { return script.GetAddressBySaveTag(tag); }
    const ScriptImage& Script() const { return script; }

    // Script text for display.
    std::string ParseString(const std::vector<uint8_t>& bytes, bool useColor) const;

    // Flags.
    int GetUFlag(int n) const;
    int GetSFlag(int n) const;
    // Plain stores without hooks; numbers outside the bank are ignored.
    void SetUFlag(int n, int value);
    const std::array<int32_t, UFLAG_SIZE>& UFlag() const { return uflag; }
    const std::array<int32_t, SFLAG_SIZE>& SFlag() const { return sflag; }
    const std::u16string& MojiTable() const { return mojiTable; }
    int MapNo() const { return mapNo; }
    int TouchX() const { return saveTouchX; }
    int TouchY() const { return saveTouchY; }
    int TouchW() const { return saveTouchW; }
    int TouchH() const { return saveTouchH; }
    int BG() const { return saveDRB; }
    int TabakoType() const { return uflag[100]; }
    bool ToRecoverWindowAfterTabako() const { return inTabako && preTabakoPhase == PHASE_PFWAIT; }
    bool InMemoMode() const { return systemMode == MODE_MEMO; }
    bool InPersonMode() const { return systemMode == MODE_PERSON; }
    bool InResearchMode() const { return systemMode == MODE_RESEARCH; }
    bool InItemMode() const { return systemMode == MODE_ITEM; }

    // Speeds derived from auto and skip play; each asks the stage again.
    bool autoPlay() const;
    bool skipPlay() const;
    int TextSpeed() const;
    int ScrollSpeed() const;
    int TransitionSpeed() const;
    float TimeScale() const;

    // Entries the stage and the screens use.
    void SysMenu();
    void StartTextLog();
    void StartNoUI();
    void AbortSubSystem();

    // Save records (save/AdvGameSnapshot.cpp). The last save point: the
    // Base64 text of the record written at the running chapter's latest save
    // tag, or restored from a slot; "" until then. A new chapter starts
    // without one.
    static std::string TmpSaveDataString;
    // Writes the current state as a record into the slot (and as the last
    // save point); slots outside 1 to 99 are refused (logged).
    void MakeSnapshot(int tag, int slot);
    // Restores the slot's record into the engine and the stage; the save tag,
    // or -1 when the slot is empty, of another version, damaged, of another
    // chapter, or names a save tag the script does not hold (nothing is
    // restored then).
    int LoadSnapshot(int slot);
    // The header of the record in slot n: an empty or damaged slot gives 0,
    // 0, "no data", ""; another version 0, 0, "different version data", "".
    // Reads the preference store only.
    static void GetSnapshotInfo(int n, int& title, int& chapter, std::string& place, std::string& date);
    // The save screen's save action: the last save point into the slot.
    // False (logged) when there is none yet or the slot is out of range, and
    // nothing is written.
    static bool StoreLastSavePoint(int slot);
    static std::string SaveKey(int slot);

    // Text log, read by the text log window.
    const std::vector<uint8_t>* GetLogBuf(int i, int j) const { return textLog.GetLogBuf(i, j); }
    std::optional<std::string> GetLogNPBuf(int i) const { return textLog.GetLogNPBuf(i); }
    int LogPtr() const { return textLog.LogPtr(); }
    void ClearTextLog() { textLog.ClearTextLog(); }

    // Used by the instruction handlers.
    void SetPhase(int phase) { gamePhase = phase; }
    // Jumps to a code address; an address outside the code area ends the
    // chapter instead (logged), and false is returned.
    bool JumpTo(int64_t address, const char* what);
    // A fault of the script itself: logged, the chapter ends with end code 0.
    void Fault(const std::string& reason);
    // Marks the current section read, enters PHASE_END and reports the code.
    void EndChapter(int code);
    void ClosePage(bool clearMessage, bool resumeScript);
    bool Faulted() const { return faulted; }

    // --- State. Names follow the engine's documents; the stage, the screens
    // and tests read them directly. ---
    StageApi* graphics = nullptr;
    bool initialized = false;
    int TitleNo = 0;
    int ChapterNo = 1;
    const std::vector<uint8_t>& scriptData() const { return script.Data(); }
    int32_t scriptExecPtr = ScriptImage::CODE_START;
    int waitTime = 0;
    int waitType = 0;
    int32_t scriptSize = 0;
    uint32_t scriptTabakoPtr = 0;
    int32_t numSaveTags = 0;
    std::u16string mojiTable;
    int32_t scriptAbortPtr = 0;
    int curSelectKind = 0;
    int curSelectNest = 0;
    int mapNo = 0;
    int systemMode = MODE_NORMAL;
    int gamePhase = PHASE_SCRIPT;
    int oldPhase = PHASE_SCRIPT;
    int preTabakoPhase = PHASE_SCRIPT;
    bool inTabako = false;
    int depthTabako = 0;
    std::array<int32_t, UFLAG_SIZE> uflag{};
    std::array<int32_t, SFLAG_SIZE> sflag{};

    // Stage-state mirror, carried by save records.
    int saveDRB = 0;
    std::array<int, 3> saveDRC{}, saveEXP{}, saveANIM{}, saveCHA{}, saveCHX{}, saveCHY{}, saveCHZ{};
    int saveBGM = 0;
    int saveSE = 0;
    int saveMSGWIN = 0;
    std::string saveNP;
    std::string saveBP;
    int saveTouchX = 0, saveTouchY = 0, saveTouchW = 1920, saveTouchH = 1080;
    int saveKAOWIN = 0;
    int saveSelectAlignment = 0;
    int saveCommandBG = 0;
    int saveTPSGauge = 0;
    int saveTurnGauge = 0;
    void ResetMirror();

    IntStack callStack{CALL_STACK_SIZE};
    IntStack opStack{OP_STACK_SIZE};
    TextLog textLog;
    // The end roll while PHASE_ENDROLL runs it.
    std::unique_ptr<EndRoll> staffRoll;
    bool toGo = false;
    int autoPlayWaitCount = 0;
    bool toBreak = false;
    EndCallback endCallback;
    int scrollSpeed = 0;

private:
    friend struct OpHandlers;

    void ResetForChapter();
    void SaveBytes(const std::string& key, const std::vector<uint8_t>& bytes);
    void LookAtSystemKeys(bool& skipPhaseService);
    void ServicePhase();
    void StageSteps();
    void EnterTabakoByKey();
    void OnSysMenuResult(int v);
    // Wraps a callback handed to the stage so that it does nothing once the
    // engine is gone.
    template <class F>
    auto Guarded(F f) {
        std::weak_ptr<AdvGame*> weak = lifeToken;
        return [weak, f](auto... args) {
            if (auto self = weak.lock()) f(**self, args...);
        };
    }

    ScriptImage script;
    mutable NullStage nullStage;
    EngineServices* services = nullptr;
    std::unique_ptr<EngineServices> ownServices;
    platform::WeakPtr<platform::Component> graphicsOwner;
    bool graphicsSearched = false;
    bool graphicsFromScene = false;
    int instructionBudget = DEFAULT_INSTRUCTION_BUDGET;
    bool faulted = false;
    int menuSavedPhase = PHASE_SCRIPT;
    int logSavedPhase = PHASE_SCRIPT;
    int noUISavedPhase = PHASE_SCRIPT;
    std::shared_ptr<AdvGame*> lifeToken = std::make_shared<AdvGame*>(this);
};

} // namespace Adv
