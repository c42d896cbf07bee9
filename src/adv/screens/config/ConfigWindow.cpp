/*
 * Lets the player change the settings by keys or pointer, with a live preview, and stores them on
 * closing. Create2 loads the dialog in the background; Setup then reads the saved values into
 * values_, which all later steps work on. Update and the handlers added in Opened change values_
 * and pass the change to the scale marks, the sample window and the sound system. Only
 * SaveAndClose writes the values back. Delete reports the close to the caller.
 */
#include "adv/screens/config/ConfigWindow.h"

#include "adv/screens/config/ConfigWindowLoader.h"
#include "adv/screens/config/SampleMessageWindow.h"
#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/prefs/PrefKey.h"
#include "common/prefs/PrefValueDefault.h"
#include "common/prefs/PrefValueMax.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMethods.h"

#include <algorithm>

namespace {

using Common::PrefKey;
using Common::PrefValueDefault;

// One entry per setting, found by its setting number, so the table has to follow the order of
// constants such as BGM and SE. button and scale are the template's property names.
struct SettingInfo {
    const char* key;
    int def;
    const char* button;
    const char* scale;
};

// Table order is the save order.
constexpr SettingInfo kSettings[ConfigWindow::SETTING_COUNT] = {
    {PrefKey::TEXT_SPEED, PrefValueDefault::TEXT_SPEED, "buttonTextSpeed", "scaleTextSpeed"},
    {PrefKey::AUTO_TEXT_SPEED, PrefValueDefault::AUTO_TEXT_SPEED, "buttonAutoTextSpeed", "scaleAutoTextSpeed"},
    {PrefKey::TEXT_WINDOW, PrefValueDefault::TEXT_WINDOW, "buttonTextWindow", "scaleTextWindow"},
    {PrefKey::BGM, PrefValueDefault::BGM, "buttonBGM", "scaleBGM"},
    {PrefKey::SE, PrefValueDefault::SE, "buttonSE", "scaleSE"},
    {PrefKey::SYSTEM_SE, PrefValueDefault::SYSTEM_SE, "buttonSystemSE", "scaleSystemSE"},
    {PrefKey::VOICE, PrefValueDefault::VOICE, "buttonVoice", "scaleVoice"},
    {PrefKey::SYSTEM_VOICE, PrefValueDefault::SYSTEM_VOICE, "buttonSystemVoice", "scaleSystemVoice"},
    {PrefKey::GUIDE, PrefValueDefault::GUIDE, "buttonGuide", "scaleGuide"},
};

// StepValue clamps each row to this one limit; a setting with another range would need a limit of
// its own.
constexpr int kValueMax = Common::PrefValueMax::TEXT_SPEED;

void PlaySE(int n) { Common::SoundSystemManager::instance().PlaySE(n); }

// A missing button or child is passed over, so a template may leave out the highlight.
void ShowChild(platform::Button* b, const char* name, bool on) {
    if (!b) return;
    if (platform::SceneObject* c = b->gameObject()->FindChild(name)) c->SetActive(on);
}

} // namespace

// A number outside the table gives an empty key here and 0 in Default, not a read past the end.
const char* ConfigWindow::Key(int setting) {
    return setting >= 0 && setting < SETTING_COUNT ? kSettings[setting].key : "";
}

int ConfigWindow::Default(int setting) {
    return setting >= 0 && setting < SETTING_COUNT ? kSettings[setting].def : 0;
}

