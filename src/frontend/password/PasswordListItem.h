#pragma once
// One password slot's display: the word label shows the given text, or four
// stars while the slot's status is 0 or less; the mark shows from status 2.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <string>

namespace platform {
class Image;
class Text;
} // namespace platform

namespace Password {

class PasswordListItem : public platform::Component {
public:
    static constexpr const char* HIDDEN_WORD = "★★★★";

    const char* TypeName() const override { return "PasswordListItem"; }
    static void RegisterTemplateType();

    void SetStatus(int st, const std::string& t);

    platform::WeakPtr<platform::Text> word;
    platform::WeakPtr<platform::Image> mark;
    int Status = 0;
};

} // namespace Password
