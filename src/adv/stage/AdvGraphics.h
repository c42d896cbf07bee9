#pragma once
// The stage renderer of the adventure scene: one component in the engine's
// screen template "Prefabs/Adv/AdvGame". It owns the stage's pictures,
// cameras, message window objects, system buttons and the screens it makes,
// and is driven by the scenario engine: the engine calls its operations from
// instructions, its per-frame steps from its own update (the stage's own
// Update does nothing), and polls its key and busy predicates.
//
// The work is split by area. This class keeps the set-up, the layers, the
// system keys and buttons, the stage modes (item mode, menu, text log,
// hide-interface mode, parking of screens) and the scene blur; the message
// window, the pictures and effects, the selection hosting and the text log
// window are parts it owns and forwards to (AdvGraphicsMessage,
// AdvGraphicsPictures, AdvGraphicsSelection, AdvGraphicsTextLog), made in
// AdvGraphicsWiring.cpp.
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
class AdvGraphicsMessage;
class AdvGraphicsPictures;
class AdvGraphicsSelection;
class AdvGraphicsTextLog;
class MemoCtrl;
class MemoTopCtrl;
class MenuCtrl;
class MsgCtrl;
class SelectCtrl;
class StageCutIn;
class StageGaugeSet;

class AdvGraphics : public platform::Component, public StageApi {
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
    bool IsCtrlEnabled() override;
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

    // --- Busy predicates ---
    bool IsBGBusy() override;
    bool IsCHBusy(int pos) override;
    bool IsAnimBusy(int pos) override;
    bool IsMessageBusy() override;
    bool IsFadeBusy() override;
    bool IsMessageWindowBusy() override;
    bool IsGaugeBusy() override;

    // --- Per-frame steps, called by the engine ---
    void BGExec() override;
    void AnimExec(int pos) override;
    void MenuExec() override;
    void TextLogExec() override;
    void MessageExec() override;
    void SelectExec() override;
    void MemoExec() override;
    void FadeExec() override;
    void NoUIExec() override;

    // --- Message window (forwarded to the message part) ---
    void MessageRegist(const std::vector<uint8_t>& bytes) override;
    void MessageClear() override;
    void MessageCancel() override;
    int GetMessageLines() override;
    void StartPrompt() override;
    void EndPrompt() override;
    bool IsPromptVisible() override;
    void RecoverMessageWindow(bool isTabako) override;
    void DispMessageWindow(bool shown, bool isCommand, bool isSkip) override;
    void SetMessageWindowVisible(bool shown, bool isCommand) override;
    void SetMessageWindowConfig();
    void TextFullScreen(bool on) override;
    bool IsTextFullScreen();
    void SetNamePlate(const std::string& name) override;
    void SetKaoWindow(int num) override;
    void UpdateMessageOutline();
    void SetupGuide();
    // The main window's control and prompt become current again.
    void UseMainMessage();
    // Text and prompts go to this control and prompt (notebook pages set
    // their own); the item picture is the page's entry picture or none.
    void SetCurrentMessage(MsgCtrl* ctrl, platform::Image* promptImage, platform::SceneObject* item);
    std::string OpenColorTag(int k) override;
    std::string CloseColorTag() override;