void ConfigWindow::RegisterTemplateTypes() {
    RegisterDialogType<ConfigWindow>("ConfigWindow", [](ConfigWindow& w, const platform::PropertyReader& p) {
        for (int i = 0; i < SETTING_COUNT; ++i) {
            p.ComponentRef(kSettings[i].button, w.settingButtons[static_cast<size_t>(i)]);
            p.ObjectRef(kSettings[i].scale, w.scaleRoots[static_cast<size_t>(i)]);
        }
        p.ComponentRef("buttonDefault", w.buttonDefault);
        p.ObjectRef("imageCursor", w.imageCursor);
        p.ObjectRef("guideBar", w.guideBar);
        p.ObjectRef("guideBarDefault", w.guideBarDefault);
        p.ComponentRef("sampleMessageWindow", w.sampleMessageWindow);
    });
    platform::TemplateRegistry::Register<ConfigWindowLoader>(LOADER_NAME);
    platform::UiMethods::Register<ConfigWindow>("ConfigWindow", "OnButtonClickSave",
                                                [](ConfigWindow& w, const std::string&) { w.OnButtonClickSave(); });
    platform::UiMethods::Register<ConfigWindow>("ConfigWindow", "OnButtonClickCancel",
                                                [](ConfigWindow& w, const std::string&) { w.OnButtonClickCancel(); });
    platform::UiMethods::Register<ConfigWindow>(
        "ConfigWindow", "OnButtonClickDefault", [](ConfigWindow& w, const std::string&) { w.OnButtonClickDefault(); });
    SampleMessageWindow::RegisterTemplateType();
}

void ConfigWindow::Show(OnCloseDelegate onClose, OnLoadDelegate onLoad) {
    Create2(TEMPLATE_PATH, std::move(onClose), std::move(onLoad));
}

void ConfigWindow::Create2(const std::string& path, OnCloseDelegate onClose, OnLoadDelegate onLoad) {
    LoadInBackground<ConfigWindow, ConfigWindowLoader>(
        path, [path, onClose = std::move(onClose), onLoad = std::move(onLoad)](ConfigWindow* w) mutable {
            if (!w) {
                ADV_LOG(Warn) << "settings: template " << path << " could not be built";
                // Told both ways, so that no caller waits for a dialog that
                // never comes (the menus keep their input off until it closes).
                if (onLoad) onLoad(nullptr);
                if (onClose) onClose(0);
                return;
            }
            // The order matters: Setup fills in the saved values before the fade starts, so the
            // dialog never shows unset marks, and onLoad comes last so that its receiver gets a
            // dialog already set up.
            w->_callback = std::move(onClose);
            w->Setup();
            w->OpenWithFade();
            if (onLoad) onLoad(w);
        });
}

ConfigWindow* ConfigWindow::Create(const std::string& path) {
    // The cast gives null when the template's dialog is of another type.
    return dynamic_cast<ConfigWindow*>(PopupWindow::Create(path));
}

void ConfigWindow::Awake() { PopupWindow::Awake(); }

void ConfigWindow::Setup() {
    buttonList.clear();
    // Below ROW_DEFAULT a row number is also a setting number. The default button follows as the
    // next row.
    for (int i = 0; i < ROW_DEFAULT; ++i) buttonList.push_back(settingButtons[static_cast<size_t>(i)]);
    buttonIdxDefault = ROW_DEFAULT;
    buttonList.push_back(buttonDefault);
    // Needs the filled buttonList, since SetCursor returns at once on an empty one. The values
    // aren't loaded yet, so any speed this gives the sample is replaced at the end of Setup.
    SetCursor(0);
    for (int s = 0; s < SETTING_COUNT; ++s) {
        auto& marks = scaleLists[static_cast<size_t>(s)];
        marks.clear();
        platform::SceneObject* root = scaleRoots[static_cast<size_t>(s)].Get();
        // A mark's place in the list is the value it stands for, so the names must run from Scale0
        // without a gap: were Scale2 missing, Scale3 would stand for 2.
        for (int m = 0; root && m < MarkCount(s); ++m) {
            platform::SceneObject* mark = root->FindChild("Scale" + std::to_string(m));
            if (platform::Image* pic = mark ? mark->GetComponent<platform::Image>() : nullptr) marks.push_back(pic);
        }
    }
    for (int s = 0; s < SETTING_COUNT; ++s)
        values_[static_cast<size_t>(s)] = Common::PlayerPrefsWrapper::GetInt(kSettings[s].key, kSettings[s].def);
    // Has to follow both loops above, as it draws the marks from the loaded values. It doesn't
    // touch the sample window when given -1, hence the two calls below.
    UpdateParamDisp(-1);
    if (SampleMessageWindow* sample = sampleMessageWindow.Get()) {
        sample->SetWindow(Value(TEXT_WINDOW));
        sample->SetTextSpeed(Value(TEXT_SPEED));
    }
    if (platform::SceneObject* g = guideBarDefault.Get()) g->SetActive(true);
    if (platform::SceneObject* g = guideBar.Get()) g->SetActive(false);
}

