#pragma once
// One entry of the music room: its label, the music (or voice) number,
// whether it can be played, and a voice entry's message text.
#include "platform/scene/Component.h"

#include <string>

namespace platform {
class Text;
}

class MusicListItem : public platform::Cloneable<MusicListItem> {
public:
    static constexpr const char* LOCKED_TITLE = "？？？？？？？？";

    const char* TypeName() const override { return "MusicListItem"; }
    static void RegisterTemplateType();

    void SetStatus(int no, int st, const std::string& t, bool b, const std::string& d);

    platform::WeakPtr<platform::Text> Title;
    int No = 0;
    int Status = 0;
    bool IsVoice = false;
    std::string Description;

    void RemapReferences(const platform::CloneMap& map) override;
};
