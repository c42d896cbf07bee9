// Malformed skeleton files: which are rejected, which load with a logged
// repair, and what the repair is.
#include <gtest/gtest.h>

#include "SkeletonTestFixture.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonLoader.h"

namespace {

using namespace platform;
using skeleton_test::LogCapture;

// A file that must not load at all. The warning is a part of the logged message, enough to show
// that the file was refused for the intended reason and not for some other fault.
struct RejectRow {
    const char* what;
    const char* json;
    const char* warning;
};

// Covers text that is no JSON object, then bones, then slots. A parent must be listed before its
// child; this one rule also refuses a bone that is its own parent, and since parents always come
// earlier, no cycle can form. Names must be unique because parents and slots refer to bones by
// name.
const RejectRow kRejected[] = {
    {"not JSON", "{ \"bones\": [", "not a JSON object"},
    {"empty text", "", "not a JSON object"},
    {"an array", "[]", "not a JSON object"},
    {"no bones", "{}", "bones: missing"},
    {"empty bones", R"({"bones": []})", "bones: missing"},
    {"bone not an object", R"({"bones": [3]})", "bone 0: is not an object"},
    {"bone without name", R"({"bones": [{"x": 1}]})", "needs a unique name"},
    {"bone name a number", R"({"bones": [{"name": 7}]})", "needs a unique name"},
    {"duplicate bone", R"({"bones": [{"name": "a"}, {"name": "a"}]})", "needs a unique name"},
    {"unknown parent", R"({"bones": [{"name": "a"}, {"name": "b", "parent": "zz"}]})", "parent is not an earlier bone"},
    {"parent after child", R"({"bones": [{"name": "b", "parent": "a"}, {"name": "a"}]})", "parent is not an earlier bone"},
    {"own parent", R"({"bones": [{"name": "a", "parent": "a"}]})", "parent is not an earlier bone"},
    {"slots not an array", R"({"bones": [{"name": "a"}], "slots": {}})", "slots: is not an array"},
    {"slot of unknown bone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "bone does not exist"},
    {"slot without bone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s"}]})", "bone does not exist"},
    {"duplicate slot", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}, {"name": "s", "bone": "a"}]})",
     "needs a unique name"},
};

// Errors in the structure, such as a missing name or an unknown bone, make the whole load return
// null. Single faulty values are repaired instead, as the table further down shows.
TEST(SkeletonLoader, UntrustworthyStructureIsRejected) {
    for (const RejectRow& row : kRejected) {
        SCOPED_TRACE(row.what);
        // A new capture for each row, so that a warning from an earlier file cannot satisfy this
        // one.
        LogCapture log;
        EXPECT_EQ(SkeletonLoader::Load(row.json, "bad"), nullptr);
        EXPECT_TRUE(log.Contains(row.warning)) << (log.warnings.empty() ? "no warning" : log.warnings[0]);
    }
}

// A sound file around one faulty value: one bone "a" at (5, 0), one slot "s"
// on it with attachment "pic", and an animation "anim" keyed at 0 and 2 s.
std::string WithSlotAndAnimation(const std::string& bone, const std::string& attachment, const std::string& slotExtra,
                                 const std::string& animation) {
    // Each argument is pasted behind the fixed keys of its object, so it must be empty or start
    // with a comma. A row may repeat a key that is already there: with ", \"width\": -4" the
    // attachment has width 4 and then -4, and the rows count on the parser keeping the later
    // value. The animation text lands beside "bones" inside "anim", which is where a duration or
    // slot timelines belong.
    return R"({"bones": [{"name": "a")" + bone + R"(}], "slots": [{"name": "s", "bone": "a", "attachment": "pic")" +
           slotExtra + R"(, "attachments": {"pic": {"path": "Test/pic", "width": 4, "height": 4)" + attachment +
           R"(}}}], "animations": {"anim": {"bones": {"a": {"rotate": [{"time": 0, "value": 0}, {"time": 2, "value": 20}]}})" +
           animation + "}}}";
}

