// The adventure scene's end-code handling: next scene, GlobalData and the
// progress keys for each kind of end code, and the codes out of range.
#include "common/global/GlobalData.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "frontend/AdvEndCode.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

using Common::GlobalData;
using Common::PlayerPrefsWrapper;

std::string TitleKey(int t) {
    char k[24];
    std::snprintf(k, sizeof k, "title%03d", t);
    return k;
}

struct Row {
    int f;
    int t, c;        // on entry
    int stored;      // "title{t}" before
    int written;     // "title{t}" after
    int t2, c2;      // GlobalData afterwards
    bool next;       // ToNextChapter afterwards
    int history;     // "title_history" afterwards (from 0)
    bool copied;     // system flags copied into GlobalFlag
    bool fade;       // music fades out
    int exit;
};

constexpr int TOP = AdvEndCode::EXIT_TOP, ADV = AdvEndCode::EXIT_ADV, PASS = AdvEndCode::EXIT_PASS;

class AdvEndCodeTest : public ::testing::TestWithParam<Row> {
protected:
    testsupport::PrefsTestEnv prefs;
};

TEST_P(AdvEndCodeTest, NextSceneGlobalDataAndProgressKeys) {
    const Row& r = GetParam();
    GlobalData& g = GlobalData::Instance();
    g.Reset();
    g.SetCurrentTitleNo(r.t);
    g.SetCurrentChapterNo(r.c);
    g.SetCurrentDataNo(r.f > 1000 ? 3 : 0);
    PlayerPrefsWrapper::SetInt(TitleKey(r.t), r.stored);
    std::array<int32_t, 128> sflag{};
    for (int k = 0; k < 128; ++k) sflag[static_cast<size_t>(k)] = 100 + k;

    const AdvEndCode::Result out = AdvEndCode::Apply(r.f, sflag);

    EXPECT_EQ(out.exit, r.exit);
    EXPECT_EQ(out.fadeOutBgm, r.fade);
    EXPECT_EQ(PlayerPrefsWrapper::GetInt(TitleKey(r.t), -1), r.written);
    EXPECT_EQ(g.CurrentTitleNo(), r.t2);
    EXPECT_EQ(g.CurrentChapterNo(), r.c2);
    EXPECT_EQ(g.ToNextChapter(), r.next);
    EXPECT_EQ(PlayerPrefsWrapper::GetInt("title_history", 0), r.history);
    EXPECT_EQ(g.GlobalFlag[127], r.copied ? 227 : 0);
    EXPECT_EQ(g.GlobalFlag[0], r.copied ? 100 : 0);
    if (r.f > 1000) {
        EXPECT_EQ(g.CurrentDataNo(), 3) << "the slot the menu chose stays for the new engine";
    }
}

// f, entry, stored, written, GlobalData afterwards, history, copied, fade, scene.
INSTANTIATE_TEST_SUITE_P(
    WorkedRows, AdvEndCodeTest,
    ::testing::Values(
        Row{-1, 1, 3, 0, 3, 1, 4, true, 1 << 0, true, false, ADV},
        Row{-1, 1, 3, 5, 5, 1, 4, true, 1 << 0, true, false, ADV},      // a replay never lowers the key
        Row{-1, 1, 7, 2, 7, 2, 1, true, 1 << 1, true, false, ADV},
        Row{-1, 3, 7, 0, 7, 1, 1, false, 1 << 3, true, false, TOP},
        Row{-1, 5, 7, 0, 7, 1, 1, false, 0, false, false, TOP},
        Row{-114, 2, 5, 0, 5, 3, 1, true, 1 << 2, true, false, ADV},
        Row{-100, 2, 2, 0, 2, 1, 1, true, 1 << 0, true, false, ADV},
        Row{-3, 31, 1, 0, 1, 1, 1, false, 0, false, false, PASS},
        Row{0, 2, 4, 3, 3, 2, 4, false, 0, false, true, TOP},
        Row{0, 31, 1, 0, 0, 31, 1, false, 0, false, true, PASS},
        Row{109, 1, 2, 0, 0, 2, 3, false, 0, false, true, ADV},
        Row{1003, 2, 6, 0, 0, 2, 6, false, 0, false, true, ADV},
        // A jump past the story reloads "Adv" at title 1, chapter 1.
        Row{130, 1, 1, 0, 0, 1, 1, false, 0, false, true, ADV}));

// Codes and positions outside what the engine and the front end produce.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, AdvEndCodeTest,
    ::testing::Values(
        // The engine reports no code from 1 to 99: back to the title, not frozen.
        Row{5, 2, 3, 0, 0, 2, 3, false, 0, false, true, TOP},
        // Continue codes far past the last chapter: no history bit past 31.
        Row{INT_MIN, 1, 2, 0, 2, 1, 1, false, 0, true, false, TOP},
        Row{-100 - 7 * 40, 1, 2, 0, 2, 1, 1, false, 0, true, false, TOP},
        Row{INT_MAX, 1, 2, 0, 0, 1, 2, false, 0, false, true, ADV},
        // Titles with no chapter table row: no table index, no progress key.
        Row{-1, 9, 1, 0, 0, 1, 1, false, 0, false, false, TOP},
        Row{-1, 0, 1, 0, 0, 1, 1, false, 0, false, false, TOP},
        // A chapter out of range writes no progress and still moves on.
        Row{-1, 2, 99, 0, 0, 3, 1, true, 1 << 2, true, false, ADV}));

} // namespace
