#include "platform/app/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiRaycaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

class PointerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Instance().Reset();
        Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        Screen::SetSize(1920, 1080);
        SceneManager::Instance().Reset();
    }
    SceneObject* NewCanvas(const char* name, int order = 0) {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<Canvas>()->SetSortingOrder(order);
        return o;
    }
    // A 200 x 100 image centred at layout (x, y).
    SceneObject* Box(SceneObject* parent, const char* name, float x, float y) {
        SceneObject* o = SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta({200, 100});
        rt->SetAnchoredPosition({x, y});
        o->AddComponent<Image>();
        return o;
    }
    std::string HitName(float sx, float sy) {
        SceneObject* o = UiRaycaster::Raycast({sx, sy}, Screen::width(), Screen::height());
        return o ? o->name() : "-";
    }
};

TEST_F(PointerInputTest, HitTestingTopmostFirst) {
    struct Case {
        const char* what;
        int screenW, screenH;
        Vec2 point; // screen pixels
        const char* want;
    };
    // Layout: A at the centre, B over its right half (drawn later), C in a
    // canvas sorted below (over the same spot as B, but under it), D in a
    // group that lets input pass, H in a group under it that starts
    // afresh, E with raycastTarget off, F scaled x2, G outside a mask's rect.
    SceneObject* main = NewCanvas("Main", 0);
    SceneObject* low = NewCanvas("Low", -5);
    Box(main, "A", 0, 0);
    Box(main, "B", 100, 0);
    Box(low, "C", 150, 0);
    Box(low, "Under", -600, 300);
    SceneObject* group = SceneObject::Create("Group", main);
    group->AddComponent<RectTransform>();
    group->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Box(group, "D", -600, 300);
    SceneObject* afresh = SceneObject::Create("Afresh", group);
    afresh->AddComponent<RectTransform>();
    afresh->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    Box(afresh, "H", 0, 300);
    Box(main, "E", 600, 300)->GetComponent<Image>()->SetRaycastTarget(false);
    Box(main, "F", -600, -300)->SetLocalScale({2, 2, 1});
    SceneObject* mask = Box(main, "Mask", 600, -300);
    mask->AddComponent<RectMask>();
    Box(mask, "G", 150, 0);
    SceneManager::Instance().Frame(1 / 60.0f);

    const Case cases[] = {
        {"centre: A", 1920, 1080, {960 - 50, 540}, "A"},
        {"overlap: the later sibling wins", 1920, 1080, {960 + 50, 540}, "B"},
        {"lower sorting order is under", 1920, 1080, {960 + 190, 540}, "B"},
        {"only the low canvas there", 1920, 1080, {960 + 240, 540}, "C"},
        {"a group that lets input pass", 1920, 1080, {360, 240}, "Under"},
        {"a group under it that starts afresh", 1920, 1080, {960, 240}, "H"},
        {"raycast target off", 1920, 1080, {1560, 240}, "-"},
        {"scaled object: inside its doubled rect", 1920, 1080, {360 + 180, 840 + 90}, "F"},
        {"scaled object: outside it", 1920, 1080, {360 + 220, 840}, "-"},
        {"clipped by the mask", 1920, 1080, {1560 + 150, 840}, "-"},
        {"inside the mask", 1920, 1080, {1560 + 80, 840}, "G"},
        {"outside everything", 1920, 1080, {50, 50}, "-"},
        {"half-size screen", 960, 540, {480 - 25, 270}, "A"},
        {"letter-box bars above and below", 1440, 1080, {720 - 37, 540}, "A"},
        {"in the top bar", 1440, 1080, {720, 60}, "-"},
        {"pillar box: B", 2520, 1080, {1260 + 50, 540}, "B"},
        {"pillar box: left of the layout", 2520, 1080, {100, 540}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetSize(c.screenW, c.screenH);
        EXPECT_EQ(HitName(c.point.x, c.point.y), c.want);
    }
}

struct Recorder : public Cloneable<Recorder>,
                  public IPointerEnterHandler,
                  public IPointerExitHandler,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnPointerEnter(PointerEventData&) override { log->push_back(tag + ":enter"); }
    void OnPointerExit(PointerEventData&) override { log->push_back(tag + ":exit"); }
    void OnPointerDown(PointerEventData&) override { log->push_back(tag + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(tag + ":up"); }
    void OnPointerClick(PointerEventData& e) override {
        log->push_back(tag + ":click@" + std::to_string(static_cast<int>(e.layoutPosition.x)));
    }
};

TEST_F(PointerInputTest, MouseHoverPressAndClick) {
    SceneObject* canvas = NewCanvas("C");
    std::vector<std::string> log;
    SceneObject* a = Box(canvas, "A", -300, 0);
    SceneObject* b = Box(canvas, "B", 300, 0);
    for (auto [o, t] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
        auto* r = o->AddComponent<Recorder>();
        r->log = &log;
        r->tag = t;
    }
    EventSystem* es = EventSystem::Ensure();
    Vec2 pa{960 - 300, 540}, pb{960 + 300, 540}, nowhere{10, 10};
    es->ProcessPointer(-1, nowhere, false, false, true);
    es->ProcessPointer(-1, pa, false, false, true);
    es->ProcessPointer(-1, pa, true, false, true);
    es->ProcessPointer(-1, pa, false, true, true);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click@-300"}));
    log.clear();
    // Pressed on A, released over B: up goes to A, no click.
    es->ProcessPointer(-1, pa, true, false, true);
    es->ProcessPointer(-1, pb, false, false, true);
    es->ProcessPointer(-1, pb, false, true, true);
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:exit", "b:enter", "a:up"}));
    log.clear();
    // A touch enters on its press and leaves on its release.
    es->ProcessPointer(-1, nowhere, false, false, true);
    log.clear();
    es->ProcessPointer(7, pb, true, false, false);
    es->ProcessPointer(7, pb, false, true, false);
    EXPECT_EQ(log, (std::vector<std::string>{"b:enter", "b:down", "b:up", "b:click@300", "b:exit"}));
}

TEST_F(PointerInputTest, ButtonStatesClicksAndBlockingGroups) {
    SceneObject* canvas = NewCanvas("C");
    SceneObject* o = Box(canvas, "Button", 0, 0);
    auto* button = o->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    SceneManager::Instance().Frame(1 / 60.0f);
    EventSystem* es = EventSystem::current();
    ASSERT_TRUE(es);
    Image* img = o->GetComponent<Image>();
    Vec2 p{960, 540};

    EXPECT_EQ(button->currentState(), SelectionState::Normal);
    es->ProcessPointer(-1, p, false, false, true);
    EXPECT_EQ(button->currentState(), SelectionState::Highlighted);
    EXPECT_FLOAT_EQ(img->tint().r, button->colors().highlightedColor.r);
    es->ProcessPointer(-1, p, true, false, true);
    EXPECT_EQ(button->currentState(), SelectionState::Pressed);
    es->ProcessPointer(-1, p, false, true, true);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    EXPECT_EQ(button->currentState(), SelectionState::Disabled);
    es->ProcessPointer(-1, p, true, false, true);
    es->ProcessPointer(-1, p, false, true, true);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);

    // A group over the button that blocks takes the clicks from it only
    // when it has a graphic of its own; one that lets input pass stops
    // the button getting any.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    es->ProcessPointer(-1, p, true, false, true);
    es->ProcessPointer(-1, p, false, true, true);
    EXPECT_EQ(clicks, 1);
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    EXPECT_EQ(button->currentState(), SelectionState::Disabled);
    // The button sees the group's change in its next update.
    SceneManager::Instance().Frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(img->tint().r, button->colors().disabledColor.r * button->colors().colorMultiplier);
    group->SetInteractable(true);
    SceneManager::Instance().Frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(img->tint().r, button->colors().normalColor.r * button->colors().colorMultiplier);

    // Keyboard selection shows the highlight; sprite states swap sprites.
    es->ProcessPointer(-1, {10, 10}, false, false, true);
    button->Select();
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(button->currentState(), SelectionState::Highlighted);
    SpriteState ss;
    ss.highlightedSprite = Sprite::Whole(Texture::FromPixels(1, 1, {1, 2, 3, 255}));
    button->SetSpriteState(ss);
    button->SetTransition(SelectableTransition::SpriteSwap);
    EXPECT_EQ(img->activeSprite(), ss.highlightedSprite);
    es->SetSelectedGameObject(nullptr);
    EXPECT_EQ(img->overrideSprite(), nullptr);
    EXPECT_FLOAT_EQ(img->tint().r, 1.0f);
}

