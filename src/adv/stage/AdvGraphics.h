#pragma once
// The stage renderer of the adventure scene: one component in the engine's
// screen template "Prefabs/Adv/AdvGame". It owns the stage's pictures,
// cameras, message window objects, system buttons and the screens it makes,
// and is driven by the scenario engine: the engine calls its operations from
// instructions, its per-frame steps from its own update (the stage's own
// Update does nothing), and polls its key and busy predicates.
//
// The work is split by area. This class keeps the set-up, the layers, the
// system keys and buttons (StageKeys), the stage modes (StageModes: item
// mode, menu, text log, hide-interface mode, parking of screens, the end
// roll) and the scene blur. The other operations the engine calls belong to
// parts this class makes in AdvGraphicsWiring.cpp and hands out through
// StageApi: the message window (MessageWindow), the backgrounds (BgLayer),
// the characters (CharaSlots), the fade layer (FadeLayer), the camera
// effects (CameraEffects), the gauges (StageGaugeSet), the selection hosting
// (SelectHost) and the cut-ins (StageCutIn). Until a part is made it hands
// out an inert one (logged once per part).
#include "adv/engine/stage_api/NullStage.h"
#include "adv/engine/stage_api/StageApi.h"
#include "adv/stage/StageLayers.h"
#include "platform/scene/Component.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class BlurEffect;
class Camera;
class Canvas;
class CanvasGroup;
class Image;
class RenderTexture;
class Sprite;
class Text;
} // namespace platform

namespace Adv {

class AdvGame;
class AdvGraphicsTextLog;
class MemoCtrl;
class MemoTopCtrl;
class MenuCtrl;
class MessageWindow;
class MsgCtrl;
class SelectCtrl;
class SelectHost;
class StageCutIn;
class StageGaugeSet;
class StagePictures;

class AdvGraphics : public platform::Component, public StageApi, public StageKeys, public StageModes {
public:
    enum FlashStatus : int { FLASH_STATUS_IDLE = 0, FLASH_STATUS_IN = 1, FLASH_STATUS_OUT = 2 };

    static constexpr int _SHAKE_SPEED = 2;
    static constexpr int SELECT_LEVELS = 5;
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/AdvGame";

    AdvGraphics();
    ~AdvGraphics() override;
    AdvGraphics(const AdvGraphics&) = delete;
    AdvGraphics& operator=(const AdvGraphics&) = delete;
    const char* TypeName() const override { return "AdvGraphics"; }

    using Action = StageCallbacks::Action;
    using IntAction = StageCallbacks::IntAction;

    // --- The parts (StageApi) ---
    StageKeys& Keys() override { return *this; }
    StageBackgrounds& Backgrounds() override;
    StageCharacters& Characters() override;
    StageFade& Fade() override;
    StageCamera& Camera() override;
    StageGauges& Gauges() override;
    StageMessage& Message() override;
    StageSelection& Selection() override;
    StageModes& Modes() override { return *this; }
    StageCutIns& CutIns() override;

    // The one engine of the scene, found on first use and kept.
    AdvGame* Engine();
    bool IsModeItem() const { return isModeItem; }

