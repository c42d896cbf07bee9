/*
 * Destroys the whole scene object that carries each held component, not just the component, and
 * resets the holder even when it was already empty, so a repeated call finds nothing to destroy.
 */
#include "common/sound/DataOnLoad.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"

namespace Common {

namespace {
template <class T>
void DestroyObjectOf(platform::WeakPtr<T>& holder) {
    if (T* c = holder.Get())
        if (platform::SceneObject* o = c->gameObject()) platform::SceneObject::Destroy(o);
    holder.Reset();
}
} // namespace

void DataOnLoad::DestroyAll() {
    DestroyObjectOf(audioListener_);
    DestroyObjectOf(bgmObj_);
    DestroyObjectOf(seObj_);
    DestroyObjectOf(seSystemObj_);
    DestroyObjectOf(voiceObj_);
    DestroyObjectOf(voiceSystemObj_);
}

} // namespace Common
