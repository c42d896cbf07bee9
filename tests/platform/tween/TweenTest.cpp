/*
 * Checks the easing curves by themselves, then runs tweens on scene objects by stepping the scene
 * manager in fixed frames of a sixtieth of a second. A test creates an object, starts a tween with
 * options, steps a known number of frames and compares positions, scales, callback logs or frame
 * counts. The scene manager and the tween list are shared by the whole process, so the fixture
 * resets them around each test. Expected frame counts are seconds times 60, with any delay added
 * first.
 */
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/tween/EaseType.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Durations in the tests are chosen to be whole numbers of these frames: 0.5 s is 30 frames and
// 0.3 s is 18.
constexpr float kFrame = 1.0f / 60;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::Instance().Reset(); }
    void TearDown() override { SceneManager::Instance().Reset(); }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) SceneManager::Instance().Frame(kFrame);
    }
    // Frames until onComplete, or -1 within the limit.
    static int FramesUntil(const bool& done, int limit = 1000) {
        for (int f = 1; f <= limit; ++f) {
            Step();
            if (done) return f;
        }
        return -1;
    }
    // Sets only time and ease; delay, speed and callbacks keep their defaults until the test fills
    // them in.
    static TweenOptions Timed(float time, EaseType ease = EaseType::Linear) {
        TweenOptions o;
        o.time = time;
        o.ease = ease;
        return o;
    }
};