// A file with one faulty value that must still load. The text is a std::string because it is put
// together at run time, and the check is a plain function pointer, so its lambda cannot capture
// anything.
struct RepairRow {
    const char* what;
    std::string json;
    const char* warning;
    // Checks what the loader made of the faulty value.
    void (*check)(const SkeletonData&);
};

// The attachment shown by the first slot in the setup pose, or null when its index is negative,
// which stands for none. The pointer refers into the given data and is valid as long as that is. A
// missing slot throws from at().
const RegionAttachment* Pic(const SkeletonData& d) {
    const SlotData& s = d.slots.at(0);
    return s.attachment < 0 ? nullptr : &s.attachments[static_cast<size_t>(s.attachment)];
}

// A bad number becomes 0 and a bad colour the default one. A bad duration falls back to the last
// key, here the rotate key at 2 s. An attachment with an unacceptable path is dropped whole, and a
// name that matches no attachment turns into index -1. A timeline is left out if its slot is
// unknown, its keys are not an array, or none of its keys is usable.
const RepairRow kRepaired[] = {
    {"number as text", WithSlotAndAnimation(R"(, "x": "5")", "", "", ""), "'x' is not a number",
     [](const SkeletonData& d) { EXPECT_EQ(d.bones[0].x, 0); }},
    {"number beyond float", WithSlotAndAnimation(R"(, "rotation": 1e300)", "", "", ""), "'rotation' is out of range",
     [](const SkeletonData& d) { EXPECT_EQ(d.bones[0].rotation, 0); }},
    {"negative width", WithSlotAndAnimation("", R"(, "width": -4)", "", ""), "'width' is negative",
     [](const SkeletonData& d) { EXPECT_EQ(Pic(d)->width, 0); }},
    {"bad colour", WithSlotAndAnimation("", "", R"(, "color": "red")", ""), "colour 'red'",
     [](const SkeletonData& d) { EXPECT_EQ(d.slots[0].color, Color{}); }},
    {"unknown setup attachment", WithSlotAndAnimation("", "", R"(, "attachment": "nope")", ""), "no attachment 'nope'",
     [](const SkeletonData& d) { EXPECT_EQ(Pic(d), nullptr); }},
    {"path climbing out", WithSlotAndAnimation("", R"(, "path": "../../etc/passwd")", "", ""), "relative resource path",
     [](const SkeletonData& d) { EXPECT_TRUE(d.slots[0].attachments.empty()); }},
    {"absolute path", WithSlotAndAnimation("", R"(, "path": "/etc/passwd")", "", ""), "relative resource path",
     [](const SkeletonData& d) { EXPECT_TRUE(d.slots[0].attachments.empty()); }},
    {"backslash path", WithSlotAndAnimation("", R"(, "path": "Spine\\..\\x")", "", ""), "relative resource path",
     [](const SkeletonData& d) { EXPECT_TRUE(d.slots[0].attachments.empty()); }},
    {"negative duration", WithSlotAndAnimation("", "", "", R"(, "duration": -3)"), "duration is not a non-negative",
     [](const SkeletonData& d) { EXPECT_EQ(d.FindAnimation("anim")->duration, 2); }},
    {"duration as text", WithSlotAndAnimation("", "", "", R"(, "duration": "long")"), "'duration' is not a number",
     [](const SkeletonData& d) { EXPECT_EQ(d.FindAnimation("anim")->duration, 2); }},
    {"timeline of unknown bone", WithSlotAndAnimation("", "", "", R"(, "slots": {"zz": {"color": []}})"),
     "no such slot",
     [](const SkeletonData& d) { EXPECT_TRUE(d.FindAnimation("anim")->colorTimelines.empty()); }},
    {"unknown timeline type", WithSlotAndAnimation("", "", "", R"(, "slots": {"s": {"shear": []}})"),
     "unknown timeline",
     [](const SkeletonData& d) { EXPECT_EQ(d.FindAnimation("anim")->boneTimelines.size(), 1u); }},
    {"negative key time, keys out of order",
     WithSlotAndAnimation("", "", "", R"(, "slots": {"s": {"color": [{"time": 1, "color": "000000"}, {"time": -1}]}})"),
     "'time' is negative",
     [](const SkeletonData& d) {
         // The keys come as 1 and -1. The negative time is raised to 0 and the keys are then
         // sorted, giving 0 and 1. The colours must move along with their times: the key now in
         // front had no colour and gets the default, while the black one belongs to time 1.
         const auto& tl = d.FindAnimation("anim")->colorTimelines.at(0);
         EXPECT_EQ(tl.times, (std::vector<float>{0, 1}));
         EXPECT_EQ(tl.colors[0], Color{});
     }},
    {"unknown curve", WithSlotAndAnimation("", "", "", R"(, "slots": {"s": {"color": [{"time": 0, "curve": "bezier"}]}})"),
     "unknown curve 'bezier'",
     [](const SkeletonData& d) { EXPECT_FALSE(d.FindAnimation("anim")->colorTimelines.at(0).stepped[0]); }},
    {"unknown attachment key",
     WithSlotAndAnimation("", "", "", R"(, "slots": {"s": {"attachment": [{"time": 1, "name": "other"}]}})"),
     "no attachment 'other'",
     [](const SkeletonData& d) { EXPECT_EQ(d.FindAnimation("anim")->attachmentTimelines.at(0).attachments[0], -1); }},
    {"key not an object", WithSlotAndAnimation("", "", "", R"(, "slots": {"s": {"color": [5]}})"),
     "is not an object; dropped",
     [](const SkeletonData& d) { EXPECT_TRUE(d.FindAnimation("anim")->colorTimelines.empty()); }},
    {"timeline not an array", WithSlotAndAnimation("", "", "", R"(, "slots": {"s": {"color": {}}})"),
     "is not an array of keys",
     [](const SkeletonData& d) { EXPECT_TRUE(d.FindAnimation("anim")->colorTimelines.empty()); }},
};

