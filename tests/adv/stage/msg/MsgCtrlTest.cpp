#include "adv/engine/AdvGame.h"
#include "adv/engine/services/EngineServices.h"
#include "adv/stage/MsgCtrl.h"
#include "common/input/Pad.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Adv {
namespace {

using Bytes = std::vector<uint8_t>;

// Script text from an ASCII string; "@n" stands for the two-byte code of
// character table entry n (one digit).
Bytes Text(const std::string& s) {
    Bytes out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '@' && i + 1 < s.size()) {
            out.push_back(0xC0);
            out.push_back(static_cast<uint8_t>(s[++i] - '0'));
        } else {
            out.push_back(static_cast<uint8_t>(s[i]));
        }
    }
    out.push_back(0);
    return out;
}

// The alpha of every per-character colour tag in typed markup.
std::vector<int> Alphas(const std::string& markup) {
    std::vector<int> out;
    const std::string open = "<color=#";
    for (size_t at = markup.find(open); at != std::string::npos; at = markup.find(open, at + 1)) {
        const std::string rgba = markup.substr(at + open.size(), 9);
        if (rgba.size() == 9 && rgba[8] == '>' && rgba.find_first_not_of("0123456789ABCDEF") == 8)
            out.push_back(std::stoi(rgba.substr(6, 2), nullptr, 16));
    }
    return out;
}

class MsgCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SceneManager::Instance().Reset();
        platform::Log::SetSink([this](platform::LogLevel, std::string_view l) { log.emplace_back(l); });
        game.SetServices(&services);
        game.mojiTable = u"あいうえお";
        SetSpeed(10);
        root = platform::SceneObject::Create("Window");
        root->AddComponent<platform::RectTransform>()->SetSizeDelta({1772, 300});
        ctrl = MsgCtrl::Create(root, 280, -25, 44, &game);
    }
    void TearDown() override {
        platform::Log::SetSink(nullptr);
        platform::SceneManager::Instance().Reset();
    }
    void SetSpeed(int setting) { services.prefs["text_speed"] = setting; }
    // Registers a line and shows it in full.
    std::string Complete(const std::string& s) {
        ctrl->Clear();
        ctrl->Regist(Text(s));
        ctrl->Cancel();
        ctrl->Exec();
        return ctrl->MainText();
    }
    int FramesUntilIdle(int limit = 10000) {
        int frames = 0;
        while (ctrl->IsBusy() && frames < limit) {
            ctrl->Exec();
            ++frames;
        }
        return frames;
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    LocalEngineServices services;
    AdvGame game;
    platform::SceneObject* root = nullptr;
    MsgCtrl* ctrl = nullptr;
    std::vector<std::string> log;
};

TEST_F(MsgCtrlTest, CreateBuildsTheLabelsSizedToTheParent) {
    ASSERT_EQ(ctrl->gameObject()->parent(), root);
    EXPECT_EQ(ctrl->gameObject()->name(), "MsgCtrl");
    EXPECT_EQ(ctrl->engine.Get(), &game);
    EXPECT_STREQ(MsgCtrl::FontName, "Fonts/FOT-RodinPro-DB_0");
    platform::Text* main = ctrl->MainLabel();
    platform::Text* sub = ctrl->SubLabel();
    ASSERT_TRUE(main && sub);
    EXPECT_EQ(sub->gameObject()->name(), "SubLabel");
    EXPECT_EQ(sub->gameObject()->parent(), ctrl->gameObject());
    for (platform::Text* t : {main, sub}) {
        EXPECT_EQ(t->fontSize(), 44);
        EXPECT_EQ(t->alignment(), platform::TextAnchor::UpperLeft);
        EXPECT_TRUE(t->supportRichText());
        EXPECT_FLOAT_EQ(t->lineSpacing(), 0.8f);
        EXPECT_EQ(t->verticalOverflow(), platform::VerticalWrapMode::Overflow);
        EXPECT_EQ(t->color(), MsgCtrl::ColorTable[0]);
        EXPECT_EQ(platform::RectTransform::Of(t->gameObject())->sizeDelta(), (platform::Vec2{1772, 300}));
    }
    EXPECT_EQ(platform::RectTransform::Of(main->gameObject())->anchoredPosition(), (platform::Vec2{280, -25}));
    EXPECT_EQ(platform::RectTransform::Of(sub->gameObject())->anchoredPosition(), (platform::Vec2{0, 0}));

    MsgCtrl* line = MsgCtrl::Create2(root, 1536, 36, 290, 18, 36, &game);
    EXPECT_EQ(platform::RectTransform::Of(line->gameObject())->sizeDelta(), (platform::Vec2{1536, 36}));
    line->SetSizePosition(100, 50, 1, 2);
    EXPECT_EQ(line->offsetX, 1);
    EXPECT_EQ(line->offsetY, 2);
    EXPECT_EQ(platform::RectTransform::Of(line->SubLabel()->gameObject())->sizeDelta(), (platform::Vec2{100, 50}));
}