    // --- Pictures and effects (forwarded to the picture part) ---
    void DrawBG(int num, int type) override;
    void EraseBG(int type) override;
    void DrawCH(int num, int pos, int type) override;
    void EraseCH(int pos, int type) override;
    void DrawCHSub(int num, int pos, int type) override;
    void EraseCHSub(int pos, int type) override;
    void SetEXP(int pos, int num) override;
    void Anim(int mode, int num, int pos) override;
    void DrawFade(int num, int type, int time, float r, float g, float b, float a) override;
    void EraseFade(int type, int time) override;
    // Black and white outs and their way back, kept without a caller: the
    // engine's fade instruction calls DrawFade and EraseFade itself.
    void SetBO(int type, int time) { DrawFade(0, type, time, 1, 1, 1, 1); }
    void SetWO(int type, int time) { DrawFade(1, type, time, 1, 1, 1, 1); }
    void SetBI(int type, int time) { EraseFade(type, time); }
    void SetWI(int type, int time) { EraseFade(type, time); }
    // Character operations without a caller (see AdvGraphicsPictures).
    void CHExec(int pos);
    void ShakeCH(int pos, int width, int time);
    float GetCHOffsetX(int pos);
    float GetCHOffsetY(int pos);
    void SetCHOffsetX(int pos, float offsetX);
    void SetCHOffsetY(int pos, float offsetY);
    void Flash(int time, int count, int r, int g, int b) override;
    void StartAction(MoveAction a, int target, int type, int x, int y, int z, int tm) override;
    void SetAction(int target, int type, float x, float y, float z) override;
    void ShowTPSGauge(int c, int m, int c2, int m2) override;
    void ChangeTPSGauge(int c, int m, int c2, int m2) override;
    void EndTPSGauge() override;
    void ShowTurnGauge(int c, int m) override;
    void ChangeTurnGauge(int c, int m) override;
    void EndTurnGauge() override;
    // The gauges (made by the picture part's set-up; null without one).
    StageGaugeSet* Gauges() const { return gaugeSet; }

    // --- Cut-ins (the cut-in part) ---
    void StartSpineEffect(Action callback, const std::string& path, const std::string& animation, bool loop,
                          int seNo, bool keep, float timeScale, float seDelay, bool behind) override;
    void OffSpineEffect(Action callback, const std::string& animation, int seNo, float timeScale,
                        float seDelay) override;
    void SuspendSpineEffect();
    void ResumeSpineEffect();
    void ClearSpineEffect();
    StageCutIn* CutIn() const { return cutIn.get(); }

    // --- End roll ---
    std::unique_ptr<EndRoll> CreateStaffRoll() override;
    // Row i of the credits: an empty label under the interface canvas.
    platform::SceneObject* CreateStaffRollText(int i);

    // --- Selection hosting (forwarded to the selection part) ---
    void CreateSelect(int k, int n, const std::string& caption, Action loadCallback) override;
    void SetSelectItem(int n, const std::string& name, int addr, int no, int key, int w, int h) override;
    void StartSelect(int n, SelectResult cb) override;
    void ClearSelect() override;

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
    void SetMessagePart(std::unique_ptr<AdvGraphicsMessage> part);
    void SetPicturePart(std::unique_ptr<AdvGraphicsPictures> part);
    void SetSelectionPart(std::unique_ptr<AdvGraphicsSelection> part);
    void SetTextLogPart(std::unique_ptr<AdvGraphicsTextLog> part);
    AdvGraphicsMessage* MessagePart() const { return messagePart.get(); }
    AdvGraphicsPictures* PicturePart() const { return picturePart.get(); }
    AdvGraphicsSelection* SelectionPart() const { return selectionPart.get(); }
    AdvGraphicsTextLog* TextLogPart() const { return textLogPart.get(); }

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
    // Logs once per operation that a part is not installed yet.
    void Unwired(const char* part, const char* op);
    void TweenBlur(float from, float to, float seconds, Action done);

    // Set-up pieces that name the classes of the parts (AdvGraphicsWiring.cpp).
    void MakeParts();

    StageLayers layers;
    platform::WeakPtr<AdvGame> engine;
    bool setUp = false;
    unsigned itemSerial = 0;
    std::string guideModeFallback;
    std::unique_ptr<AdvGraphicsMessage> messagePart;
    std::unique_ptr<AdvGraphicsPictures> picturePart;
    std::unique_ptr<AdvGraphicsSelection> selectionPart;
    std::unique_ptr<AdvGraphicsTextLog> textLogPart;
    std::unique_ptr<StageCutIn> cutIn;
    StageGaugeSet* gaugeSet = nullptr;
    std::vector<std::string> unwiredLogged;
};

} // namespace Adv