TEST(EaseTest, CurvesMatchHandValues) {
    const float pi = 3.14159265f;
    struct Case {
        const char* name;
        float t;
        float expected;
    } cases[] = {
        {"linear", 0.25f, 0.25f},
        {"easeInQuad", 0.5f, 0.25f},
        {"easeOutQuad", 0.5f, 0.75f},
        {"easeInOutQuad", 0.25f, 0.125f},
        {"easeInCubic", 0.5f, 0.125f},
        {"easeOutCubic", 0.5f, 0.875f},
        {"easeInOutCubic", 0.75f, 0.9375f},
        {"easeInQuart", 0.5f, 0.0625f},
        {"easeOutQuart", 0.5f, 0.9375f},
        {"easeInQuint", 0.5f, 0.03125f},
        {"easeOutQuint", 0.5f, 0.96875f},
        {"easeInSine", 0.5f, 1 - std::cos(pi / 4)},
        {"easeOutSine", 0.5f, std::sin(pi / 4)},
        {"easeInOutSine", 0.25f, (1 - std::cos(pi / 4)) / 2},
        {"easeInOutSine", 0.5f, 0.5f},
        {"easeInExpo", 0.5f, 1.0f / 32},
        {"easeOutExpo", 0.5f, 1 - 1.0f / 32},
        {"easeInCirc", 0.5f, 1 - std::sqrt(0.75f)},
        {"easeOutCirc", 0.5f, std::sqrt(0.75f)},
        {"easeInBack", 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)}, // t^2 ((s+1)t - s)
        {"easeOutBounce", 0.2f, 7.5625f * 0.04f},
        {"easeInBounce", 0.8f, 1 - 7.5625f * 0.04f},
        {"easeOutElastic", 0.5f, std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.075f) * 2 * pi / 0.3f) + 1},
    };
    for (const auto& c : cases) {
        auto type = EaseTypeFromName(c.name);
        // Stops the test on an unknown name, since the result is dereferenced on the next line.
        ASSERT_TRUE(type) << c.name;
        EXPECT_NEAR(Ease(*type, c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
        EXPECT_STREQ(EaseTypeName(*type), c.name);
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on the values running without gaps from 0 to
    // EaseInOutBounce. A curve added after that one is not covered until this bound moves.
    for (int i = 0; i <= static_cast<int>(EaseType::EaseInOutBounce); ++i) {
        auto type = static_cast<EaseType>(i);
        EXPECT_EQ(Ease(type, 0), 0.0f) << EaseTypeName(type);
        // Compared exactly, not nearly: a finished tween has to land on its target with no
        // rounding left over. Progress past 1 is held at the end value.
        EXPECT_EQ(Ease(type, 1), 1.0f) << EaseTypeName(type);
        EXPECT_EQ(Ease(type, 2), 1.0f) << EaseTypeName(type);
        EXPECT_EQ(EaseTypeFromName(EaseTypeName(type)), type);
    }
    // Names are matched by case, and EaseTypeOrLinear turns an unknown name into Linear instead of
    // failing.
    EXPECT_FALSE(EaseTypeFromName("easeinCubic"));
    EXPECT_EQ(EaseTypeOrLinear("wobble"), EaseType::Linear);
}

// With a speed above zero the duration is distance / speed and the given time is ignored; the
// delay is added either way. The scroll case is 0.5 / 1 + 0.25 = 0.75 s, which is 45 frames.
TEST_F(TweenTest, TimedTweensEndInExactFrameCounts) {
    struct Case {
        float time, delay, speed, distance;
        int frames;
    } cases[] = {
        {0.5f, 0, 0, 100, 30},
        {0.3f, 0, 0, 100, 18},
        {0.3f, 0.1f, 0, 100, 24},
        {0.1f, 0.5f, 0, 100, 36},
        {0, 0, 0, 100, 1},          // no time: ends in the first step
        {9, 0, 600, 300, 30},       // 300 units at 600/s: 0.5 s, time ignored
        {1, 0.25f, 1, 0.5f, 45},    // a normalised scroll of half the range
        {1, 0, 600, 0, 1},          // no distance: at once
    };
    for (const auto& c : cases) {
        // Starts each case with an empty scene, so a tween left from a failed case cannot call
        // back into that case's done, which is out of scope by now.
        SceneManager::Instance().Reset();
        auto* o = SceneObject::Create("o");
        bool done = false;
        TweenOptions opt = Timed(c.time);
        opt.delay = c.delay;
        opt.speed = c.speed;
        opt.onComplete = [&] { done = true; };
        Tween::MoveAxisTo(o, TweenAxis::X, c.distance, opt);
        EXPECT_EQ(FramesUntil(done), c.frames) << "time " << c.time << " delay " << c.delay << " speed " << c.speed;
        EXPECT_EQ(o->localPosition().x, c.distance);
        // The tween is already off the list once the frame that completed it has ended.
        EXPECT_EQ(Tween::Count(o), 0u);
    }
}

TEST_F(TweenTest, ValueTweenReportsEasedValuesThenCompletes) {
    auto* o = SceneObject::Create("o");
    std::vector<std::string> log;
    TweenOptions opt = Timed(0.5f, EaseType::EaseInCubic);
    // Values are logged as rounded thousandths, so 0.25 becomes "u250" and small float errors do
    // not break the string comparison.
    opt.onUpdate = [&](float v) { log.push_back("u" + std::to_string(static_cast<int>(std::lround(v * 1000)))); };
    opt.onComplete = [&] { log.push_back("done"); };
    Tween::ValueTo(o, 0, 2, opt);
    Step(15); // half way: 2 * 0.5^3
    ASSERT_EQ(log.size(), 15u);
    EXPECT_EQ(log.back(), "u250");
    Step(15);
    // Thirty updates and one completion. The last update reports the end value before onComplete
    // runs, and the assert protects the two indexed reads below.
    ASSERT_EQ(log.size(), 31u);
    EXPECT_EQ(log[29], "u2000");
    EXPECT_EQ(log[30], "done");
    Step(5);
    EXPECT_EQ(log.size(), 31u);
}

TEST_F(TweenTest, DelayedMoveReadsItsStartWhenItBegins) {
    auto* o = SceneObject::Create("o");
    o->SetLocalPosition({-300, 40, 2});
    TweenOptions opt = Timed(0.3f, EaseType::EaseOutSine);
    opt.delay = 0.2f;
    Tween::MoveAxisTo(o, TweenAxis::X, 0, opt);
    // The delay of 0.2 s is 12 frames, so 5 frames here and 7 below end on the step where the move
    // begins. Had the start been read at the MoveAxisTo call, x would be -300 there instead of
    // -600.
    Step(5);
    o->SetLocalPosition({-600, 40, 2}); // moved during the delay
    Step(7);                            // the start step: progress 0
    EXPECT_NEAR(o->localPosition().x, -600, 1e-3);
    Step(9); // half of 0.3 s
    // Half way, easeOutSine gives sin(pi / 4), about 0.707, so x is about -600 + 424 = -176.
    EXPECT_NEAR(o->localPosition().x, -600 + 600 * std::sin(3.14159265f / 4), 0.05);
    EXPECT_EQ(o->localPosition().y, 40); // other axes untouched
    EXPECT_EQ(o->localPosition().z, 2);
    Step(9);
    EXPECT_EQ(o->localPosition().x, 0);
}

TEST_F(TweenTest, MoveAndScaleOfAllAxes) {
    auto* o = SceneObject::Create("o");
    o->SetLocalScale({0, 0, 1});
    // Scale and move run together on one object with different lengths: after 30 frames the scale
    // is finished and the move is half way.
    Tween::ScaleTo(o, {1, 2, 1}, Timed(0.5f));
    Tween::MoveTo(o, {60, -60, 6}, Timed(1.0f));
    Step(30);
    EXPECT_EQ(o->localScale(), (Vec3{1, 2, 1}));
    EXPECT_NEAR(o->localPosition().x, 30, 1e-3);
    EXPECT_NEAR(o->localPosition().y, -30, 1e-3);
    EXPECT_NEAR(o->localPosition().z, 3, 1e-3);
    Step(30);
    EXPECT_EQ(o->localPosition(), (Vec3{60, -60, 6}));
}

TEST_F(TweenTest, NewerMoveReplacesTheRunningOneButValueTweensRunSideBySide) {
    auto* o = SceneObject::Create("o");
    bool firstDone = false, secondDone = false;
    TweenOptions first = Timed(1.0f);
    first.onComplete = [&] { firstDone = true; };
    Tween::Id a = Tween::MoveAxisTo(o, TweenAxis::X, 100, first);
    Step(30);
    TweenOptions second = Timed(0.5f);
    second.onComplete = [&] { secondDone = true; };
    Tween::MoveAxisTo(o, TweenAxis::Y, 10, second); // another axis still replaces the move
    Step();
    EXPECT_FALSE(Tween::IsRunning(a));
    float xAtReplace = o->localPosition().x;
    // Brings the total to 71 frames, more than the 60 the first move needed. So firstDone staying
    // false shows that it was dropped without completing, not that it was still on its way.
    Step(40);
    EXPECT_FALSE(firstDone);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(o->localPosition().x, xAtReplace);
    EXPECT_EQ(o->localPosition().y, 10);

    // A scale does not replace a move; two value tweens of one object both finish.
    int valuesDone = 0;
    TweenOptions v = Timed(0.2f);
    v.onComplete = [&] { ++valuesDone; };
    Tween::ValueTo(o, 0, 1, v);
    Tween::ValueTo(o, 1, 0, v);
    Tween::MoveAxisTo(o, TweenAxis::X, 0, Timed(0.2f));
    Tween::ScaleTo(o, {2, 2, 2}, Timed(0.2f));
    // Two values, one move and one scale are all kept, since only tweens of the same kind, other
    // than value tweens, replace each other.
    EXPECT_EQ(Tween::Count(o), 4u);
    Step(12);
    EXPECT_EQ(valuesDone, 2);
    EXPECT_EQ(o->localPosition().x, 0);
    EXPECT_EQ(o->localScale().x, 2);
}

TEST_F(TweenTest, DelayedNewerMoveTakesOverOnlyWhenItStarts) {
    auto* o = SceneObject::Create("o");
    Tween::Id running = Tween::MoveAxisTo(o, TweenAxis::X, 100, Timed(1.0f));
    TweenOptions later = Timed(0.1f);
    later.delay = 0.5f;
    Tween::MoveAxisTo(o, TweenAxis::X, -100, later);
    // One frame short of the 0.5 s delay: the waiting move has not touched the running one, which
    // is at 100 * 29 / 60, about 48.3. The next frame starts the new move and ends the old one.
    Step(29);
    EXPECT_TRUE(Tween::IsRunning(running));
    EXPECT_NEAR(o->localPosition().x, 100 * 29 / 60.0f, 1e-3);
    Step();
    EXPECT_FALSE(Tween::IsRunning(running));
    Step(6);
    EXPECT_EQ(o->localPosition().x, -100);
}

TEST_F(TweenTest, DestroyedObjectEndsItsTweensSilently) {
    auto* o = SceneObject::Create("o");
    auto* child = SceneObject::Create("child", o);
    int updates = 0;
    bool done = false;
    TweenOptions opt = Timed(0.5f);
    opt.onUpdate = [&](float) { ++updates; };
    opt.onComplete = [&] { done = true; };
    Tween::ValueTo(child, 0, 1, opt);
    Tween::ScaleTo(child, {3, 3, 3}, opt);
    Step(10);
    // Both tweens share the counter, so 10 frames give 20 updates.
    EXPECT_EQ(updates, 20);
    SceneObject::Destroy(o); // the parent: the child goes with it
    Step(40);
    EXPECT_EQ(updates, 20);
    EXPECT_FALSE(done);
    EXPECT_EQ(Tween::Count(), 0u);
}

TEST_F(TweenTest, CallbacksStopWithTheirOwnerAndWaitWhileInactive) {
    auto* o = SceneObject::Create("o");
    auto* owner = SceneObject::Create("owner");
    int updates = 0;
    TweenOptions opt = Timed(0.5f);
    opt.onUpdate = [&](float) { ++updates; };
    // The owner is a separate object from the one that moves, so the test can destroy it and leave
    // the move running.
    opt.callbackOwner = owner;
    Tween::MoveAxisTo(o, TweenAxis::X, 30, opt);
    Step(5);
    // An inactive object's tween stands still and resumes where it was. The move covers 1 unit a
    // frame, so 5 frames before and 5 after the pause give x = 10, and the 10 frames between add
    // nothing.
    o->SetActive(false);
    Step(10);
    EXPECT_EQ(updates, 5);
    o->SetActive(true);
    Step(5);
    EXPECT_EQ(updates, 10);
    EXPECT_NEAR(o->localPosition().x, 10, 1e-3);
    SceneObject::Destroy(owner);
    Step(20);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(o->localPosition().x, 30); // the move itself finishes
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    auto* o = SceneObject::Create("o");
    std::vector<int> doneAt;
    TweenOptions second = Timed(0.25f);
    second.onComplete = [&] { doneAt.push_back(static_cast<int>(Time::frameCount())); };
    TweenOptions first = Timed(0.25f);
    // The tween started here takes its first step in the following frame. That makes the
    // completions fall on frames 15 and 30, with no frame lost or counted twice between them.
    first.onComplete = [&] {
        doneAt.push_back(static_cast<int>(Time::frameCount()));
        Tween::ScaleTo(o, {0, 0, 0}, second); // replaces nothing: it is the only scale now
    };
    Tween::ScaleTo(o, {2, 2, 2}, first);
    Step(40);
    EXPECT_EQ(doneAt, (std::vector<int>{15, 30}));
    EXPECT_EQ(o->localScale(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, TweenStartedInAnUpdateStepsFromTheNextFrame) {
    struct Starter : Component {
        bool done = false;
        int startFrame = -1;
        void Update() override {
            // Starts one tween only. Value tweens do not replace each other, so without this check
            // every frame would add another.
            if (startFrame >= 0) return;
            startFrame = static_cast<int>(Time::frameCount());
            TweenOptions o;
            o.time = 0.5f;
            o.onComplete = [this] { done = true; };
            o.callbackOwner = this;
            Tween::ValueTo(gameObject(), 0, 1, o);
        }
    };
    auto* s = SceneObject::Create("s")->AddComponent<Starter>();
    while (!s->done && Time::frameCount() < 100) Step();
    // The starting frame does not count as a step: a tween begun in frame N finishes in frame N +
    // 30.
    EXPECT_EQ(Time::frameCount() - s->startFrame, 30);
}

TEST_F(TweenTest, ResetDropsTweensAndLaterTweensStillRun) {
    auto* o = SceneObject::Create("o");
    Tween::ValueTo(o, 0, 1, Timed(1));
    SceneManager::Instance().Reset();
    EXPECT_EQ(Tween::Count(), 0u);
    // A fresh object is needed, as the reset also cleared the scene that held o.
    auto* p = SceneObject::Create("p");
    Tween::MoveAxisTo(p, TweenAxis::Z, 5, Timed(0.1f));
    Step(6);
    EXPECT_EQ(p->localPosition().z, 5);
    // A null object gives id 0 and starts nothing.
    EXPECT_EQ(Tween::MoveTo(nullptr, {}, Timed(1)), 0u);
}

} // namespace