// Whether an object takes input under the groups above it is remembered
// until the tree changes; every change that can alter the answer must be
// seen at once.
TEST_F(PointerInputTest, InteractableFollowsEveryChangeOfTheGroupsAbove) {
    SceneObject* canvas = NewCanvas("C");
    SceneObject* panel = SceneObject::Create("Panel", canvas);
    SceneObject* other = SceneObject::Create("Other", canvas);
    SceneObject* o = Box(panel, "Button", 0, 0);
    auto* outer = canvas->AddComponent<CanvasGroup>();
    CanvasGroup* inner = nullptr;
    struct Case {
        const char* what;
        std::function<void()> change;
        bool want;
    };
    std::vector<Case> cases = {
        {"no group says no", [] {}, true},
        {"the canvas's group says no", [&] { outer->SetInteractable(false); }, false},
        {"that group switched off", [&] { outer->SetEnabled(false); }, true},
        {"and on again", [&] { outer->SetEnabled(true); }, false},
        {"a group below it starts afresh", [&] {
             inner = panel->AddComponent<CanvasGroup>();
             inner->SetIgnoreParentGroups(true);
         },
         true},
        {"no longer afresh", [&] { inner->SetIgnoreParentGroups(false); }, false},
        {"the button moved out from under both", [&] { o->SetParent(nullptr); }, true},
        {"moved back under the panel", [&] { o->SetParent(panel); }, false},
        {"the canvas's group says yes", [&] { outer->SetInteractable(true); }, true},
        {"the panel's group says no", [&] { inner->SetInteractable(false); }, false},
        {"the panel's group destroyed", [&] { SceneObject::DestroyImmediate(inner); }, true},
        {"a group that says no added", [&] { panel->AddComponent<CanvasGroup>()->SetInteractable(false); }, false},
        {"the button moved to a sibling without one", [&] { o->SetParent(other); }, true},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(CanvasGroup::InteractableAt(o), c.want) << c.what;
        // Asked again without a change: the same answer.
        EXPECT_EQ(CanvasGroup::InteractableAt(o), c.want) << c.what;
    }
}