void ConfigWindow::SetCursor(int v) {
    if (buttonList.empty()) return;
    // Wraps at both ends: up from row 0 gives -1, which becomes ROW_COUNT - 1, the last row.
    const int next = ((v % ROW_COUNT) + ROW_COUNT) % ROW_COUNT;
    // Staying on the same row ends here, so a pointer entering it again makes no sound. A cursor
    // outside the range, as before a first placement, goes on.
    if (cursor >= 0 && cursor < ROW_COUNT && cursor == next) return;
    // The old row's highlight has to go before cursor is overwritten, since cursor is the only
    // record of which row it was.
    if (cursor >= 0 && cursor < static_cast<int>(buttonList.size()))
        ShowChild(buttonList[static_cast<size_t>(cursor)].Get(), "On", false);
    cursor = next;
    platform::Button* b = cursor < static_cast<int>(buttonList.size()) ? buttonList[static_cast<size_t>(cursor)].Get()
                                                                        : nullptr;
    if (b) {
        ShowChild(b, "On", true);
        b->SetInteractable(true);
        b->Select();
        platform::RectTransform* to = platform::RectTransform::Of(b->gameObject());
        platform::RectTransform* pic = platform::RectTransform::Of(imageCursor.Get());
        // Copying the anchored position lines the two up only while the cursor picture and the
        // button share the same anchors and parent space.
        if (to && pic) pic->SetAnchoredPosition(to->anchoredPosition());
    }
    SetSampleSpeedFromRow(cursor);
    PlaySE(Common::Definition::CURSOR_SE_NO);
}

// The one sample window previews two speeds and takes the one whose row is given. For other rows
// it keeps the speed it had.
void ConfigWindow::SetSampleSpeedFromRow(int row) {
    SampleMessageWindow* sample = sampleMessageWindow.Get();
    if (!sample) return;
    if (row == TEXT_SPEED) sample->SetTextSpeed(Value(TEXT_SPEED));
    if (row == AUTO_TEXT_SPEED) sample->SetTextSpeed(Value(AUTO_TEXT_SPEED));
}

void ConfigWindow::Update() {
    if (!_isActive) return;
    Common::Pad* pad = Common::Pad::Instance();
    if (!pad) return;
    const uint32_t trigger = pad->GetPadStatus().trigger;
    const uint32_t repeat = pad->GetPadRepeat().repeat;
    using P = Common::Pad;
    // The tests form one chain, so a frame carries out one action at most, and B comes before all
    // others. B saves just as A does on a setting row; neither key discards changes.
    if (trigger & P::BUTTON_B) {
        SaveAndClose();
    } else if (trigger & P::BUTTON_A) {
        if (cursor == buttonIdxDefault)
            ApplyDefaults();
        else
            SaveAndClose();
    } else if (trigger & P::BUTTON_Y) {
        // The cursor goes to the default row first, so the highlight shows which action the key
        // triggered.
        SetCursor(buttonIdxDefault);
        ApplyDefaults();
    } else if (repeat & P::BUTTON_VIRTUAL_UP) {
        SetCursor(cursor - 1);
    } else if (repeat & P::BUTTON_VIRTUAL_DOWN) {
        SetCursor(cursor + 1);
    } else if (repeat & P::BUTTON_VIRTUAL_LEFT) {
        StepValue(-1);
    } else if (repeat & P::BUTTON_VIRTUAL_RIGHT) {
        StepValue(+1);
    }
}

