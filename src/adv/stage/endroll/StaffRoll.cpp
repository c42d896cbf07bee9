/*
 * Scrolls a list of text lines through a ring of reused rows, driven by the small state machine in
 * Exec: wait (1), fill a row (10), scroll by one row height (11), done (99). The filled row is the
 * one at the bottom of the band, and curIndex and curPos advance together so that this stays true.
 * Place then turns the state into row positions at the end of each Exec.
 */
#include "adv/stage/endroll/StaffRoll.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <array>

namespace Adv {

namespace {

// Role lines and the closing line begin with one ideographic space, name
// lines with two, the joining line with three.
const std::vector<std::string> kCredits = {
    "止まった懐中時計", "", "", "",
    "スタッフ", "", "", "",
    "　シナリオ", "　　朝比奈 透", "", "",
    "　キャラクターデザイン", "　　葉山 しずく", "　　真柴 恵", "", "",
    "　背景美術", "　　遠野 灯", "", "",
    "　プログラム", "　　霧島 航", "　　七瀬 悠", "　　柚木 蓮", "　　白井 奏", "　　久遠 楓", "　　高槻 律", "", "",
    "　サウンド", "　　水無瀬 響", "　　相馬 鈴", "", "",
    "　演出", "　　三雲 朔", "", "",
    "　テスト", "　　日向 凪", "", "",
    "　プロデューサー", "　　東条 誠", "", "", "", "",
    "　　　そして、遊んでくださったあなたへ", "　制作　時計塔工房", "",
};

} // namespace

const std::vector<std::string>& StaffRoll::CreditLines() { return kCredits; }

StaffRoll::StaffRoll(GetTextObject m, const std::vector<std::string>* a) : lines(kCredits) { Init(std::move(m), a); }

void StaffRoll::Init(GetTextObject m, const std::vector<std::string>* a) {
    // A null list keeps the lines already held, so a repeated Init does not bring the fixed
    // credits back.
    if (a) lines = *a;
    texts.clear();
    for (int i = 0; i < STAFFROLL_STR_NUM; ++i) texts[i] = m ? m(i) : nullptr;
    wy = 0;
    disp = 1;
    end = 0;
    // The last row sits at 45 * 24 = 1080, just below the screen, so its text changes while it is
    // hidden.
    curIndex = STAFFROLL_STR_NUM - 1;
    curPos = 0;
    counter = STAFFROLL_START_WAIT;
    counterF = 0;
    counter2 = 0;
    taskNo = 1;
}

platform::SceneObject* StaffRoll::Row(int i) const {
    auto it = texts.find(i);
    return it == texts.end() ? nullptr : it->second.Get();
}

void StaffRoll::SetRowText(int i, const std::string& s) {
    platform::SceneObject* row = Row(i);
    if (auto* label = row ? row->GetComponent<platform::Text>() : nullptr) label->SetText(s);
}

bool StaffRoll::Exec() {
    switch (taskNo) {
    case 1:
        // The countdown leaves counter at 0, and state 10 goes on using it as the index of the
        // next line.
        if (--counter <= 0) taskNo = 10;
        break;
    case 10:
        // The row still holds the text of its previous trip up the screen; clearing it first makes
        // an empty entry a blank row.
        SetRowText(curIndex, "");
        if (end == 0) {
            if (counter >= 0 && static_cast<size_t>(counter) < lines.size()) {
                const std::string& entry = lines[static_cast<size_t>(counter)];
                if (!entry.empty()) SetRowText(curIndex, entry);
                ++counter;
            } else {
                // The blank row of this visit counts as the first of the 25 steps that clear the
                // screen.
                counterF = STAFFROLL_STR_NUM;
                end = 1;
            }
        }
        curIndex = (curIndex + 1) % STAFFROLL_STR_NUM;
        counter2 = STAFFROLL_SCROLL_SPD;
        taskNo = 11;
        break;
    case 11:
        if (--counter2 <= 0) {
            wy -= STAFFROLL_SCROLL_STP;
            if (wy <= -STAFFROLL_STR_H) {
                // Dropping wy from -45 to 0 while curPos moves on by one leaves the visible rows
                // where they were: the second row was at -45 + 45 = 0 and is now the first.
                wy = 0;
                ++curPos;
                // Zero means the list has not run out yet, so it must not be counted down.
                if (counterF != 0 && --counterF == 0) {
                    disp = 0;
                    taskNo = 99;
                } else {
                    taskNo = 10;
                }
            } else {
                counter2 = STAFFROLL_SCROLL_SPD;
            }
        }
        break;
    default: break;
    }
    // Placing after the state change hides the rows in the same call that reports the end, as disp
    // is already 0.
    Place();
    return taskNo == 99;
}

void StaffRoll::Place() {
    // Every row is hidden unless the band shows it; each row's state is
    // worked out first and set once, so a still row costs nothing.
    std::array<bool, STAFFROLL_STR_NUM> shown{};
    std::array<float, STAFFROLL_STR_NUM> bandY{};
    if (disp != 0) {
        for (int k = 0; k < STAFFROLL_STR_NUM; ++k) {
            const int i = (curPos + k) % STAFFROLL_STR_NUM;
            const float y = wy + static_cast<float>(STAFFROLL_STR_H * k);
            shown[static_cast<size_t>(i)] = y >= -STAFFROLL_STR_H && y < SCREEN_H;
            bandY[static_cast<size_t>(i)] = y;
        }
    }
    for (int i = 0; i < STAFFROLL_STR_NUM; ++i) {
        platform::SceneObject* o = Row(i);
        if (!o) continue;
        const size_t n = static_cast<size_t>(i);
        if (o->activeSelf() != shown[n]) o->SetActive(shown[n]);
        if (disp == 0) continue;
        if (auto* rt = platform::RectTransform::Of(o)) {
            // y counts downwards from the top and the anchored position upwards: y = 0 gives 518,
            // y = 1080 gives -562.
            const platform::Vec2 at{static_cast<float>(STAFFROLL_X), SCREEN_H - bandY[n] - 22 - 540};
            if (!(rt->anchoredPosition() == at)) rt->SetAnchoredPosition(at);
        }
    }
}

void StaffRoll::Finish() {
    for (auto& [i, row] : texts)
        if (platform::SceneObject* o = row.Get()) platform::SceneObject::Destroy(o);
    texts.clear();
}

} // namespace Adv