TEST_F(PointerInputTest, EventTriggerEntriesAndDragThatCancelsAClick) {
    SceneObject* canvas = NewCanvas("C");
    SceneObject* view = Box(canvas, "View", 0, 0);
    view->GetComponent<RectTransform>()->SetSizeDelta({400, 200});
    view->AddComponent<RectMask>();
    SceneObject* content = SceneObject::Create("Content", view);
    auto* crt = content->AddComponent<RectTransform>();
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 1000});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(crt);
    scroll->SetHorizontal(false);
    SceneObject* item = Box(content, "Item", 0, -100);
    item->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    auto* trigger = item->AddComponent<EventTrigger>();
    std::vector<std::string> log;
    trigger->Add(EventTriggerType::PointerClick, [&](PointerEventData&) { log.push_back("click"); });
    trigger->Add(EventTriggerType::PointerDown, [&](PointerEventData&) { log.push_back("down"); });
    SceneManager::Instance().Frame(1 / 60.0f);
    EventSystem* es = EventSystem::current();
    Vec2 p{960, 540 - 100 + 100};
    es->ProcessPointer(-1, p, true, false, true);
    es->ProcessPointer(-1, p, false, true, true);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click"}));

    // Replacing the whole list.
    std::vector<EventTrigger::Entry> entries(1);
    entries[0].eventID = EventTriggerType::PointerUp;
    entries[0].callback.AddListener([&](PointerEventData&) { log.push_back("up"); });
    trigger->SetTriggers(entries);
    log.clear();
    es->ProcessPointer(-1, p, true, false, true);
    es->ProcessPointer(-1, p, false, true, true);
    EXPECT_EQ(log, (std::vector<std::string>{"up"}));

    // The trigger handles drags itself here, so the scroll view is not
    // reached; without the trigger the drag scrolls and no click follows.
    SceneObject::DestroyImmediate(trigger);
    auto* button = item->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    float before = scroll->verticalNormalizedPosition();
    EXPECT_FLOAT_EQ(before, 1.0f);
    es->ProcessPointer(-1, p, true, false, true);
    es->ProcessPointer(-1, {p.x, p.y - 60}, false, false, true);
    es->ProcessPointer(-1, {p.x, p.y - 120}, false, false, true);
    es->ProcessPointer(-1, {p.x, p.y - 120}, false, true, true);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 120);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 120.0f / 800, 1e-4);
}