TEST_F(MsgCtrlTest, OutlineAndDefaultColourApplyToBothLabels) {
    ctrl->SetOutline(false);
    EXPECT_EQ(ctrl->gameObject()->GetComponent<platform::Outline>(), nullptr);
    ctrl->SetOutline(true);
    for (platform::Text* t : {ctrl->MainLabel(), ctrl->SubLabel()}) {
        auto* o = t->gameObject()->GetComponent<platform::Outline>();
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->enabled());
        EXPECT_EQ(o->effectDistance(), (platform::Vec2{2, -2}));
        EXPECT_EQ(o->effectColor(), (platform::Color{0, 0, 0, 0.9f}));
        EXPECT_TRUE(o->useGraphicAlpha());
    }
    ctrl->SetOutline(false);
    EXPECT_FALSE(ctrl->gameObject()->GetComponent<platform::Outline>()->enabled());
    ctrl->SetDefaultColor(0, 0, 0, 1);
    EXPECT_EQ(ctrl->SubLabel()->color(), (platform::Color{0, 0, 0, 1}));
    MsgCtrl::SetTextProperty(ctrl->SubLabel(), 30, 4);
    EXPECT_EQ(ctrl->SubLabel()->color(), MsgCtrl::ColorTable[4]);
    MsgCtrl::SetTextProperty(ctrl->SubLabel(), 30, 10);
    EXPECT_EQ(ctrl->SubLabel()->color(), MsgCtrl::ColorTable[4]);
}

TEST_F(MsgCtrlTest, TagsFollowTheColourTableAndFontSize) {
    const char* expected[] = {"FFFFFFFF", "FF0000FF", "FFFF00FF", "00FFFFFF", "00FF00FF",
                              "FF00FFFF", "FF7F00FF", "999999FF", "B27FFFFF", "FF99CCFF"};
    for (int k = 0; k < MsgCtrl::COLOR_COUNT; ++k)
        EXPECT_EQ(MsgCtrl::OpenColorTag(k), std::string("<color=#") + expected[k] + ">") << k;
    EXPECT_EQ(MsgCtrl::OpenColorTag2(6, 51), "<color=#FF7F0033>");
    EXPECT_EQ(MsgCtrl::CloseColorTag(), "</color>");
    EXPECT_EQ(ctrl->OpenSizeTag(), "<size=66>");
    for (auto [size, tag] : {std::pair{36, "<size=54>"}, std::pair{35, "<size=52>"}}) {
        MsgCtrl* other = MsgCtrl::Create(root, 0, 0, size, &game);
        EXPECT_EQ(other->OpenSizeTag(), tag);
    }
}

TEST_F(MsgCtrlTest, WaitPerCharacterFollowsTheTextSpeed) {
    const int waits[] = {8, 7, 6, 5, 5, 4, 3, 3, 2, 1, 1};
    for (int setting = 0; setting <= 10; ++setting) {
        SetSpeed(setting);
        ctrl->Clear();
        ctrl->Regist(Text("ab"));
        EXPECT_EQ(ctrl->grid().waitData[0][0], waits[setting]) << "setting " << setting;
        EXPECT_EQ(ctrl->timer, waits[setting]);
    }
}

struct MarkupCase {
    const char* name;
    const char* text;
    const char* markup; // the line complete, with its line feed
};