    // --- Layers ---
    platform::Camera* GetBGCamera(int layerNo) { return layers.GetCamera(StageLayers::Kind::BG, layerNo); }
    platform::Camera* GetCHCamera(int layerNo) { return layers.GetCamera(StageLayers::Kind::CH, layerNo); }
    platform::Camera* GetBGPostCamera(int layerNo) { return layers.GetCamera(StageLayers::Kind::BGPost, layerNo); }
    platform::Camera* GetCHPostCamera(int layerNo) { return layers.GetCamera(StageLayers::Kind::CHPost, layerNo); }
    platform::Canvas* GetBGCanvas(int layerNo) { return layers.GetCanvas(StageLayers::Kind::BG, layerNo); }
    platform::Canvas* GetCHCanvas(int layerNo) { return layers.GetCanvas(StageLayers::Kind::CH, layerNo); }
    platform::Canvas* GetBGPostCanvas(int layerNo) { return layers.GetCanvas(StageLayers::Kind::BGPost, layerNo); }
    platform::Canvas* GetCHPostCanvas(int layerNo) { return layers.GetCanvas(StageLayers::Kind::CHPost, layerNo); }
    platform::Image* GetBGImage(int layerNo) { return layers.GetImage(StageLayers::Kind::BG, layerNo, 0); }
    platform::Image* GetBGOImage(int layerNo) { return layers.GetImage(StageLayers::Kind::BG, layerNo, 1); }
    platform::Image* GetCHImage(int layerNo) { return layers.GetImage(StageLayers::Kind::CH, layerNo, 0); }
    platform::Image* GetEXPImage(int layerNo) { return layers.GetImage(StageLayers::Kind::CH, layerNo, 1); }
    platform::Image* GetBGPostImage(int layerNo, const std::shared_ptr<platform::RenderTexture>& rt) {
        return layers.GetPostImage(StageLayers::Kind::BGPost, layerNo, rt);
    }
    platform::Image* GetCHPostImage(int layerNo, const std::shared_ptr<platform::RenderTexture>& rt) {
        return layers.GetPostImage(StageLayers::Kind::CHPost, layerNo, rt);
    }
    void RemoveBGPostImage(int layerNo) { layers.RemovePostImage(StageLayers::Kind::BGPost, layerNo); }
    void RemoveCHPostImage(int layerNo) { layers.RemovePostImage(StageLayers::Kind::CHPost, layerNo); }

    using SpritePair = std::pair<std::shared_ptr<platform::Sprite>, std::shared_ptr<platform::Sprite>>;
    // The two-frame animation pictures of a character layer; null outside 0..7.
    SpritePair* GetCHAnimSprites(int layerNo);

    // The fixed pictures, loaded on first use and kept.
    std::shared_ptr<platform::Sprite> GetBlankBGSprite();
    std::shared_ptr<platform::Sprite> GetBlackBGSprite();
    std::shared_ptr<platform::Sprite> GetWhiteBGSprite();
    std::shared_ptr<platform::Sprite> GetBlankCHSprite();
    std::shared_ptr<platform::Sprite> GetBlankCHSubSprite() { return spBlankCHSub; }

    void SetCHOffsetXBase(float offsetX1, float offsetX2, float offsetX3);

    // --- Keys (polled by the engine every frame) ---
    bool IsMessageForward() override;
    bool IsAutoPlayKey() override;
    bool IsSkipPlayKey() override;
    bool IsNoUIKey() override;
    bool IsSysMenuKey() override;
    bool IsTextLogKey(bool disableUp) override;
    bool IsTabakoKey() override;
    void TextSkipOff() { textSkipOn = false; }

    // Handlers of the on-screen buttons and the tap panel.
    void OnSysMenuButtonClick();
    void OnTextLogButtonClick();
    void OnTextAutoButtonClick() { textAutoOn = !textAutoOn; }
    void OnTextSkipButtonClick() { textSkipOn = !textSkipOn; }
    void OnTabakoButtonClick();
    void OnBasePanelClick();
    // The system-menu button's alpha alone (faded in with a selection screen).
    void OnUpdateSystemButtonOnly(float v);

    // --- Per-frame steps of the modes, called by the engine ---
    void MenuExec() override;
    void TextLogExec() override;
    void MemoExec() override;
    void NoUIExec() override;

    // --- Message window (the message part's own operations are
    // MessageWindow's) ---
    // The main window's control and prompt become current again.
    void UseMainMessage();
    // Text and prompts go to this control and prompt (notebook pages set
    // their own); the item picture is the page's entry picture or none.
    void SetCurrentMessage(MsgCtrl* ctrl, platform::Image* promptImage, platform::SceneObject* item);