void ConfigWindow::StepValue(int delta) {
    if (cursor < 0 || cursor >= ROW_DEFAULT) return;
    int& v = values_[static_cast<size_t>(cursor)];
    // At a limit the value stays, 0 - 1 being clamped back to 0, but the sound below still plays.
    v = std::clamp(v + delta, 0, kValueMax);
    Common::SoundSystemManager& sound = Common::SoundSystemManager::instance();
    // The cursor row serves as the setting number here. For SE and SYSTEM_SE the volume is set
    // before the sample plays, so the player hears the new loudness.
    switch (cursor) {
    case BGM: sound.SetVolumeBGM(static_cast<float>(v)); break;
    case SE:
        sound.SetVolumeSE(static_cast<float>(v));
        PlaySE(SE_SAMPLE_NO);
        break;
    case SYSTEM_SE:
        sound.SetVolumeSystemSE(static_cast<float>(v));
        PlaySE(SYSTEM_SE_SAMPLE_NO);
        break;
    default: PlaySE(Common::Definition::CURSOR_SE_NO); break;
    }
    UpdateParamDisp(cursor);
}

// Pointer counterpart of StepValue: it sets a value instead of stepping. It works on the cursor's
// row and doesn't clamp or redraw, so the caller moves the cursor first, passes a mark's index and
// calls UpdateParamDisp afterwards.
void ConfigWindow::SetScaleValue(int v) {
    if (cursor < 0 || cursor >= ROW_DEFAULT) return;
    int& value = values_[static_cast<size_t>(cursor)];
    // Entering a mark and then clicking it calls this twice with the same value; the check keeps
    // the second call silent.
    const bool changed = value != v;
    value = v;
    Common::SoundSystemManager& sound = Common::SoundSystemManager::instance();
    switch (cursor) {
    case BGM: sound.SetVolumeBGM(static_cast<float>(v)); break;
    case SE:
        sound.SetVolumeSE(static_cast<float>(v));
        if (changed) PlaySE(SE_SAMPLE_NO);
        break;
    case SYSTEM_SE:
        sound.SetVolumeSystemSE(static_cast<float>(v));
        if (changed) PlaySE(SYSTEM_SE_SAMPLE_NO);
        break;
    default:
        if (changed) PlaySE(Common::Definition::CURSOR_SE_NO);
        break;
    }
}

// Row -1 redraws the marks of all setting rows but leaves the sample window alone, so callers that
// pass it update the sample themselves. A single row also refreshes the sample if it affects it.
void ConfigWindow::UpdateParamDisp(int row) {
    SampleMessageWindow* sample = sampleMessageWindow.Get();
    if (row == -1) {
        for (int s = 0; s < ROW_DEFAULT; ++s) DispScale(s);
        return;
    }
    if (row < 0 || row >= ROW_DEFAULT) return;
    DispScale(row);
    if (!sample) return;
    if (row == TEXT_SPEED || row == AUTO_TEXT_SPEED) SetSampleSpeedFromRow(row);
    if (row == TEXT_WINDOW) sample->SetWindow(Value(TEXT_WINDOW));
}

void ConfigWindow::DispScale(int setting) {
    const auto& marks = scaleLists[static_cast<size_t>(setting)];
    const int v = Value(setting);
    for (size_t i = 0; i < marks.size(); ++i) {
        platform::Image* pic = marks[i].Get();
        if (!pic) continue;
        platform::Color c = pic->color();
        // The mark at the value itself is lit too: value 3 shows marks 0 to 3, and value 0 still
        // shows one. The others turn transparent and are not deactivated, so their objects and
        // pointer triggers stay in place.
        c.a = static_cast<int>(i) <= v ? 1.0f : 0.0f;
        pic->SetColor(c);
    }
}

void ConfigWindow::OnButtonClickDefault() {
    if (_isActive) ApplyDefaults();
}

// Changes values_ and what is seen and heard, but stores nothing; the defaults reach the
// preferences only through SaveAndClose.
void ConfigWindow::ApplyDefaults() {
    for (int s = 0; s < SETTING_COUNT; ++s) values_[static_cast<size_t>(s)] = kSettings[s].def;
    UpdateParamDisp(-1);
    SampleMessageWindow* sample = sampleMessageWindow.Get();
    if (sample) sample->SetWindow(Value(TEXT_WINDOW));
    Common::SoundSystemManager& sound = Common::SoundSystemManager::instance();
    // The sound system keeps its own volumes, so each one is handed over here. The two voice
    // volumes are included, though StepValue and SetScaleValue don't pass those on.
    sound.SetVolumeBGM(static_cast<float>(Value(BGM)));
    sound.SetVolumeSE(static_cast<float>(Value(SE)));
    sound.SetVolumeSystemSE(static_cast<float>(Value(SYSTEM_SE)));
    sound.SetVolumeVoice(static_cast<float>(Value(VOICE)));
    sound.SetVolumeSystemVoice(static_cast<float>(Value(SYSTEM_VOICE)));
    SetSampleSpeedFromRow(cursor);
    PlaySE(Common::Definition::DECIDE_SE_NO);
}

