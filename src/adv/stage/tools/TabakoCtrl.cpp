/*
 * Plays an opening and a closing sequence on an overlay made from a template. StartTabako loads
 * the picture of the given type, runs two animation steps, reports the achievement and calls back;
 * EndTabako closes the picture, clears the black layer and calls back. Both run as routines paced
 * by fixed waits, and each has its own callback member, read when its sequence ends.
 */
#include "adv/stage/tools/TabakoCtrl.h"

#include "common/global/AchievementManager.h"
#include "common/resources/ManagedResources.h"
#include "common/screen/ScreenTemplate.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiAnimation.h"

namespace Adv {

using platform::SceneObject;

// The callbacks are not copied, so a clone does not call back to whoever is waiting on the source.
TabakoCtrl::TabakoCtrl(const TabakoCtrl& other)
    : platform::Cloneable<TabakoCtrl>(other), bg(other.bg), black(other.black), imageType(other.imageType) {}

void TabakoCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<TabakoCtrl>("TabakoCtrl",
                                                     [](TabakoCtrl& c, const platform::PropertyReader& p) {
                                                         p.ComponentRef("bg", c.bg);
                                                         p.ComponentRef("black", c.black);
                                                     });
}

void TabakoCtrl::RemapReferences(const platform::CloneMap& map) {
    bg = map.Remap(bg);
    black = map.Remap(black);
}

TabakoCtrl* TabakoCtrl::Create(SceneObject* parent) {
    TabakoCtrl* c = Common::ScreenTemplate::Instantiate<TabakoCtrl>(TEMPLATE_PATH, parent, Common::ScreenTemplate::Find::Root,
                                                      Common::ScreenTemplate::Cleanup::Immediate);
    if (!c) {
        ADV_LOG(Warn) << "TabakoCtrl: template '" << TEMPLATE_PATH << "' cannot be made into an overlay";
        return nullptr;
    }
    c->startCallback = nullptr;
    c->endCallback = nullptr;
    return c;
}

// Types 1 and 2 have their own picture and any other value, 0 included, gets the default one.
// AchievementId has to keep the same split so that picture and achievement match.
std::string TabakoCtrl::PicturePath(int type) {
    switch (type) {
    case 2: return "Smoke/zepano";
    case 1: return "Smoke/towa";
    default: return "Smoke/smoke";
    }
}

int TabakoCtrl::AchievementId(int type) {
    switch (type) {
    case 1: return Common::AchievementManager::ACHIEVEMENT_ID_SMOKE_TOWA;
    case 2: return Common::AchievementManager::ACHIEVEMENT_ID_SMOKE_ZEPA;
    default: return Common::AchievementManager::ACHIEVEMENT_ID_SMOKE_OSK;
    }
}

void TabakoCtrl::Play(const platform::WeakPtr<platform::Image>& image, const char* clip) {
    // A missing image, animation or clip is only logged: the sequences wait on time, not on the
    // clip, so they still reach their callbacks.
    platform::Image* i = image.Get();
    auto* a = i ? i->GetComponent<platform::UiAnimation>() : nullptr;
    if (!a || !a->Play(clip)) ADV_LOG(Debug) << "TabakoCtrl: no clip '" << clip << "' to play";
}

void TabakoCtrl::BlackAlpha0() {
    if (platform::Image* b = black.Get()) b->SetAlpha(0);
}

void TabakoCtrl::StartTabako(Action callback, int type) {
    startCallback = std::move(callback);
    imageType = type;
    StartRoutine(StartSeq(type));
}

platform::Routine TabakoCtrl::StartSeq(int type) {
    // Clears black left by an earlier run, so that FadeIn below starts from a clear layer.
    BlackAlpha0();
    auto request = Common::ManagedResources::LoadAsync<platform::Sprite>(PicturePath(type));
    co_await platform::WaitDone{request};
    if (auto sprite = request->assetAs<platform::Sprite>()) {
        if (platform::Image* i = bg.Get()) {
            i->SetSprite(sprite);
            i->SetNativeSize();
        }
    } else {
        // A failed load does not stop the run: the animations, the achievement and the callback
        // still follow.
        ADV_LOG(Warn) << "TabakoCtrl: smoke picture '" << PicturePath(type) << "' cannot be loaded";
    }
    Play(bg, "YMag");
    co_await platform::WaitSeconds{STEP_SECONDS};
    Play(black, "FadeIn");
    co_await platform::WaitSeconds{STEP_SECONDS};
    if (Common::AchievementManager* a = Common::AchievementManager::Instance()) a->Achieve(AchievementId(type));
    // Reached two waits of 0.5 seconds, about one second, after the load ends. The copy lets the
    // callback start another sequence without replacing the function being run.
    Action cb = startCallback;
    if (cb) cb();
}

void TabakoCtrl::EndTabako(Action callback) {
    endCallback = std::move(callback);
    StartRoutine(EndSeq());
}

platform::Routine TabakoCtrl::EndSeq() {
    Play(bg, "YMin");
    co_await platform::WaitSeconds{STEP_SECONDS};
    // The black layer goes at once, with no clip of its own, after YMin has had its half second.
    BlackAlpha0();
    Action cb = endCallback;
    if (cb) cb();
}

} // namespace Adv
