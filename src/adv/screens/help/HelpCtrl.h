#pragma once
// The help screen of the in-game system menu: a full page of control
// pictures and texts from its template. StartHelp fades it in; once faded
// in, B or the close button closes it (sound effect 2), it fades out and
// reports 0. The menu keeps the object and starts it again for later uses.
#include "common/screen/InputScreen.h"

#include <functional>

class HelpCtrl : public Common::InputScreen {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Common/Views/Help";
    using EndCallback = std::function<void(int)>;

    const char* TypeName() const override { return "HelpCtrl"; }

    // Builds the help under parent (kept at its template's local place);
    // invisible until started.
    static HelpCtrl* Create(platform::SceneObject* parent);
    static void RegisterTemplateType();

    void StartHelp(EndCallback callback);
    // For the close button.
    void OnCancelClick();
    void Setup() {}

    EndCallback endCallback;

protected:
    void Awake() override;
    void Update() override;

private:
    void Cancel();
    platform::Routine FadeIn();
    platform::Routine FadeOut();
};