TEST(SkeletonLoader, FaultyValuesAreLoggedAndRepaired) {
    for (const RepairRow& row : kRepaired) {
        SCOPED_TRACE(row.what);
        LogCapture log;
        const auto data = SkeletonLoader::Load(row.json, "repair");
        ASSERT_NE(data, nullptr);
        // Besides the repaired value, the log must name the fault, so that a silent repair fails
        // the row.
        EXPECT_TRUE(log.Contains(row.warning)) << (log.warnings.empty() ? "no warning" : log.warnings[0]);
        row.check(*data);
        // Whatever was repaired, the result poses and plays without trouble.
        Skeleton skeleton(data);
        AnimationState state(data);
        ASSERT_NE(state.SetAnimation("anim", true), nullptr);
        // 200 frames are about 3.33 s, so the 2 s animation passes its end once and starts over.
        // Nothing is compared after this; the steps just have to run through on repaired data.
        for (int i = 0; i < 200; ++i) state.Update(1.0f / 60);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
}

// The counterpart to the tables above: a loader that warned about good input would pass those rows
// and fail here. The rig is also the one other tests play, so its bone count, attachments and
// durations are pinned down too.
TEST(SkeletonLoader, ASoundFileLoadsWithoutWarnings) {
    LogCapture log;
    const auto data = SkeletonLoader::Load(skeleton_test::kRigJson, "rig");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(log.warnings.empty()) << log.warnings[0];
    EXPECT_EQ(data->bones.size(), 3u);
    EXPECT_EQ(data->slots[1].attachments.size(), 2u);
    EXPECT_EQ(data->FindAnimation("swing")->duration, 2);
    EXPECT_EQ(data->FindAnimation("instant")->duration, 0); // no keys, no duration
}

} // namespace
