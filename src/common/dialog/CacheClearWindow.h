#pragma once
// The cache-clear dialog of the title screen. On OK it deletes what the
// content runs put on the device (the content folders and the kept copy of
// the content list under the data folder), one step a frame on a bar of
// nine steps, then closes and opens the result dialog; Cancel or the back
// button closes it with nothing done. The caller's callback comes once the
// last of the two dialogs has closed. Registrations made earlier in this run
// of the program stay.
#include "common/dialog/PopupWindow.h"

#include <array>
#include <functional>

namespace platform {
class Button;
class Slider;
class Text;
} // namespace platform

namespace Common {

class CacheClearWindow : public PopupWindow {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Common/Views/CacheClearWindow";
    // The content folders under the data folder, deleted in this order.
    static constexpr std::array<const char*, 6> FOLDERS = {"/bg", "/ch", "/gallery", "/item", "/map", "/memo"};
    static constexpr const char* LIST_COPY = "/a.json";
    // Steps of the bar: the start, the bundle cache, each folder, the list copy.
    static constexpr int TOTAL_STEPS = static_cast<int>(FOLDERS.size()) + 3;

    using Callback = std::function<void()>;
    enum class Result { DO_NOTHING = 0, SUCCESS = 1, FAILED = 2 };

    const char* TypeName() const override { return "CacheClearWindow"; }

    // Builds and opens the dialog at once; null (logged) without its
    // template, after calling the callback so the caller goes on.
    static CacheClearWindow* Show(Callback callback);

    void OnClickCacheClear();
    void OnClickClose();
    void Delete() override;

    static void RegisterTemplateType();

    Callback _callback;
    Result _result = Result::DO_NOTHING;
    platform::WeakPtr<platform::Text> message, message2;
    platform::WeakPtr<platform::Slider> loadingBar;
    platform::WeakPtr<platform::Button> buttonOK, buttonCancel;

protected:
    void Update() override;

private:
    platform::Routine ClearRoutine();
    void ShowStep(int n);
};

} // namespace Common