void ConfigWindow::OnButtonClickSave() {
    // The template's button can be clicked while the dialog fades, so the call counts only while
    // it is active. SaveAndClose itself doesn't check.
    if (_isActive) SaveAndClose();
}

void ConfigWindow::SaveAndClose() {
    // Writes every setting, changed or not, and then calls Save once for the whole set.
    for (int s = 0; s < SETTING_COUNT; ++s) Common::PlayerPrefsWrapper::SetInt(kSettings[s].key, Value(s));
    Common::PlayerPrefsWrapper::Save();
    PlaySE(Common::Definition::DECIDE_SE_NO);
    CloseWithFade();
}

void ConfigWindow::SetEventTriggers() {
    // The handlers sit on other objects and run later, so they hold the dialog weakly and check
    // both that it exists and that it is active.
    platform::WeakPtr<ConfigWindow> self(this);
    auto triggersOf = [](platform::SceneObject* o) {
        auto* t = o->GetOrAddComponent<platform::EventTrigger>();
        // Starts from an empty list, so running this again doesn't leave two handlers on one
        // object.
        t->SetTriggers({});
        return t;
    };
    for (size_t i = 0; i < buttonList.size(); ++i) {
        platform::Button* b = buttonList[i].Get();
        if (!b) continue;
        const int row = static_cast<int>(i);
        platform::EventTrigger* t = triggersOf(b->gameObject());
        t->Add(platform::EventTriggerType::PointerEnter, [self, row](platform::PointerEventData&) {
            if (self && self->_isActive) self->SetCursor(row);
        });
        t->Add(platform::EventTriggerType::PointerExit, [](platform::PointerEventData&) {});
        t->Add(platform::EventTriggerType::PointerClick, [self, row](platform::PointerEventData&) {
            if (!self || !self->_isActive) return;
            // Moves the cursor on a click as well, because the pointer may have entered while the
            // dialog was still inactive and that entry was ignored.
            self->SetCursor(row);
            // Clicking a setting's row only selects it; its value is changed through the marks.
            if (row == self->buttonIdxDefault) self->ApplyDefaults();
        });
        b->SetInteractable(true);
    }
    for (int row = 0; row < ROW_DEFAULT; ++row) {
        const auto& marks = scaleLists[static_cast<size_t>(row)];
        for (size_t m = 0; m < marks.size(); ++m) {
            platform::Image* pic = marks[m].Get();
            if (!pic) continue;
            const int v = static_cast<int>(m);
            // Used for both entering and clicking, so sweeping the pointer across a scale changes
            // the value without a press. SetCursor comes first because SetScaleValue writes to the
            // cursor's row.
            auto touch = [self, row, v](platform::PointerEventData&) {
                if (!self || !self->_isActive) return;
                self->SetCursor(row);
                self->SetScaleValue(v);
                self->UpdateParamDisp(row);
            };
            platform::EventTrigger* t = triggersOf(pic->gameObject());
            t->Add(platform::EventTriggerType::PointerEnter, touch);
            t->Add(platform::EventTriggerType::PointerClick, touch);
        }
    }
}

void ConfigWindow::Opened() {
    PopupWindow::Opened();
    // Wired only once the dialog has opened, and after Setup, whose buttonList and scaleLists it
    // walks. Marks or buttons added later would get no handlers.
    SetEventTriggers();
}

void ConfigWindow::Delete() {
    if (_callback) {
        // The callback is taken into a local before it runs, and it runs before the base class's
        // Delete, while the dialog's members are still usable. It gets 0, the same value as when
        // the template can't be built.
        OnCloseDelegate cb = std::move(_callback);
        cb(0);
    }
    PopupWindow::Delete();
}
