#pragma once
// The live sample inside the settings dialog: a message window picture of
// the chosen opacity over which a short line types itself at the chosen
// speed, each new character fading in while the next one is awaited, and
// starts again once the line has stood complete for a moment.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

#include <array>
#include <string>

namespace platform {
class Image;
class Outline;
class Text;
} // namespace platform

class SampleMessageWindow : public platform::Component {
public:
    static constexpr int MAX_COLUMNS = 50;
    static constexpr const char* SAMPLE_TEXT = "あいうえおかきくけこさ";
    // How long a complete line stays before the typing begins again.
    static constexpr int HOLD_FRAMES = 60;

    const char* TypeName() const override { return "SampleMessageWindow"; }
    static void RegisterTemplateType();

    // Opacity 0..10: the window's alpha, and an outline on the text below 3.
    void SetWindow(int v);
    // Speed 0..10; restarts the typing.
    void SetTextSpeed(int v);
    void Refresh();

    // Frames the sample waits before each character at a speed.
    static int WaitFrames(int speed);

    platform::WeakPtr<platform::Image> window;
    platform::WeakPtr<platform::Text> mainLabel;
    platform::Color textColor{1, 1, 1, 1};
    int textSpeed = 5;
    int timer = 0;
    int dispChars = 0;
    int numChars = 0;
    std::array<std::string, MAX_COLUMNS> charData{};
    std::array<int, MAX_COLUMNS> waitData{};

protected:
    void Awake() override;
    void Update() override;

private:
    void Draw();
    bool set_ = false;
};
