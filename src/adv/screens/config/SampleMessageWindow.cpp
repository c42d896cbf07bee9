/*
 * Types a fixed line into a label, driven by a frame countdown. Refresh splits the text into
 * characters, gives each its wait and rewinds; Update counts timer down and moves dispChars on;
 * Draw rebuilds the label from those two values. A change of speed goes through Refresh, so the
 * line starts again from nothing, while a change of opacity leaves the typing alone.
 */
#include "adv/screens/config/SampleMessageWindow.h"

#include "adv/stage/MsgCtrl.h"
#include "platform/render/Font.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"

#include <cstdio>

namespace {

// The characters of a UTF-8 text, each as its own byte sequence; a broken
// sequence is taken one byte at a time rather than running past the end.
std::vector<std::string> SplitCharacters(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xE3, which starts a kana, shifts to 0xE and
        // takes 3 bytes. A stray continuation byte matches no pattern and counts as 1.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + n > s.size()) n = 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

int Channel(float v) { return static_cast<int>(v * 255); }

} // namespace

void SampleMessageWindow::RegisterTemplateType() {
    platform::TemplateRegistry::Register<SampleMessageWindow>(
        "SampleMessageWindow", [](SampleMessageWindow& w, const platform::PropertyReader& p) {
            p.ComponentRef("window", w.window);
            p.ComponentRef("mainLabel", w.mainLabel);
        });
}

// Integer steps from 8 frames at speed 0 down to 1 at speed 10. Speed 5 gives 127, then 128 * 7 /
// 255 = 3, plus 1 makes 4.
int SampleMessageWindow::WaitFrames(int speed) { return ((255 - speed * 255 / 10) * 7) / 255 + 1; }

void SampleMessageWindow::Awake() {
    if (platform::Text* label = mainLabel.Get()) {
        if (auto font = platform::Resources::Load<platform::Font>(Adv::MsgCtrl::FontName)) label->SetFont(font);
        label->SetAlignment(platform::TextAnchor::MiddleLeft);
        label->SetSupportRichText(true);
        label->SetFontSize(42);
        label->SetLineSpacing(0.8f);
        // Draw writes this colour into its tags, so it has to be read before the Refresh below.
        textColor = label->color();
        platform::SceneObject* o = label->gameObject();
        auto* outline = o->GetOrAddComponent<platform::Outline>();
        outline->SetEffectDistance({2, -2});
        outline->SetEffectColor({0, 0, 0, 0.9f});
        outline->SetUseGraphicAlpha(true);
        outline->SetEnabled(false);
    }
    Refresh();
}

void SampleMessageWindow::SetWindow(int v) {
    // The cast comes before the division; in integers, any value below 10 would give alpha 0.
    if (platform::Image* w = window.Get()) w->SetColor({1, 1, 1, static_cast<float>(v) / 10});
    if (platform::Text* label = mainLabel.Get())
        if (auto* outline = label->gameObject()->GetComponent<platform::Outline>()) outline->SetEnabled(v < 3);
}

void SampleMessageWindow::SetTextSpeed(int v) {
    textSpeed = v;
    Refresh();
}

void SampleMessageWindow::Refresh() {
    timer = 0;
    dispChars = 0;
    charData.fill({});
    waitData.fill(0);
    const int w = WaitFrames(textSpeed);
    numChars = 0;
    for (const std::string& c : SplitCharacters(SAMPLE_TEXT)) {
        // charData and waitData hold MAX_COLUMNS entries, so a longer text is cut here.
        if (numChars >= MAX_COLUMNS) break;
        charData[static_cast<size_t>(numChars)] = c;
        waitData[static_cast<size_t>(numChars)] = w;
        ++numChars;
    }
    timer = numChars > 0 ? waitData[0] : 0;
    // Forces the next Draw to set the label even when the text is unchanged.
    set_ = false;
    Draw();
}

void SampleMessageWindow::Update() {
    // Top speed shows the whole line without typing, hold or restart.
    if (textSpeed >= 10) {
        timer = 0;
        dispChars = numChars;
    } else if (dispChars >= numChars) {
        // The complete line stands, then the typing starts over.
        if (--timer <= 0) {
            dispChars = 0;
            timer = numChars > 0 ? waitData[0] : 0;
        }
    } else if (--timer <= 0) {
        ++dispChars;
        // After the increment, dispChars indexes the character still to come. At speed 5 the 11
        // characters take 44 updates, and the hold clears the line on update 104.
        timer = dispChars < numChars ? waitData[static_cast<size_t>(dispChars)] : HOLD_FRAMES;
    }
    Draw();
}

void SampleMessageWindow::Draw() {
    platform::Text* label = mainLabel.Get();
    if (!label) return;
    std::string text;
    const bool typing = textSpeed < 10 && dispChars < numChars;
    for (int i = 0; i < dispChars && i < numChars; ++i) {
        int a = 255;
        // Only the newest character fades. With a wait of 4, timer 4, 3, 2, 1 gives alpha 51, 102,
        // 153, 204, and it turns opaque when the next one appears. The last character has no
        // successor and is opaque at once.
        if (typing && i == dispChars - 1) a = 255 - timer * 255 / (waitData[static_cast<size_t>(i)] + 1);
        char tag[24];
        std::snprintf(tag, sizeof tag, "<color=#%02X%02X%02X%02X>", Channel(textColor.r) & 0xFF,
                      Channel(textColor.g) & 0xFF, Channel(textColor.b) & 0xFF, a & 0xFF);
        text += tag;
        text += charData[static_cast<size_t>(i)];
        text += "</color>";
    }
    if (!set_ || text != label->text()) {
        label->SetText(text);
        set_ = true;
    }
}