    // --- Fades ---
    // Black and white outs and their way back, kept without a caller: the
    // engine's fade instruction calls DrawFade and EraseFade itself.
    void SetBO(int type, int time) { Fade().DrawFade(0, type, time, 1, 1, 1, 1); }
    void SetWO(int type, int time) { Fade().DrawFade(1, type, time, 1, 1, 1, 1); }
    void SetBI(int type, int time) { Fade().EraseFade(type, time); }
    void SetWI(int type, int time) { Fade().EraseFade(type, time); }

    // --- End roll ---
    std::unique_ptr<EndRoll> CreateStaffRoll() override;
    // Row i of the credits: an empty label under the interface canvas.
    platform::SceneObject* CreateStaffRollText(int i);

    // --- Stage modes ---
    void StartItem();
    void EndItem();
    void StartMemo(Action action) override;
    void EndMemo(Action action) override;
    void StartSysMenu(IntAction callback, int md) override;
    void StartTextLog(Action action) override;
    void StartNoUI(Action action);
    void SetNoUIOn() override;
    void SetNoUIOff();
    void PushCtrl();
    void PopCtrl();
    void MemoForeground();
    void MakeBlur(int type0, int type1, int no, bool on);
    platform::BlurEffect* GetBlur(int type0, int type1, int no);
    void OnUpdateSceneBlur(float v);
    void StartTabako(Action action, int type);
    void EndTabako(Action action);

    // Installs a part (tests and the wiring); the stage owns it.
    void SetTextLogPart(std::unique_ptr<AdvGraphicsTextLog> part);
    AdvGraphicsTextLog* TextLogPart() const { return textLogPart.get(); }
    // The parts as made (null before the set-up, and the message window
    // when the template has none).
    MessageWindow* Window() const;
    StagePictures* PicturePart() const { return picturePart.get(); }
    SelectHost* SelectionPart() const { return selectionPart.get(); }
    StageGaugeSet* GaugeSet() const { return gaugeSet.get(); }
    StageCutIn* CutIn() const { return cutIn.get(); }

    // The control-hint bar's mode (the bar itself when the screens layer
    // installed its accessor).
    std::string GuideMode() const;
    void SetGuideMode(const std::string& mode);

    // The set-up; runs once before the first frame (public for tests that
    // build a stage by hand).
    void Setup();
    bool IsSetUp() const { return setUp; }

    // --- Scene-template references ---
    platform::WeakPtr<platform::SceneObject> sceneCameraRootParent;
    platform::WeakPtr<platform::SceneObject> sceneCameraRoot;
    platform::WeakPtr<platform::SceneObject> graphicsRoot;
    platform::WeakPtr<platform::Camera> renderCamera;
    platform::WeakPtr<platform::Image> messageWindow, faceWindow, nameWindow;
    platform::WeakPtr<platform::Text> speakerName;
    platform::WeakPtr<platform::Image> prompt;
    platform::WeakPtr<platform::Image> guide;
    platform::WeakPtr<platform::Canvas> uiCanvas;
    platform::WeakPtr<platform::SceneObject> normalModeRoot;
    platform::WeakPtr<MemoCtrl> memoCtrl;
    platform::WeakPtr<MenuCtrl> menuCtrl;
    platform::WeakPtr<platform::Image> textAutoOnImage, textAutoOffImage, textSkipOnImage, textSkipOffImage;
    // The system buttons: objects carrying the button picture (Image).
    platform::WeakPtr<platform::SceneObject> sysMenuButton, textLogButton, textAutoButton, textSkipButton,
        tabakoButton;
    platform::WeakPtr<platform::Image> basePanel;

