/*
 * Checks how progress marks are packed into 32-bit words, and which of two places each word lives
 * in: the preference store, under a numbered key, or the user-flag array that the test shares with
 * the object under test. Tests put the current selection or section number into flags 130 and 131,
 * call the marking methods, then look at the raw key or flag as well as at the answer read back.
 * Numbers without a word, and flag arrays that are too short, must leave everything untouched. The
 * store is process-wide, so it is reset around each test.
 */
#include "adv/engine/progress/ProgressBits.h"

#include "common/prefs/PlayerPrefsWrapper.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

using Adv::ProgressBits;
using Common::PlayerPrefsWrapper;

namespace {

class ProgressBitsTest : public ::testing::Test {
protected:
    // Runs after env_ is built, and the destructor body runs before env_ goes, so both resets
    // happen inside the test environment.
    ProgressBitsTest() { PlayerPrefsWrapper::ResetForTests(); }
    ~ProgressBitsTest() override { PlayerPrefsWrapper::ResetForTests(); }

    // An absent key reads as 0, just like a word with no marks. Where the difference matters the
    // tests ask HasKey instead.
    int Pref(const std::string& key) { return PlayerPrefsWrapper::GetInt(key, 0); }

    testsupport::PrefsTestEnv env_;
    // Declared before bits_, which works directly on this array: what a test writes here is seen
    // by the next call.
    std::array<std::int32_t, 512> flags_{};
    ProgressBits bits_{flags_};
};

// Flag 130 names the selection, here 12, which gives key select_history012. The choice number is
// taken modulo 32, so choice 33 sets bit 1 and choice 1 then counts as done too.
TEST_F(ProgressBitsTest, ChoiceHistoryGoesToTheStoreOrToUserFlags) {
    flags_[130] = 12;
    bits_.SetSelectDone(33);
    EXPECT_EQ(Pref("select_history012"), 1 << 1);
    EXPECT_TRUE(bits_.IsSelectDone(1));
    EXPECT_TRUE(bits_.IsSelectDone(33));
    EXPECT_FALSE(bits_.IsSelectDone(2));

    // 0 marks nothing, but asking about 0 tests bit 0.
    bits_.SetSelectDone(0);
    EXPECT_EQ(Pref("select_history012"), 1 << 1);
    EXPECT_FALSE(bits_.IsSelectDone(0));
    // 32 modulo 32 is 0, so this is a way to set bit 0 that choice 0 itself does not have.
    bits_.SetSelectDone(32);
    EXPECT_TRUE(bits_.IsSelectDone(0));

    // Selections above 999 keep their words in user flags 450 to 511.
    flags_[130] = 1000;
    bits_.SetSelectDone(3);
    EXPECT_EQ(flags_[450], 1 << 3);
    EXPECT_FALSE(PlayerPrefsWrapper::HasKey("select_history1000"));
    EXPECT_TRUE(bits_.IsSelectDone(35));
    flags_[130] = 1061;
    bits_.SetSelectDone(31);
    // Bit 31 is the sign bit, so the word reads as INT_MIN.
    EXPECT_EQ(flags_[511], INT_MIN);

    // No history: selection 0, and numbers with no word (above 1061, negative).
    auto before = flags_;
    for (int s : {0, 1062, -4}) {
        flags_[130] = s;
        bits_.SetSelectDone(5);
        EXPECT_FALSE(bits_.IsSelectDone(5)) << s;
        flags_[130] = before[130];
        EXPECT_EQ(flags_, before) << s;
    }
    EXPECT_FALSE(PlayerPrefsWrapper::HasKey("select_history000"));
    EXPECT_TRUE(env_.Files().empty()) << "marking saves nothing by itself";
}

// 70 is 2 * 32 + 6, so the mark is bit 6 of word 2. Section 6 has the same bit in word 0 and must
// stay unread; zero and negative sections have no mark.
TEST_F(ProgressBitsTest, SectionsAreReadMarksInWordsOf32) {
    bits_.SetSectionDone(70);
    EXPECT_EQ(Pref("section_history002"), 1 << 6);
    bits_.SetSectionDone(0);
    bits_.SetSectionDone(-5);
    EXPECT_FALSE(PlayerPrefsWrapper::HasKey("section_history000"));

    struct Case {
        int section;
        bool done;
    } cases[] = {{70, true}, {71, false}, {6, false}, {0, false}, {-70, false}};
    for (const auto& c : cases) {
        flags_[131] = c.section;
        EXPECT_EQ(bits_.IsSectionDone(), c.done) << c.section;
    }
}

// The thousands pick the group, held within 1 to 5, and the rest picks word and bit. 1999 gives
// group 1 and 999 = 31 * 32 + 7, so diagram131 bit 7; 7040 falls into group 5, with 40 = 32 + 8,
// so diagram501 bit 8.
TEST_F(ProgressBitsTest, UnlockBitsPickGroupWordAndBit) {
    struct Case {
        int n;
        const char* key;
        int bit;
    } cases[] = {
        {5, "diagram100", 5},    {1005, "diagram100", 5}, {1999, "diagram131", 7}, {2037, "diagram201", 5},
        {3000, "diagram300", 0}, {4100, "diagram403", 4}, {7040, "diagram501", 8}, {9990, "diagram530", 30},
    };
    for (const auto& c : cases) {
        PlayerPrefsWrapper::DeleteAll();
        bits_.SetDiagramFlag(c.n);
        EXPECT_EQ(Pref(c.key), 1 << c.bit) << c.n;
        // Flipping the lowest bit gives a number in the same word, 5 becoming 4. Clearing must
        // remove one bit, not the word.
        bits_.SetDiagramFlag(c.n ^ 1); // a neighbour in the same word stays set
        bits_.ClearDiagramFlag(c.n);
        EXPECT_EQ(Pref(c.key), 1 << (c.bit ^ 1)) << c.n;
    }

    // Gallery groups start at 0, so 0 is a valid number here: 2500 is group 2 with 500 = 15 * 32 +
    // 20.
    struct GalleryCase {
        int n;
        const char* key;
        int bit;
    } gallery[] = {{999, "gallery031", 7}, {1000, "gallery100", 0}, {2500, "gallery215", 20}, {0, "gallery000", 0}};
    for (const auto& c : gallery) {
        PlayerPrefsWrapper::DeleteAll();
        bits_.SetGalleryFlag(c.n);
        EXPECT_EQ(Pref(c.key), 1 << c.bit) << c.n;
    }

    PlayerPrefsWrapper::DeleteAll();
    // The two keys below are the names that a word index of -1 would produce if negative numbers
    // were not refused.
    bits_.SetDiagramFlag(-1);
    bits_.SetGalleryFlag(-1);
    EXPECT_FALSE(PlayerPrefsWrapper::HasKey("diagram1-01"));
    EXPECT_FALSE(PlayerPrefsWrapper::HasKey("gallery0-01"));
}

// 9999 is a command for many marks, not a mark. It writes words 0 to 3 whole, 128 marks a group,
// as -1 when setting and 0 when clearing. The 7 placed in word 4 shows where it stops.
TEST_F(ProgressBitsTest, NineNineNineNineCoversTheFirstFourWordsOfEveryGroup) {
    PlayerPrefsWrapper::SetInt("diagram104", 7);
    bits_.SetDiagramFlag(9999);
    for (int g = 1; g <= 5; ++g)
        for (int w = 0; w < 4; ++w) EXPECT_EQ(Pref("diagram" + std::to_string(g) + "0" + std::to_string(w)), -1);
    EXPECT_EQ(Pref("diagram104"), 7);
    EXPECT_FALSE(PlayerPrefsWrapper::HasKey("diagram504"));

    bits_.ClearDiagramFlag(9999);
    for (int g = 1; g <= 5; ++g)
        for (int w = 0; w < 4; ++w) EXPECT_EQ(Pref("diagram" + std::to_string(g) + "0" + std::to_string(w)), 0);
    EXPECT_EQ(Pref("diagram104"), 7);

    bits_.SetGalleryFlag(9999);
    for (int g = 0; g <= 2; ++g)
        for (int w = 0; w < 4; ++w) EXPECT_EQ(Pref("gallery" + std::to_string(g) + "0" + std::to_string(w)), -1);
    EXPECT_FALSE(PlayerPrefsWrapper::HasKey("gallery004"));
}

// Flag 271 holds marks 0 to 31 and flag 272 the higher ones: 40 and 72 both reach bit 8 of 272.
// -29 would fall on the set bit 3 if only its low five bits were used, so it shows that negatives
// are refused first.
TEST_F(ProgressBitsTest, NotebookMarksLiveInUserFlags) {
    flags_[271] = 1 << 3;
    flags_[272] = 1 << 8;
    EXPECT_TRUE(bits_.IsDiagramOn(3));
    EXPECT_FALSE(bits_.IsDiagramOn(8));
    EXPECT_TRUE(bits_.IsDiagramOn(40));
    EXPECT_TRUE(bits_.IsDiagramOn(72)); // beyond 63 still reads flag 272
    EXPECT_FALSE(bits_.IsDiagramOn(35));
    EXPECT_FALSE(bits_.IsDiagramOn(-29));

    // Updated means that flags 271 and 272 differ from the copies in 276 and 277. CheckDiagram
    // refreshes the copies, and a mark added later makes them differ again.
    EXPECT_TRUE(bits_.IsDiagramUpdated());
    bits_.CheckDiagram();
    EXPECT_EQ(flags_[276], 1 << 3);
    EXPECT_EQ(flags_[277], 1 << 8);
    EXPECT_FALSE(bits_.IsDiagramUpdated());
    flags_[272] |= 1;
    EXPECT_TRUE(bits_.IsDiagramUpdated());

    flags_[278] = 2;
    flags_[279] = 1;
    EXPECT_TRUE(bits_.IsMemoItemUpdated());
    EXPECT_TRUE(bits_.IsMemoResearchUpdated());
    // Checking the items settles the research mark as well, while the character mark waits for its
    // own check.
    bits_.CheckMemoItem();
    EXPECT_FALSE(bits_.IsMemoResearchUpdated());
    EXPECT_TRUE(bits_.IsMemoCharUpdated());
    bits_.CheckMemoChar();
    EXPECT_FALSE(bits_.IsMemoCharUpdated());
    flags_[278] = 1;
    bits_.CheckMemoResearch();
    EXPECT_EQ(flags_[278], 0);

    EXPECT_FALSE(bits_.IsMemoUse());
    // -1 is used to show that any value but zero counts, negative ones included.
    flags_[290] = -1;
    EXPECT_TRUE(bits_.IsMemoUse());
    bits_.SetMemoSelect(1);
    EXPECT_EQ(flags_[292], 1);
}

// With 200 flags index 130 still exists, but 271, 276, 292 and 450 do not. Writes to those must be
// dropped and questions about them answered with false.
TEST_F(ProgressBitsTest, AShortFlagArrayIsNeverIndexedPastItsEnd) {
    std::array<std::int32_t, 200> few{};
    ProgressBits bits(few);
    few[130] = 1000;
    bits.SetSelectDone(1);
    EXPECT_FALSE(bits.IsSelectDone(1));
    EXPECT_FALSE(bits.IsDiagramOn(1));
    bits.CheckDiagram();
    bits.SetMemoSelect(1);
    EXPECT_FALSE(bits.IsMemoUse());
}

} // namespace