// The hit test runs when the pointer moved, a button changed or something
// that takes hits moved, appeared or vanished; not on frames in which only
// the look of the screen changed (a bobbing prompt that takes no hits, a
// colour, a fade). Rows moving under a pointer that stands still still get
// enter and exit.
TEST_F(PointerInputTest, HitTestOnlyWhenThePointerOrWhatItCanHitChanged) {
    Input::Reset();
    SceneObject* canvas = NewCanvas("C");
    SceneObject* content = SceneObject::Create("Content", canvas);
    content->AddComponent<RectTransform>()->SetSizeDelta({200, 400});
    std::vector<std::string> log;
    SceneObject* rows[3];
    for (int i = 0; i < 3; ++i) {
        const std::string tag = "r" + std::to_string(i);
        rows[i] = Box(content, tag.c_str(), 0, -100.0f * i);
        auto* r = rows[i]->AddComponent<Recorder>();
        r->log = &log;
        r->tag = tag;
    }
    SceneObject* cover = Box(canvas, "Cover", 0, 0);
    auto* coverRecorder = cover->AddComponent<Recorder>();
    coverRecorder->log = &log;
    coverRecorder->tag = "cover";
    cover->SetActive(false);
    SceneObject* prompt = Box(canvas, "Prompt", 0, 0);
    prompt->GetComponent<Image>()->SetRaycastTarget(false);
    auto* promptRt = prompt->GetComponent<RectTransform>();
    auto* group = canvas->AddComponent<CanvasGroup>();
    EventSystem::Ensure();

    Input::InjectMousePosition({960, 540});
    auto frame = [] {
        SceneManager::Instance().Frame(1 / 60.0f);
        Input::BeginFrame();
    };
    frame();
    ASSERT_EQ(log, (std::vector<std::string>{"r0:enter"}));
    log.clear();

    auto raycasts = UiRaycaster::raycastCount();
    for (int i = 0; i < 30; ++i) {
        promptRt->SetAnchoredPosition({0, static_cast<float>(i % 5)});
        prompt->SetLocalScale({1.0f + (i % 3) * 0.1f, 1, 1});
        rows[1]->GetComponent<Image>()->SetColor({1, 1, 1, (i % 10) / 10.0f});
        group->SetAlpha(1 - (i % 4) * 0.1f);
        frame();
    }
    EXPECT_EQ(UiRaycaster::raycastCount(), raycasts) << "the look changed, nothing that takes hits did";
    EXPECT_TRUE(log.empty());

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> want;
    };
    auto* contentRt = content->GetComponent<RectTransform>();
    const Step steps[] = {
        {"the list scrolls one row up under the still pointer", [&] { contentRt->SetAnchoredPosition({0, 100}); },
         {"r0:exit", "r1:enter"}},
        {"a row is moved by its own position", [&] { rows[2]->SetLocalPosition({0, -100, 0}); },
         {"r1:exit", "r2:enter"}},
        {"that row stops taking hits", [&] { rows[2]->GetComponent<Image>()->SetRaycastTarget(false); },
         {"r2:exit", "r1:enter"}},
        {"a hidden row is shown over it", [&] { cover->SetActive(true); }, {"r1:exit", "cover:enter"}},
        // A hidden object's handlers do not run: no exit for the cover.
        {"and hidden again", [&] { cover->SetActive(false); }, {"r1:enter"}},
        {"the list's group stops taking the pointer", [&] { content->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         {"r1:exit"}},
        {"and takes it again", [&] { content->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true); }, {"r1:enter"}},
        {"its graphic is switched off", [&] { rows[1]->GetComponent<Image>()->SetEnabled(false); }, {"r1:exit"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        frame();
        EXPECT_EQ(log, s.want);
        log.clear();
        // Then, with nothing changed, the pointer costs nothing.
        raycasts = UiRaycaster::raycastCount();
        for (int i = 0; i < 5; ++i) frame();
        EXPECT_EQ(UiRaycaster::raycastCount(), raycasts);
    }

    // A press with the pointer still tests again.
    rows[1]->GetComponent<Image>()->SetEnabled(true);
    frame();
    log.clear();
    raycasts = UiRaycaster::raycastCount();
    Input::InjectMouseButton(0, true);
    frame();
    EXPECT_GT(UiRaycaster::raycastCount(), raycasts);
    EXPECT_EQ(log, (std::vector<std::string>{"r1:down"}));
    Input::Reset();
}

// A scene may place an event system that it switches on only at times (the
// adventure scene's runs only while the download dialog is open). Off, it
// reads no input, so it must not stand in for the one that does: a click
// still reaches its target when the placed one was off from the start,
// after it was on and went off, and, while it is on beside another, the
// click is handled once.
TEST_F(PointerInputTest, AnEventSystemSwitchedOffDoesNotSwallowThePointer) {
    Input::Reset();
    SceneObject* canvas = NewCanvas("C");
    std::vector<std::string> log;
    auto* r = Box(canvas, "A", 0, 0)->AddComponent<Recorder>();
    r->log = &log;
    r->tag = "a";
    SceneObject* placed = SceneObject::Create("Placed");
    placed->SetActive(false);
    placed->AddComponent<EventSystem>();

    auto frame = [] {
        SceneManager::Instance().Frame(1 / 60.0f);
        Input::BeginFrame();
    };
    auto click = [&] {
        log.clear();
        Input::InjectMousePosition({960, 540});
        Input::InjectMouseButton(0, true);
        frame();
        Input::InjectMouseButton(0, false);
        frame();
        Input::InjectMousePosition({10, 10});
        frame();
        return log;
    };
    const std::vector<std::string> clicked{"a:enter", "a:down", "a:up", "a:click@0", "a:exit"};

    EventSystem* es = EventSystem::Ensure();
    ASSERT_NE(es, nullptr);
    EXPECT_NE(es->gameObject(), placed);
    EXPECT_EQ(click(), clicked) << "the placed one, off from the start";

    SceneManager::Instance().Reset();
    canvas = NewCanvas("C");
    r = Box(canvas, "A", 0, 0)->AddComponent<Recorder>();
    r->log = &log;
    r->tag = "a";
    placed = SceneObject::Create("Placed");
    placed->AddComponent<EventSystem>();
    ASSERT_EQ(EventSystem::Ensure()->gameObject(), placed);
    EXPECT_EQ(click(), clicked) << "the placed one, on";
    placed->SetActive(false);
    EXPECT_NE(EventSystem::Ensure()->gameObject(), placed);
    EXPECT_EQ(click(), clicked) << "the placed one, gone off";
    placed->SetActive(true);
    EXPECT_EQ(click(), clicked) << "the placed one on again beside the other";
    Input::Reset();
}

} // namespace
