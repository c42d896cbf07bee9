/*
 * Builds the chapter names and descriptions once and looks them up by position. The constructor
 * fills the list in index order: the empty entry, the 21 story rows, then generated entries for
 * titles 4 and 5. Entry turns a title and chapter into such a position and At does the bounded
 * read, so both fall back to entry 0.
 */
#include "adv/screens/chart/TitleInfoList.h"

#include "platform/core/Log.h"

#include <string>

namespace Adv {
namespace {

// Titles 1 to 3: the story's chapter names and their one- or two-line
// blurbs.
const char* const kStory[21][2] = {
    {"時計店", "商店街の時計店から、\n家宝の懐中時計が消えた…"},
    {"夜の工房", "夜の工房に集められた人々。\nミナが語る真相とは…"},
    {"霧の港", "朝霧の港に停まる一隻の船。\n積荷の数が合わない…"},
    {"古書店", "古書店の奥で見つかった\n書きかけの手紙…"},
    {"雨の駅", "雨の駅で待ち続ける女。\n約束の相手は現れない…"},
    {"旧校舎", "取り壊しの決まった旧校舎に\n灯りがともる…"},
    {"時の鍵", "止まった時計が指す時刻。\nすべての鍵がそろう…"},
    {"花火の夜", "夏祭りの夜、花火の音に\n紛れた悲鳴…"},
    {"写真館", "古い写真に写る\nもう一人の少女…"},
    {"灯台", "岬の灯台守が消えた。\n残されたのは航海日誌…"},
    {"温室", "温室で枯れた一輪の蘭。\n世話係は何を隠す…"},
    {"鐘楼", "真夜中に鳴るはずのない\n教会の鐘…"},
    {"硝子細工", "硝子工房の作品が\nひとつだけ割られていた…"},
    {"終着駅", "終着駅のホームで\nすべてがつながる…"},
    {"月見坂", "月見坂の屋敷に届いた\n差出人のない招待状…"},
    {"茶会", "茶会の席で倒れた客。\n湯呑みに残る香り…"},
    {"蔵", "開かずの蔵の錠前に\n新しい傷…"},
    {"人形師", "人形師の工房に並ぶ\n顔のない人形…"},
    {"夜行列車", "夜行列車の個室から\n乗客が消えた…"},
    {"時計塔", "町の時計塔が\n一時間遅れて鳴った…"},
    {"夜明け", "長い夜が明ける。\n最後の謎が解ける…"},
};

} // namespace

const TitleInfoList& TitleInfoList::Instance() {
    static const TitleInfoList list;
    return list;
}

TitleInfoList::TitleInfoList() {
    data.reserve(ENTRY_COUNT);
    data.emplace_back("   ", "本文なし", 0);
    // The rows must stay in title and chapter order, because their position is the only link to a
    // chapter.
    for (const auto& row : kStory) data.emplace_back(row[0], row[1], 0);
    for (int title = 4; title <= 5; ++title) {
        for (int c = 1; c <= CHAPTERS_PER_TITLE; ++c) {
            const std::string tc = std::to_string(title) + "-" + std::to_string(c);
            data.emplace_back(tc, "本文" + tc, 0);
        }
    }
}

const TitleInfo& TitleInfoList::At(int i) const {
    if (i < 0 || i >= static_cast<int>(data.size())) {
        ADV_LOG(Debug) << "chapter table: no entry " << i << "; the empty entry is used";
        return data[0];
    }
    return data[static_cast<size_t>(i)];
}

// Title 2, chapter 3 gives 1 * 7 + 3 = 10, the tenth story row. Numbers outside the table go
// through At(-1), which logs and returns entry 0.
const TitleInfo& TitleInfoList::Entry(int title, int chapter) const {
    if (title < 1 || title > 5 || chapter < 1 || chapter > CHAPTERS_PER_TITLE) return At(-1);
    return At((title - 1) * CHAPTERS_PER_TITLE + chapter);
}

} // namespace Adv
