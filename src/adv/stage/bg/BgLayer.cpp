/*
 * Draws and erases the stage background, which is a main and a second picture, each with a fresh
 * image for what is coming and an old one for what is leaving. DrawBG and EraseBG first end any
 * running transition, move the current sprites to the old images and then either finish at once
 * (type 0) or start a routine that counts bgStepValue from 1 down to 0. Skeleton backgrounds come
 * from rigs in two alternating slots, so the outgoing rig can keep rendering while the next one
 * loads. A shared serial, raised by EndRoutine, tells routines and late rig deliveries that they
 * are out of date.
 */
#include "adv/stage/bg/BgLayer.h"

#include "adv/engine/tables/InfoList.h"
#include "adv/stage/RenderTextureSpine.h"
#include "adv/stage/effects/StageWipe.h"
#include "common/resources/ManagedResources.h"
#include "platform/core/Log.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAnimation.h"

#include <cctype>

namespace Adv {

using platform::Image;
using platform::Sprite;

BgLayer::BgLayer(PictureHost& h) : host(h) {}

BgLayer::~BgLayer() {
    // Routines that outlive this layer see serial 0 and stop.
    *serial = 0;
    ForgetPrepared();
}

// Starts decoding the built-in pictures of row num ahead of the draw that will need them. Only one
// batch is kept: preparing another row gives up the previous one.
void BgLayer::PrepareBG(int num) {
    ForgetPrepared();
    const BgInfo row = BgInfoList::Instance()->At(num);
    std::vector<std::string> files;
    for (const std::string* path : {&row.File1, &row.File2})
        // A skeleton is no picture; a downloaded content file is read by
        // its own load.
        if (!path->empty() && !IsSkeletonPath(*path) &&
            !Common::ManagedResources::IsDownloaded(Common::ManagedResources::GetBundleName(*path)))
            files.push_back(Common::ManagedResources::BuiltInName(*path));
    prepared = platform::RenderAssets::DecodeAhead(files);
}

void BgLayer::ForgetPrepared() {
    if (prepared.empty()) return;
    platform::RenderAssets::ForgetDecodedAhead(prepared);
    prepared.clear();
}

// A plain substring test on the path, which decides between the rig and the sprite branch in both
// ways of drawing.
bool BgLayer::IsSkeletonPath(const std::string& path) { return path.find(SKELETON_WORD) != std::string::npos; }

// Gives 0 for anything but one to six digits, and PutRig takes 0 as no music. "12" gives 12, while
// "-5" and "1234567" give 0. The length limit keeps the value at 999999 or less, so std::stoi
// cannot overflow and throw.
int BgLayer::MusicNumber(const std::string& text) {
    if (text.empty() || text.size() > 6) return 0;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    return std::stoi(text);
}

// The images are asked for anew on each use, so the routines hold no picture pointer across a
// wait. Either member may be null and has to be tested.
BgLayer::Pair BgLayer::Main() const {
    return {host.Picture(PictureHost::Layer::BG, MAIN_LAYER, 0), host.Picture(PictureHost::Layer::BG, MAIN_LAYER, 1)};
}

BgLayer::Pair BgLayer::Second() const {
    return {host.Picture(PictureHost::Layer::BG, SECOND_LAYER, 0),
            host.Picture(PictureHost::Layer::BG, SECOND_LAYER, 1)};
}

RenderTextureSpine* BgLayer::Rig(int idx) const {
    if (idx < 0 || idx > 1) return nullptr;
    return renderTextureSpines[static_cast<size_t>(idx)].Get();
}

bool BgLayer::EndRoutine() {
    // Raised even when no routine is running, because a rig request made without one must become
    // stale as well.
    ++*serial;
    if (routineId == 0) return false;
    if (platform::Component* owner = host.RoutineOwner()) owner->StopRoutine(routineId);
    routineId = 0;
    // The ended routine may have left the new pictures offset (a slide) or
    // partly wiped; the next picture starts from a clean state.
    for (Pair p : {Main(), Second()})
        for (Image* picture : {p.fresh, p.old})
            if (picture) {
                if (platform::RectTransform* rt = picture->rectTransform()) rt->SetAnchoredPosition({0, 0});
                StageWipe::EraseInit(picture, 0);
            }
    return true;
}

void BgLayer::DestroyRig(int idx) {
    if (RenderTextureSpine* rig = Rig(idx)) platform::SceneObject::Destroy(rig->gameObject());
    renderTextureSpines[static_cast<size_t>(idx)].Reset();
    // A rig still loading for this slot is stale from now on.
    ++rigGeneration[static_cast<size_t>(idx)];
}

// Turns to the other slot and empties it. The slot just left keeps its rig, whose texture the
// outgoing picture may still be showing; that rig goes at the next switch.
void BgLayer::SwitchBuffer() {
    bgBufIdx ^= 1;
    DestroyRig(bgBufIdx);
}

// A null sprite shows the host's blank background instead. The native size is set last because it
// follows from the sprite just assigned.
void BgLayer::ShowSprite(Image* picture, std::shared_ptr<Sprite> sprite) {
    if (!picture) return;
    picture->SetSprite(sprite ? std::move(sprite) : host.FixedSprite(PictureHost::Fixed::BlankBG));
    picture->SetNativeSize();
}

void BgLayer::Blank(Image* picture) { ShowSprite(picture, nullptr); }

// An empty path gives null without a log entry, as a row need not name a picture; a named one that
// is missing is logged.
std::shared_ptr<Sprite> BgLayer::LoadSprite(const std::string& path) {
    if (path.empty()) return nullptr;
    auto sprite = Common::ManagedResources::Load<Sprite>(path);
    if (!sprite) ADV_LOG(Debug) << "background picture " << path << " not found; shown blank";
    return sprite;
}

// Makes the function that takes delivery of a rig for slot idx. It records the serial and the
// slot's generation at the time of the request, stores the rig only if both are unchanged on
// arrival, and destroys it otherwise. When given, out receives the accepted rig.
std::function<void(RenderTextureSpine*)> BgLayer::RigReceiver(int idx, std::shared_ptr<RenderTextureSpine*> out) {
    std::weak_ptr<unsigned> alive = serial;
    const unsigned operation = *serial;
    const unsigned generation = rigGeneration[static_cast<size_t>(idx)];
    return [this, alive, operation, idx, generation, out](RenderTextureSpine* rig) {
        auto s = alive.lock();
        // The order of the tests matters: rigGeneration belongs to the layer, which may be gone. A
        // destroyed layer is caught first, either by the failed lock or by the serial of 0 its
        // destructor leaves.
        if (!s || *s != operation || rigGeneration[static_cast<size_t>(idx)] != generation) {
            // A newer draw or erase has ended the operation that asked for
            // this rig, or taken its slot: the rig would show nowhere.
            if (rig) platform::SceneObject::Destroy(rig->gameObject());
            return;
        }
        if (rig) renderTextureSpines[static_cast<size_t>(idx)] = rig;
        if (out) *out = rig;
    };
}

// Type 2 rows play once and follow the host's time scale; the looping ones run at normal speed.
void BgLayer::ApplyRigTimeScale(RenderTextureSpine* rig, const BgInfo& row) {
    if (rig) rig->SetTimeScale(row.Type == 2 ? host.TimeScale() : 1.0f);
}

void BgLayer::PutRig(RenderTextureSpine* rig, const BgInfo& row) {
    if (int music = MusicNumber(row.File3); music > 0) host.PlayBGM(music);
    host.HideGuide();
    Image* main = Main().fresh;
    // A failed load arrives here as a null rig and ends in a blank picture, so the previous
    // background does not stay on the fresh image.
    if (rig && rig->RenderTexture())
        ShowSprite(main, Sprite::Whole(rig->RenderTexture()));
    else
        Blank(main);
}

// Keeps a clip that was running on the second picture from carrying on over the next one.
void BgLayer::StopSecondClip(platform::Image* second) {
    if (auto* clip = second ? second->gameObject()->GetComponent<platform::UiAnimation>() : nullptr) clip->Stop();
}

void BgLayer::DrawBG(int num, int type) {
    SwitchBuffer();
    const Pair main = Main(), second = Second();
    // A value above 0 means a transition was cut short. Its outgoing pictures are cleared here
    // because the routine that would have done so is about to be stopped.
    if (bgStepValue > 0) {
        Blank(main.old);
        Blank(second.old);
    }
    bgStepValue = 0;
    // Must come before the new request or routine below, which record the serial as it stands
    // after this call; raised later, it would make them stale from the start.
    EndRoutine();
    if (type != 0) {
        // The old images take over what is on screen, which frees the fresh ones to load the new
        // background unseen.
        for (Pair p : {main, second})
            if (p.old && p.fresh) {
                p.old->SetSprite(p.fresh->sprite());
                StageWipe::Reset(p.old, true, true);
            }
    }
    StopSecondClip(second.fresh);
    const BgInfo row = BgInfoList::Instance()->At(num);
    if (row.File2.empty()) Blank(second.fresh);
    // Transparent until the new pictures are loaded, so a slow load leaves the old background in
    // view.
    for (Image* p : {main.fresh, second.fresh})
        if (p) p->SetColor({1, 1, 1, 0});
    if (type != 0) {
        bgStepValue = 1;
        if (platform::Component* owner = host.RoutineOwner())
            routineId = owner->StartRoutine(DrawBGSeq(serial, *serial, num, type));
        return;
    }
    if (IsSkeletonPath(row.File1)) {
        auto delivered = std::make_shared<RenderTextureSpine*>(nullptr);
        auto store = RigReceiver(bgBufIdx, delivered);
        // The synchronous form calls back before it returns, so the picture is in place when the
        // colours are set below. The last two arguments are one-shot, for Type 2 rows, and sync.
        RenderTextureSpine::Create(
            bgBufIdx, row.File1, row.Anim,
            [this, store, delivered, row](RenderTextureSpine* rig) {
                store(rig);
                // A rig that store turned away is not in delivered and is already being destroyed,
                // so it must not be shown. After a failed load both sides are null and PutRig
                // blanks the picture.
                if (*delivered != rig) return;
                PutRig(rig, row);
                ApplyRigTimeScale(rig, row);
            },
            [] {}, row.Type == 2, true);
    } else {
        host.SetupGuide();
        ShowSprite(main.fresh, LoadSprite(row.File1));
    }
    for (Image* p : {main.fresh, second.fresh})
        if (p) p->SetColor({1, 1, 1, 1});
    if (!row.File2.empty()) ShowSprite(second.fresh, LoadSprite(row.File2));
    ForgetPrepared();
}

// Loads the new background over several frames and then runs the transition. After each wait
// ended() is asked before any member is used: the routine shares ownership of the serial, so it
// can still read it when the layer itself is gone.
platform::Routine BgLayer::DrawBGSeq(std::shared_ptr<unsigned> s, unsigned mine, int num, int type) {
    auto ended = [&s, mine] { return *s != mine; };
    const BgInfo row = BgInfoList::Instance()->At(num);
    if (IsSkeletonPath(row.File1)) {
        auto delivered = std::make_shared<RenderTextureSpine*>(nullptr);
        // A separate flag is needed because delivered also stays null when the load fails; waiting
        // on delivered alone would then never end.
        auto ready = std::make_shared<bool>(false);
        auto store = RigReceiver(bgBufIdx, delivered);
        // Read before the load starts, so that the callback reaches the layer only through store,
        // which checks that it still exists.
        const float scale = row.Type == 2 ? host.TimeScale() : 1.0f;
        RenderTextureSpine::Create(
            bgBufIdx, row.File1, row.Anim,
            [store, ready, delivered, scale](RenderTextureSpine* rig) {
                store(rig);
                *ready = true;
                if (*delivered && *delivered == rig) rig->SetTimeScale(scale);
            },
            [] {}, row.Type == 2, false);
        while (!*ready) {
            co_await platform::NextFrame{};
            if (ended()) co_return;
        }
        if (ended()) co_return;
        PutRig(*delivered, row);
    } else {
        auto req = Common::ManagedResources::LoadAsync<Sprite>(row.File1);
        while (!req->isDone()) {
            co_await platform::NextFrame{};
            if (ended()) co_return;
        }
        if (ended()) co_return;
        host.SetupGuide();
        auto sprite = req->assetAs<Sprite>();
        if (!sprite && !row.File1.empty()) ADV_LOG(Debug) << "background picture " << row.File1 << " not found; shown blank";
        ShowSprite(Main().fresh, sprite);
    }
    if (!row.File2.empty()) {
        auto req = Common::ManagedResources::LoadAsync<Sprite>(row.File2);
        while (!req->isDone()) {
            co_await platform::NextFrame{};
            if (ended()) co_return;
        }
        if (ended()) co_return;
        ShowSprite(Second().fresh, req->assetAs<Sprite>());
    }
    // Held until both pictures are loaded, since the loads above are what the decoding was for.
    ForgetPrepared();

    // The speed is the number of steps: at 4 the step is 0.25, and a fade sets the new picture's
    // alpha to 0.25, 0.5, 0.75 and 1 on successive frames.
    float step = 1.0f / static_cast<float>(host.TransitionSpeed());
    const bool slide = StageWipe::IsSlide(type);
    const bool wipe = StageWipe::IsDirectional(type) || type == StageWipe::CIRCLE;
    auto place = [](Image* p, platform::Vec2 at) {
        if (p)
            if (platform::RectTransform* rt = p->rectTransform()) rt->SetAnchoredPosition(at);
    };
    const float W = bgWidth, H = bgHeight;
    // Where the new pictures are at progress s, and where the old ones are.
    auto freshAt = [type, W, H](float v) -> platform::Vec2 {
        switch (type) {
        case 10: return {0, H * v};
        case 11: return {0, -H * v};
        case 12: return {-W * v, 0};
        default: return {W * v, 0};
        }
    };
    // The old pictures start at the origin and leave on the opposite side, staying exactly one
    // screen from the new ones. For type 10 at 0.25 the new picture is at 0.25 H and the old one
    // at -0.75 H, so the edges meet without a gap.
    auto oldAt = [type, W, H](float v) -> platform::Vec2 {
        switch (type) {
        case 10: return {0, -H * (1 - v)};
        case 11: return {0, H * (1 - v)};
        case 12: return {W * (1 - v), 0};
        default: return {-W * (1 - v), 0};
        }
    };
    // Slides and wipes show the new pictures at full alpha from the outset. They are therefore
    // moved off or set to their wiped start before the next wait; otherwise the whole new
    // background would flash up for a frame. A fade leaves them transparent.
    if (slide || wipe) {
        for (Image* p : {Main().fresh, Second().fresh})
            if (p) p->SetColor({1, 1, 1, 1});
        if (slide) {
            step = 1.0f / static_cast<float>(host.ScrollSpeed());
            for (Image* p : {Main().fresh, Second().fresh}) place(p, freshAt(1));
        } else {
            for (Image* p : {Main().fresh, Second().fresh}) StageWipe::DrawInit(p, type);
        }
    }
    co_await platform::NextFrame{};
    for (;;) {
        if (ended()) co_return;
        float v = bgStepValue - step;
        bgStepValue = v;
        const Pair main = Main(), second = Second();
        if (slide) {
            // Rounding in the repeated subtraction can carry the value past 0; the clamp makes a
            // slide stop exactly at the origin.
            v = v < 0 ? 0 : (v > 1 ? 1 : v);
            bgStepValue = v;
            for (Pair p : {main, second}) {
                place(p.fresh, freshAt(v));
                place(p.old, oldAt(v));
            }
        } else if (type == StageWipe::CIRCLE) {
            for (Pair p : {main, second}) StageWipe::Draw(p.fresh, type, 1 - v, 10);
        } else if (wipe) {
            for (Pair p : {main, second}) StageWipe::Draw(p.fresh, type, 1 - v, 1);
        } else {
            for (Pair p : {main, second})
                if (p.fresh) p.fresh->SetAlpha(1 - v);
        }
        if (v <= 0) break;
        co_await platform::NextFrame{};
    }
    // Leaves the state the next draw expects: the new pictures opaque, the old ones blank and,
    // after a slide, back at the origin.
    for (Pair p : {Main(), Second()}) {
        if (p.fresh) p.fresh->SetAlpha(1);
        Blank(p.old);
        if (slide) place(p.old, {0, 0});
    }
    co_await platform::NextFrame{};
    // If a newer operation has taken over during the last wait, routineId belongs to it and must
    // be left alone.
    if (!ended()) routineId = 0;
}

// Takes the background away, at once for type 0 and otherwise through the old images, with the
// same order of steps as DrawBG.
void BgLayer::EraseBG(int type) {
    ForgetPrepared();
    SwitchBuffer();
    const Pair main = Main(), second = Second();
    if (bgStepValue > 0) {
        Blank(main.old);
        Blank(second.old);
    }
    bgStepValue = 0;
    EndRoutine();
    if (type != 0) {
        for (Pair p : {main, second})
            if (p.old && p.fresh) p.old->SetSprite(p.fresh->sprite());
        // The second picture may be partly transparent, so the old image takes its colour too and
        // does not jump to full strength when it takes over.
        if (second.old && second.fresh) second.old->SetColor(second.fresh->color());
        StageWipe::Reset(main.old, true, true);
        StageWipe::Reset(second.old, true, true);
    }
    Blank(main.fresh);
    StopSecondClip(second.fresh);
    Blank(second.fresh);
    if (type != 0) {
        // Blanking changes the sprite and size, not the colour, so the second picture's alpha can
        // still be read here as the starting point of its fade.
        const float a2 = second.fresh ? second.fresh->color().a : 1.0f;
        bgStepValue = 1;
        if (platform::Component* owner = host.RoutineOwner())
            routineId = owner->StartRoutine(EraseBGSeq(serial, *serial, type, a2));
    }
}

// Only the directional types wipe the background away; other types fade it out, starting from the
// frame after the call.
platform::Routine BgLayer::EraseBGSeq(std::shared_ptr<unsigned> s, unsigned mine, int type, float a2) {
    auto ended = [&s, mine] { return *s != mine; };
    const float step = 1.0f / static_cast<float>(host.TransitionSpeed());
    const bool wipe = StageWipe::IsDirectional(type);
    if (wipe)
        for (Image* p : {Main().old, Second().old}) StageWipe::EraseInit(p, type);
    co_await platform::NextFrame{};
    for (;;) {
        if (ended()) co_return;
        const float v = bgStepValue - step;
        bgStepValue = v;
        Image* mainOld = Main().old;
        Image* secondOld = Second().old;
        if (wipe) {
            StageWipe::Erase(mainOld, type, 1 - v, 1);
            StageWipe::Erase(secondOld, type, 1 - v, 1);
        } else {
            if (mainOld) mainOld->SetAlpha(v);
            // Fades from the alpha the picture had: with a2 at 0.5, a step value of 0.5 gives
            // 0.25.
            if (secondOld) secondOld->SetAlpha(v * a2);
        }
        if (v <= 0) break;
        co_await platform::NextFrame{};
    }
    // The sprites are dropped only after the last step, when nothing of them is visible any more.
    Blank(Main().old);
    Blank(Second().old);
    co_await platform::NextFrame{};
    if (!ended()) routineId = 0;
}

} // namespace Adv
