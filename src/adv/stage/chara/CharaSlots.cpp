/*
 * Shows, moves, fades and animates the characters of three slots, each with its own counter,
 * routine id, step value and skeletal object. A draw or erase first ends whatever routine its slot
 * is running, then either finishes within the call (type 0) or hands over to a coroutine that
 * lowers the slot's step value from 1 to 0. That value is both the progress of the transition and
 * the busy flag. Coroutines compare a serial after each wait and stop when a newer operation has
 * raised it. The two-frame animation runs apart from this, one AnimExec call per step.
 */
#include "adv/stage/chara/CharaSlots.h"

#include "adv/engine/tables/InfoList.h"
#include "adv/stage/bg/BgLayer.h"
#include "adv/stage/effects/StageWipe.h"
#include "common/resources/ManagedResources.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/template/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cctype>

namespace Adv {

using platform::Image;
using platform::Sprite;

namespace {
// Applied to animations that do not loop while play is being skipped: one lasting 2 seconds ends
// in about 0.15. Looping ones keep speed 1, since they have no end to reach.
constexpr float SKIP_TIME_SCALE = 13.333333f;
}

// Each slot gets its own counter, so a draw in one slot does not end the routine of another.
// Counting starts at 1 because the destructor uses 0 as the mark that this object is gone.
CharaSlots::CharaSlots(PictureHost& h) : host(h) {
    for (auto& s : serial) s = std::make_shared<unsigned>(1);
}

// Running routines hold their own reference to the counter, so they can still read it after this
// object is destroyed. They find 0, which differs from the serial they were given, and return
// before touching a member.
CharaSlots::~CharaSlots() {
    for (auto& s : serial) *s = 0;
}

bool CharaSlots::ValidSlot(int pos, const char* what) {
    if (pos >= 0 && pos < SLOTS) return true;
    ADV_LOG(Debug) << what << ": character slot " << pos << " does not exist, ignored";
    return false;
}

// Whitespace is dropped everywhere, not just at the ends, and case is ignored, so " True " gives
// true. Other text, including "1" and the empty string, gives false. The casts to unsigned char
// are needed because the cctype functions are undefined for negative char values.
bool CharaSlots::ParseLoop(const std::string& text) {
    std::string t;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t == "true";
}

// The host counts character layers from 1, so slot 0 asks for layer 1; the last argument picks the
// body (0) or the expression (1). A slot out of range yields null, which is why callers test the
// pointer.
Image* CharaSlots::Body(int pos) const {
    return pos >= 0 && pos < SLOTS ? host.Picture(PictureHost::Layer::CH, pos + 1, 0) : nullptr;
}

Image* CharaSlots::Expression(int pos) const {
    return pos >= 0 && pos < SLOTS ? host.Picture(PictureHost::Layer::CH, pos + 1, 1) : nullptr;
}

platform::SceneObject* CharaSlots::Skeleton(int pos) const {
    return pos >= 0 && pos < SLOTS ? skeleton[static_cast<size_t>(pos)].Get() : nullptr;
}

bool CharaSlots::IsCHBusy(int pos) const { return pos >= 0 && pos < SLOTS && chStepValue[static_cast<size_t>(pos)] > 0; }

// Must run before a new routine is started for the slot, because the new one takes its serial from
// the counter raised here. The caller has already checked pos, which is used as an index without a
// test.
void CharaSlots::EndRoutine(int pos) {
    const size_t k = static_cast<size_t>(pos);
    // Raised even when no routine is recorded, so that a coroutine still holding the previous
    // number can no longer pass its check.
    ++*serial[k];
    if (routineId[k] == 0) return;
    if (platform::Component* owner = host.RoutineOwner()) owner->StopRoutine(routineId[k]);
    routineId[k] = 0;
    // An ended wipe leaves the pictures partly wiped, an ended fade half
    // transparent; the next operation starts from the fully shown state.
    for (Image* p : {Body(pos), Expression(pos)}) StageWipe::Reset(p, false, false);
}

// A null sprite means the blank character picture, so callers pass null both to clear a picture
// and after a failed load.
void CharaSlots::ShowSprite(Image* picture, std::shared_ptr<Sprite> sprite) {
    if (!picture) return;
    picture->SetSprite(sprite ? std::move(sprite) : host.FixedSprite(PictureHost::Fixed::BlankCH));
}

// An empty path is a row without a picture and gives null silently; only a path that fails to load
// is logged. The load completes within the call, unlike the request DrawCHSeq waits for.
std::shared_ptr<Sprite> CharaSlots::LoadSprite(const std::string& path) {
    if (path.empty()) return nullptr;
    auto sprite = Common::ManagedResources::Load<Sprite>(path);
    if (!sprite) ADV_LOG(Debug) << "character picture " << path << " not found; shown blank";
    return sprite;
}

platform::SkeletonPlayer* CharaSlots::SkeletonPlayerOf(int pos) const {
    platform::SceneObject* o = Skeleton(pos);
    return o ? o->GetComponentInChildren<platform::SkeletonPlayer>(true) : nullptr;
}

// The slot's pointer is cleared here as well, so Skeleton() returns null from now on, whenever the
// object itself is taken down.
void CharaSlots::DestroySkeleton(int pos) {
    if (platform::SceneObject* o = Skeleton(pos)) platform::SceneObject::Destroy(o);
    skeleton[static_cast<size_t>(pos)].Reset();
}

// Takes the animation name from File2 and the loop flag from File3. The slot's previous skeletal
// character is removed on every path, failures included, so an old one never stays beside a row
// that could not be shown.
void CharaSlots::StartSkeleton(int pos, const std::shared_ptr<platform::Template>& tmpl, const ChInfo& row) {
    Image* body = Body(pos);
    if (!body || !tmpl) {
        if (!tmpl) ADV_LOG(Debug) << "skeletal character " << row.File1 << " not found; slot " << pos << " shown blank";
        DestroySkeleton(pos);
        return;
    }
    platform::SceneObject* made = tmpl->Instantiate(body->gameObject());
    DestroySkeleton(pos);
    if (!made) return;
    made->SetLocalPosition({0, 0, 0});
    made->SetLocalScale({1, 1, 1});
    made->SetAsLastSibling();
    made->SetName(SKELETON_OBJECT);
    skeleton[static_cast<size_t>(pos)] = made;
    const bool loop = ParseLoop(row.File3);
    if (platform::SkeletonPlayer* player = made->GetComponentInChildren<platform::SkeletonPlayer>(true)) {
        player->SetAnimation(row.File2, loop);
        player->SetTimeScale(!loop && host.SkipPlay() ? SKIP_TIME_SCALE : 1.0f);
    }
}

// Offsets count from the slot's home position, not from where the pictures are now, so repeated
// calls do not add up: with home x 100 and offset 20 the result is 120 each time. Body and
// expression get the same position and stay aligned.
void CharaSlots::SetCHOffsetPosition(int pos, float offsetX, float offsetY) {
    const platform::Vec2 slot = SlotOf(pos);
    for (Image* p : {Body(pos), Expression(pos)})
        if (p)
            if (platform::RectTransform* rt = p->rectTransform()) rt->SetAnchoredPosition({slot.x + offsetX, slot.y + offsetY});
}

void CharaSlots::SetCHOffsetX(int pos, float offsetX) {
    const float x = SlotOf(pos).x + offsetX;
    for (Image* p : {Body(pos), Expression(pos)})
        if (platform::RectTransform* rt = p ? p->rectTransform() : nullptr)
            rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
}

void CharaSlots::SetCHOffsetY(int pos, float offsetY) {
    const float y = SlotOf(pos).y + offsetY;
    for (Image* p : {Body(pos), Expression(pos)})
        if (platform::RectTransform* rt = p ? p->rectTransform() : nullptr)
            rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}

void CharaSlots::DrawCH(int num, int pos, int type) {
    if (!ValidSlot(pos, "DrawCH")) return;
    const size_t k = static_cast<size_t>(pos);
    // Cleared first, so an immediate draw leaves the slot not busy even if it cut a transition
    // short.
    chStepValue[k] = 0;
    EndRoutine(pos);
    if (type != 0) {
        // The slot counts as busy from this call on, so the time spent loading is included in what
        // IsCHBusy reports.
        chStepValue[k] = 1;
        if (platform::Component* owner = host.RoutineOwner())
            routineId[k] = owner->StartRoutine(DrawCHSeq(serial[k], *serial[k], num, pos, type));
        return;
    }
    // The immediate path replaces the body and any skeletal character but leaves the expression's
    // sprite as it is; SetEXP changes that one.
    const ChInfo row = ChInfoList::Instance()->At(num);
    SetCHOffsetPosition(pos, row.X, row.Y);
    Image* body = Body(pos);
    if (BgLayer::IsSkeletonPath(row.File1)) {
        ShowSprite(body, nullptr);
        StartSkeleton(pos, Common::ManagedResources::Load<platform::Template>(row.File1), row);
    } else {
        // A plain picture replaces a skeletal character too: left in place
        // it would keep playing over the new picture.
        DestroySkeleton(pos);
        ShowSprite(body, LoadSprite(row.File1));
    }
    StageWipe::Reset(body, true, false);
}

// Loads first and leaves the old character on screen until the request is done, then swaps the
// content and runs the transition. The row is copied because it is used again after the waits.
platform::Routine CharaSlots::DrawCHSeq(std::shared_ptr<unsigned> s, unsigned mine, int num, int pos, int type) {
    // Has to be tested after each wait before any member is used: by then a newer operation may
    // own the slot, or this object may be gone.
    auto ended = [&s, mine] { return *s != mine; };
    const size_t k = static_cast<size_t>(pos);
    const ChInfo row = ChInfoList::Instance()->At(num);
    const bool skeletal = BgLayer::IsSkeletonPath(row.File1);
    auto req = skeletal ? Common::ManagedResources::LoadAsync<platform::Template>(row.File1)
                        : Common::ManagedResources::LoadAsync<Sprite>(row.File1);
    while (!req->isDone()) {
        co_await platform::NextFrame{};
        if (ended()) co_return;
    }
    if (ended()) co_return;
    SetCHOffsetPosition(pos, row.X, row.Y);
    Image* body = Body(pos);
    if (skeletal) {
        ShowSprite(body, nullptr);
        StartSkeleton(pos, req->assetAs<platform::Template>(), row);
    } else {
        DestroySkeleton(pos);
        auto sprite = req->assetAs<Sprite>();
        if (!sprite && !row.File1.empty()) ADV_LOG(Debug) << "character picture " << row.File1 << " not found; shown blank";
        ShowSprite(body, sprite);
    }
    StageWipe::Reset(body, true, false);

    // The transition speed is a number of frames. With 4 the step is 0.25, so the step value goes
    // 0.75, 0.5, 0.25, 0 and the alpha of a drawn picture 0.25, 0.5, 0.75, 1.
    const float step = 1.0f / static_cast<float>(host.TransitionSpeed());
    const bool wipe = StageWipe::IsDirectional(type);
    // Looks the player up on each call instead of keeping a pointer, since the skeletal character
    // can disappear between frames. Only the alpha changes; the rest of its colour is kept.
    auto skeletonAlpha = [this, pos](float a) {
        if (platform::SkeletonPlayer* p = SkeletonPlayerOf(pos)) {
            platform::Color c = p->GetColor();
            c.a = a;
            p->SetColor(c);
        }
    };
    // The starting state is set before the first wait, otherwise the new picture would be visible
    // in full for a frame before it starts to appear.
    if (wipe) {
        StageWipe::DrawInit(Body(pos), type);
        StageWipe::DrawInit(Expression(pos), type);
    } else {
        for (Image* p : {Body(pos), Expression(pos)})
            if (p) p->SetAlpha(0);
        skeletonAlpha(0);
    }
    co_await platform::NextFrame{};
    for (;;) {
        if (ended()) co_return;
        const float v = chStepValue[k] - step;
        chStepValue[k] = v;
        if (wipe) {
            StageWipe::Draw(Body(pos), type, 1 - v, 1);
            StageWipe::Draw(Expression(pos), type, 1 - v, 1);
        } else {
            for (Image* p : {Body(pos), Expression(pos)})
                if (p) p->SetAlpha(1 - v);
            // Rounding can take the last step value slightly below 0, which would make the alpha
            // exceed 1; the skeleton's is limited here, while the pictures are reset right after
            // the loop.
            skeletonAlpha(std::min(1.0f, 1 - v));
        }
        if (v <= 0) break;
        co_await platform::NextFrame{};
    }
    StageWipe::Reset(Body(pos), true, false);
    StageWipe::Reset(Expression(pos), true, false);
    co_await platform::NextFrame{};
    // The slot is no longer busy during this last frame, so a new operation may already have
    // stored its own routine id, which must not be overwritten with 0.
    if (!ended()) routineId[k] = 0;
}

// The common end state of an immediate and a gradual erase: both pictures blank and back at the
// slot's home position, and no skeletal character.
void CharaSlots::ClearSlot(int pos) {
    SetCHOffsetPosition(pos, 0, 0);
    for (Image* p : {Body(pos), Expression(pos)}) {
        ShowSprite(p, nullptr);
        StageWipe::Reset(p, true, false);
    }
    DestroySkeleton(pos);
}

void CharaSlots::EraseCH(int pos, int type) {
    if (!ValidSlot(pos, "EraseCH")) return;
    const size_t k = static_cast<size_t>(pos);
    chStepValue[k] = 0;
    EndRoutine(pos);
    if (type != 0) {
        chStepValue[k] = 1;
        if (platform::Component* owner = host.RoutineOwner())
            routineId[k] = owner->StartRoutine(EraseCHSeq(serial[k], *serial[k], pos, type));
        return;
    }
    ClearSlot(pos);
}

// The mirror of DrawCHSeq without a load. The old content stays in place while its alpha follows
// the step value down, 0.75, 0.5, 0.25, 0 at speed 4, and is released only once it is invisible.
platform::Routine CharaSlots::EraseCHSeq(std::shared_ptr<unsigned> s, unsigned mine, int pos, int type) {
    auto ended = [&s, mine] { return *s != mine; };
    const size_t k = static_cast<size_t>(pos);
    const float step = 1.0f / static_cast<float>(host.TransitionSpeed());
    const bool wipe = StageWipe::IsDirectional(type);
    if (wipe) {
        StageWipe::EraseInit(Body(pos), type);
        StageWipe::EraseInit(Expression(pos), type);
    }
    co_await platform::NextFrame{};
    for (;;) {
        if (ended()) co_return;
        const float v = chStepValue[k] - step;
        chStepValue[k] = v;
        if (wipe) {
            StageWipe::Erase(Body(pos), type, 1 - v, 1);
            StageWipe::Erase(Expression(pos), type, 1 - v, 1);
        } else {
            for (Image* p : {Body(pos), Expression(pos)})
                if (p) p->SetAlpha(v);
            if (platform::SkeletonPlayer* p = SkeletonPlayerOf(pos)) {
                platform::Color c = p->GetColor();
                c.a = std::max(0.0f, v);
                p->SetColor(c);
            }
        }
        if (v <= 0) break;
        co_await platform::NextFrame{};
    }
    ClearSlot(pos);
    co_await platform::NextFrame{};
    if (!ended()) routineId[k] = 0;
}

// Numbers below 1 remove the expression. A skeletal row changes the animation of the character
// already in the slot and does not create one from File1, so it has no visible effect on a slot
// without a skeleton.
void CharaSlots::SetEXP(int pos, int num) {
    if (!ValidSlot(pos, "SetEXP")) return;
    Image* expression = Expression(pos);
    if (num < 1) {
        ShowSprite(expression, nullptr);
    } else {
        const ChInfo row = ChInfoList::Instance()->At(num);
        if (BgLayer::IsSkeletonPath(row.File1)) {
            ShowSprite(expression, nullptr);
            if (platform::SkeletonPlayer* p = SkeletonPlayerOf(pos)) {
                const bool loop = ParseLoop(row.File3);
                p->SetAnimation(row.File2, loop);
                p->SetTimeScale(!loop && host.SkipPlay() ? SKIP_TIME_SCALE : 1.0f);
            }
        } else {
            ShowSprite(expression, LoadSprite(row.File1));
        }
    }
    StageWipe::Reset(expression, true, false);
}

// Mode 0 loads both frames and starts the animation. Other modes stop it on the second frame for
// num above 1 or the first for num 1; if that frame is not held, the current picture stays. The
// frames are then let go, and the zero counter keeps AnimExec from using them.
void CharaSlots::Anim(int mode, int num, int pos) {
    if (!ValidSlot(pos, "Anim")) return;
    const size_t k = static_cast<size_t>(pos);
    Image* body = Body(pos);
    if (mode == 0) {
        const AnimInfo row = AnimInfoList::Instance()->At(num);
        const auto chars = ChInfoList::Instance();
        const ChInfo& first = chars->At(row.No1);
        SetCHOffsetPosition(pos, first.X, first.Y);
        animFirst[k] = LoadSprite(first.File1);
        animSecond[k] = LoadSprite(chars->At(row.No2).File1);
        ShowSprite(body, animFirst[k]);
        // One phase lasts four steps per unit of Life. Life 1 gives a phase of 4 and a counter
        // starting at 8.
        chAnimLife[k] = row.Life * 4;
        chAnimCounter[k] = chAnimLife[k] * 2;
    } else {
        if (num > 1 && animSecond[k])
            ShowSprite(body, animSecond[k]);
        else if (num == 1 && animFirst[k])
            ShowSprite(body, animFirst[k]);
        animFirst[k].reset();
        animSecond[k].reset();
        chAnimCounter[k] = 0;
    }
    if (body) body->SetNativeSize();
}

// The counter runs down, and its quotient by the phase length picks the frame: 0 is the second,
// anything higher the first. With a phase of 4, going from 4 to 3 shows the second frame, and
// going from 1 wraps to 7 and shows the first again.
void CharaSlots::AnimExec(int pos) {
    if (pos < 0 || pos >= SLOTS) return;
    const size_t k = static_cast<size_t>(pos);
    const int life = chAnimLife[k];
    // A counter of 0 means stopped. The test of life also protects the divisions below from a row
    // whose Life is 0.
    if (chAnimCounter[k] < 1 || life < 1) return;
    const int c0 = chAnimCounter[k];
    int c = c0 - 1;
    if (c == 0) c = 2 * life - 1;
    chAnimCounter[k] = c;
    // The sprite is set only when the frame changes, not on every step.
    if ((c0 / life == 0) != (c / life == 0)) {
        Image* body = Body(pos);
        ShowSprite(body, c / life == 0 ? animSecond[k] : animFirst[k]);
        if (body) body->SetNativeSize();
    }
}

void CharaSlots::DrawCHSub(int num, int, int) {
    Image* item = host.CurItem();
    if (!item) return;
    const ChInfo row = ChInfoList::Instance()->At(num);
    ShowSprite(item, LoadSprite(row.File1));
    item->SetNativeSize();
    // Y is added to the item's base height, not its present one, so drawing twice does not move it
    // further: base -200 and Y 30 give -170. The row's X is not used.
    if (platform::RectTransform* rt = item->rectTransform())
        rt->SetAnchoredPosition({rt->anchoredPosition().x, host.CurItemPosY() + row.Y});
}

void CharaSlots::EraseCHSub(int, int) {
    Image* item = host.CurItem();
    if (!item) return;
    item->SetSprite(host.BlankCHSubSprite());
    if (platform::RectTransform* rt = item->rectTransform())
        rt->SetAnchoredPosition({rt->anchoredPosition().x, host.CurItemPosY()});
}

} // namespace Adv