    // --- Made at run time, and state ---
    platform::WeakPtr<MsgCtrl> messageCtrl;
    platform::WeakPtr<MsgCtrl> curMessageCtrl;
    platform::WeakPtr<platform::Image> curPrompt;
    platform::WeakPtr<platform::SceneObject> curItem;
    std::array<platform::WeakPtr<SelectCtrl>, SELECT_LEVELS> selectCtrl{};
    std::array<int32_t, SELECT_LEVELS> selectCursor{-1, -1, -1, -1, -1};
    std::array<uint32_t, SELECT_LEVELS> selectCRC{};
    platform::WeakPtr<MemoTopCtrl> memoTopCtrl;
    std::string bpName;
    int32_t bpInfoNo = 0;
    bool isModeItem = false;
    float chImagePosX1 = 0, chImagePosX2 = 0, chImagePosX3 = 0;
    float chImagePosY1 = 0, chImagePosY2 = 0, chImagePosY3 = 0;
    std::array<SpritePair, StageLayers::LAYER_COUNT> chAnimSprites{};
    std::array<int32_t, StageLayers::LAYER_COUNT> chAnimCounter{};
    std::array<int32_t, StageLayers::LAYER_COUNT> chAnimLife{1, 1, 1, 1, 1, 1, 1, 1};
    std::shared_ptr<platform::RenderTexture> renderTexture;
    int32_t defaultTextureWidth = 1920;
    int32_t defaultTextureHeight = 1080;
    float bgWidth = 1920.0f, bgHeight = 1080.0f;
    std::shared_ptr<platform::Sprite> spBlankBG, spBlackBG, spWhiteBG, spBlankCH, spBlankCHSub;
    float curItemPosY = 0;
    int32_t bgBufIdx = 0;
    bool sysMenuClicked = false, sysMenuClickChecked = false;
    bool textLogClicked = false, textLogClickChecked = false;
    bool textAutoOn = false;
    // textSkipOn is StageApi's (the engine writes it).
    bool tabakoClicked = false, tabakoClickChecked = false;
    bool noUIClicked = false, noUIClickChecked = false;
    std::array<std::string, 2> preloadResources{"Prefabs/Adv/ScrollCommand", "Prefabs/Common/Views/ConfigWindow"};
    float maxBlurIterations = 6.0f;
    bool isGaugeBusy = false;
    int flashStatus = FLASH_STATUS_IDLE;
    std::string modeBeforeMenu;
    std::array<bool, 8> ctrlStack{};
    std::string modeBeforeTextLog;
    std::vector<platform::WeakPtr<platform::SceneObject>> activeUICanvasChildrenList;

protected:
    void Awake() override;
    void Start() override;
    void Update() override {}
    void LateUpdate() override;

private:
    // Set-up step 9: the system buttons and the tap panel to their handlers.
    void WireButtons();
    platform::Camera* BlurCamera(int type1, int no);
    platform::CanvasGroup* NormalModeGroup() const;
    void ShowToggleSprite(platform::SceneObject* button, bool on, platform::Image* onImage, platform::Image* offImage);
    platform::Routine ItemFadeSeq(bool fadeOut, unsigned serial);
    platform::Routine PreloadSeq();
    std::shared_ptr<platform::Sprite> FixedSprite(std::shared_ptr<platform::Sprite>& slot, const char* path);
    // Logs once per part that it is not made yet (its operations go to the
    // inert stage meanwhile).
    void Unwired(const char* part);
    void TweenBlur(float from, float to, float seconds, Action done);

    // Set-up pieces that name the classes of the parts (AdvGraphicsWiring.cpp).
    void MakeParts();

    StageLayers layers;
    platform::WeakPtr<AdvGame> engine;
    bool setUp = false;
    unsigned itemSerial = 0;
    std::string guideModeFallback;
    platform::WeakPtr<MessageWindow> window;
    std::unique_ptr<StagePictures> picturePart;
    std::unique_ptr<StageGaugeSet> gaugeSet;
    std::unique_ptr<SelectHost> selectionPart;
    std::unique_ptr<AdvGraphicsTextLog> textLogPart;
    std::unique_ptr<StageCutIn> cutIn;
    NullStage inert;
    std::vector<std::string> unwiredLogged;
};

} // namespace Adv