TEST_F(MsgCtrlTest, CompleteLinesAreCompactRichText) {
    const MarkupCase cases[] = {
        {"plain and table characters", "ab@0@4", "abあお\n"},
        {"colour 1 on three letters, colour 0 on the fourth", "%C1abc%C0d", "<color=#FF0000FF>abc</color>d\n"},
        {"colour code with a letter gives 0 and eats it", "%Cxab", "ab\n"},
        {"two colours in a row", "%c2a%c3b", "<color=#FFFF00FF>a</color><color=#00FFFFFF>b</color>\n"},
        {"size 2 / S / s large, others normal", "%M2a%Mxb%MSc%Msd%M0e", "<size=66>a</size>b<size=66>cd</size>e\n"},
        {"%+ is large until a size code", "%+ab%M0c", "<size=66>ab</size>c\n"},
        {"size tags sit inside colour tags", "%+a%C1b%C0c",
         "<size=66>a</size><color=#FF0000FF><size=66>b</size></color><size=66>c</size>\n"},
        {"escapes", "\\\\\\\"\\nx", "\\\"x\n"},
        {"percent, tab, dropped codes", "%%\t%D123a%W0b%qc", "% abc\n"},
        {"flag code without digits is flag 0", "x%Fy", "x0y\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Complete(c.text), c.markup) << c.name;
}

TEST_F(MsgCtrlTest, FlagCodesInsertTheDecimalValue) {
    game.SetUFlag(12, -12);
    game.SetUFlag(0, 7);
    EXPECT_EQ(Complete("%C1%n12!"), "<color=#FF0000FF>-12!</color>\n");
    EXPECT_EQ(ctrl->numChars[0], 4);
    EXPECT_EQ(Complete("%f%N12"), "7-12\n");
}

TEST_F(MsgCtrlTest, TypingFadesTheNewestCharacterInOverItsWait) {
    ctrl->Regist(Text("%W4abc"));
    ASSERT_TRUE(ctrl->IsBusy());
    std::vector<std::vector<int>> frames;
    while (ctrl->IsBusy()) {
        ctrl->Exec();
        frames.push_back(Alphas(ctrl->MainText()));
    }
    const std::vector<std::vector<int>> expected = {
        {}, {}, {}, {51}, {102}, {153}, {204}, {255, 51}, {255, 102}, {255, 153}, {255, 204},
    };
    ASSERT_EQ(frames.size(), expected.size() + 1);
    for (size_t f = 0; f < expected.size(); ++f) EXPECT_EQ(frames[f], expected[f]) << "frame " << f;
    // The last character ends the line, which is then drawn compact.
    EXPECT_EQ(ctrl->MainText(), "abc\n");
}

TEST_F(MsgCtrlTest, WaitOneShowsEachCharacterOneFrameAtHalfStrength) {
    SetSpeed(10);
    ctrl->Regist(Text("%C2ab"));
    ctrl->Exec();
    EXPECT_EQ(ctrl->MainText(), "<color=#FFFF0080>a</color>");
    ctrl->Exec();
    EXPECT_EQ(ctrl->MainText(), "<color=#FFFF00FF>ab</color>\n");
    EXPECT_FALSE(ctrl->IsBusy());
}

TEST_F(MsgCtrlTest, FramesPerLineAtSeveralSpeeds) {
    // Each of the ten characters waits its wait; the last frame shows it.
    for (auto [setting, wait] : {std::pair{0, 8}, std::pair{5, 4}, std::pair{8, 2}, std::pair{10, 1}}) {
        SetSpeed(setting);
        ctrl->Clear();
        ctrl->Regist(Text("0123456789"));
        EXPECT_EQ(FramesUntilIdle(), 10 * wait) << "setting " << setting;
        EXPECT_EQ(ctrl->MainText(), "0123456789\n");
    }
}

TEST_F(MsgCtrlTest, ZeroWaitCharactersShowTogether) {
    ctrl->Regist(Text("%W0abc"));
    EXPECT_FALSE(ctrl->IsBusy());
    EXPECT_EQ(ctrl->dispLines, 1);
    ctrl->Exec();
    EXPECT_EQ(ctrl->MainText(), "abc\n");

    ctrl->Clear();
    ctrl->Regist(Text(""));
    EXPECT_FALSE(ctrl->IsBusy());
    EXPECT_EQ(ctrl->dispLines, 1);
    EXPECT_EQ(ctrl->GetLines(), 1);

    // Zero-wait characters between waited ones appear with the one before.
    SetSpeed(5);
    ctrl->Clear();
    ctrl->Regist(Text("a%W0bc%W4d"));
    for (int f = 0; f < 4; ++f) ctrl->Exec();
    EXPECT_EQ(ctrl->dispChars, 3);
    EXPECT_EQ(Alphas(ctrl->MainText()).size(), 3u);
}

TEST_F(MsgCtrlTest, AQueuedLineStartsAfterTheLastCharacterOfTheFirst) {
    SetSpeed(5); // wait 4
    ctrl->Regist(Text("ab"));
    ctrl->Regist(Text("cd"));
    EXPECT_EQ(ctrl->GetLines(), 2);
    for (int f = 0; f < 7; ++f) {
        ctrl->Exec();
        EXPECT_EQ(ctrl->dispLines, 0) << f;
    }
    // The frame that shows "b" moves on to the second line, whose first
    // character then waits its own four frames.
    ctrl->Exec();
    EXPECT_EQ(ctrl->dispLines, 1);
    EXPECT_EQ(ctrl->MainText(), "ab\n");
    EXPECT_EQ(FramesUntilIdle(), 8);
    EXPECT_EQ(ctrl->MainText(), "ab\ncd\n");
}

TEST_F(MsgCtrlTest, CancelShowsEveryLineWithALineFeedEach) {
    SetSpeed(0);
    ctrl->Regist(Text("one"));
    ctrl->Regist(Text("%C4two"));
    ctrl->Regist(Text("three"));
    ctrl->Exec();
    ctrl->Cancel();
    EXPECT_FALSE(ctrl->IsBusy());
    ctrl->Exec();
    EXPECT_EQ(ctrl->MainText(), "one\n<color=#00FF00FF>two</color>\nthree\n");
}

TEST_F(MsgCtrlTest, SubLabelIsSeparateAndClearEmptiesBoth) {
    ctrl->Regist(Text("typed"));
    ctrl->Cancel();
    ctrl->Exec();
    ctrl->SetMessageDirect("caption");
    EXPECT_EQ(ctrl->MainText(), "typed\n");
    EXPECT_EQ(ctrl->SubText(), "caption");
    ctrl->Clear();
    EXPECT_EQ(ctrl->MainText(), "");
    EXPECT_EQ(ctrl->SubText(), "");
    EXPECT_EQ(ctrl->GetLines(), 0);
    EXPECT_TRUE(ctrl->IsEmpty());
}

TEST_F(MsgCtrlTest, ClickLatchLastsUntilPolledOrOneFrameMore) {
    auto frame = [] { platform::SceneManager::Instance().Frame(1.0f / 60); };
    frame(); // the control's first frame starts it

    // Not polled in its own frame: seen in the next, then gone.
    ctrl->OnClick();
    frame();
    EXPECT_TRUE(ctrl->IsMessageForward());
    frame();
    EXPECT_FALSE(ctrl->IsMessageForward());

    // Polled in its own frame: gone after that frame.
    ctrl->OnClick();
    EXPECT_TRUE(ctrl->IsMessageForward());
    frame();
    EXPECT_FALSE(ctrl->IsMessageForward());

    // Arriving after this frame's poll: still seen in the next frame.
    EXPECT_FALSE(ctrl->IsMessageForward());
    ctrl->OnClick();
    frame();
    EXPECT_TRUE(ctrl->IsMessageForward());

    // The decide button in this frame's trigger mask.
    frame();
    auto& pad = Common::Pad::Instance()->GetPadStatus();
    pad.trigger = Common::Pad::BUTTON_A;
    EXPECT_TRUE(ctrl->IsMessageForward());
    pad.trigger = Common::Pad::BUTTON_B;
    EXPECT_FALSE(ctrl->IsMessageForward());

    // The latch needs no call at a frame's end: the text log's many
    // controls, never clicked, leave the frame loop's update list.
    const size_t updated = platform::SceneManager::Instance().updatedCount();
    for (int i = 0; i < 20; ++i) MsgCtrl::Create(root, 280, -25, 44, &game);
    frame();
    frame();
    EXPECT_EQ(platform::SceneManager::Instance().updatedCount(), updated);
}

// The newest character fades in by its own wait while the timer counts
// down the next one's; a next wait longer than its own holds it at 0.
TEST_F(MsgCtrlTest, NewestCharacterFadesByItsOwnWait) {
    struct Case {
        const char* text;
        std::vector<std::vector<int>> frames; // alphas of the frames after the first shows
    };
    const Case cases[] = {
        // Wait 8, then 2: 255 - 2 * 255 / 9 and 255 - 1 * 255 / 9.
        {"%W8a%W2b", {{199}, {227}}},
        // Wait 2, then 8: 255 - t * 255 / 3 is negative down to t = 3.
        {"%W2a%W8b", {{0}, {0}, {0}, {0}, {0}, {0}, {85}, {170}}},
        // A zero-wait character shown with the one before a waited one is
        // the newest: 255 - t * 255 / 1 is 0 for every t of the wait.
        {"%W4a%W0b%W4c", {{255, 0}, {255, 0}, {255, 0}, {255, 0}}},
        // A steady wait: 255 - t * 255 / 5.
        {"%W4ab", {{51}, {102}, {153}, {204}}},
    };
    for (const Case& c : cases) {
        ctrl->Clear();
        ctrl->Regist(Text(c.text));
        std::vector<std::vector<int>> frames;
        while (ctrl->IsBusy()) {
            ctrl->Exec();
            if (ctrl->IsBusy() && ctrl->dispChars > 0) frames.push_back(Alphas(ctrl->MainText()));
        }
        EXPECT_EQ(frames, c.frames) << c.text;
    }
    // A mixed line types within range throughout.
    ctrl->Clear();
    ctrl->Regist(Text("a%W9bc%W1de%W30f"));
    while (ctrl->IsBusy()) {
        ctrl->Exec();
        for (int a : Alphas(ctrl->MainText())) {
            EXPECT_GE(a, 0);
            EXPECT_LE(a, 255);
        }
    }
}

// Reset empties the grid and the counters, and the control types again
// afterwards; Refresh leaves everything as it is; IsEmpty tells whether any
// line was registered.
TEST_F(MsgCtrlTest, ResetRefreshAndIsEmpty) {
    EXPECT_TRUE(ctrl->IsEmpty());
    ctrl->Regist(Text("%W4abc"));
    ctrl->Exec();
    EXPECT_FALSE(ctrl->IsEmpty());
    const int timer = ctrl->timer;
    const std::string text = ctrl->MainText();
    ctrl->Refresh();
    EXPECT_TRUE(ctrl->IsBusy());
    EXPECT_EQ(ctrl->timer, timer);
    EXPECT_EQ(ctrl->MainText(), text);
    ctrl->Reset();
    EXPECT_TRUE(ctrl->IsEmpty());
    EXPECT_FALSE(ctrl->IsBusy());
    EXPECT_EQ(ctrl->timer, 0);
    EXPECT_EQ(ctrl->numChars[0], 0);
    EXPECT_EQ(ctrl->grid().charData[0][0], u'\0');
    EXPECT_EQ(ctrl->grid().waitData[0][0], 0);
    // The emptied control types again from a fresh grid.
    ctrl->Regist(Text("xy"));
    ctrl->Cancel();
    ctrl->Exec();
    EXPECT_EQ(ctrl->MainText(), "xy\n");
}

TEST_F(MsgCtrlTest, TextBeyondTheGridIsDroppedSafely) {
    // A 17th line between two clears.
    for (int i = 0; i < MsgCtrl::MAX_LINES + 2; ++i) ctrl->Regist(Text("x"));
    EXPECT_EQ(ctrl->GetLines(), MsgCtrl::MAX_LINES);
    EXPECT_TRUE(Logged("dropped"));
    ctrl->Cancel();
    ctrl->Exec();
    std::string sixteen;
    for (int i = 0; i < MsgCtrl::MAX_LINES; ++i) sixteen += "x\n";
    EXPECT_EQ(ctrl->MainText(), sixteen);

    // The 51st character on: clipped, the codes after still read.
    EXPECT_EQ(Complete(std::string(60, 'a')), std::string(50, 'a') + "\n");
    EXPECT_EQ(ctrl->numChars[0], 50);

    const MarkupCase cases[] = {
        {"flag 512 and more", "a%F512b%F99999999999c", "abc\n"},
        {"code outside the table", "a@9b", "ab\n"},
        {"colour code cut off", "ab%C", "ab\n"},
        {"size code cut off", "ab%m", "ab\n"},
        {"percent at the end", "ab%", "ab\n"},
        {"backslash at the end", "ab\\", "ab\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Complete(c.text), c.markup) << c.name;

    // A two-byte code and a control code cut off by the end of the array,
    // with no terminating 0.
    for (const Bytes& raw : {Bytes{'a', 0xC0}, Bytes{'a', '%', 'C'}, Bytes{'a', '%'}, Bytes{'a', '%', 'W', '9'}}) {
        ctrl->Clear();
        ctrl->Regist(raw);
        ctrl->Cancel();
        ctrl->Exec();
        EXPECT_EQ(ctrl->MainText(), "a\n");
    }
}

TEST_F(MsgCtrlTest, WithoutAnEngineTheControlStillTypes) {
    MsgCtrl* bare = MsgCtrl::Create(root, 0, 0, 36, nullptr);
    bare->Regist(Text("a@0%F3b"));
    EXPECT_EQ(bare->grid().waitData[0][0], 4);
    bare->Cancel();
    bare->Exec();
    EXPECT_EQ(bare->MainText(), "a0b\n");
}

} // namespace
} // namespace Adv
