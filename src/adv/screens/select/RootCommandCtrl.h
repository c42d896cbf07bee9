#pragma once
// The root command menu (kind ROOT): a column of up to 22 fixed command
// buttons, each picked by its command word, sliding in from the left and
// out to the left; L, R and ZL are shortcuts to the belongings, smoke and
// notebook commands. Its template is "Prefabs/Adv/RootCommand".
#include "adv/screens/select/SelectCtrlBase.h"
#include "platform/scene/Object.h"

#include <array>
#include <string>

namespace Adv {

class RootCommandCtrl : public SelectCtrlBase {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/RootCommand";
    static constexpr int BUTTON_COUNT = 22;
    static constexpr float startSelectTime = 0.3f;
    static constexpr float startDelay = 0.1f;
    static constexpr float endSelectTime = 0.5f;
    static constexpr float inDistance = -300.0f;
    static constexpr float outDistance = -300.0f;

    // The button fields, in their order (rootLook ... rootTackle).
    enum Button : int {
        rootLook, rootSpeak, rootMemo, rootMove, rootSearch, rootThink, rootItem, rootSmoke, rootHair,
        rootMustache, rootCall, rootAnswer, rootTaxi, rootHearing, rootConsider, rootQuestion, rootRemember,
        rootTelephone, rootTail, rootOpen, rootPush, rootTackle,
    };
    static const char* FieldName(int button);
    // The button a command word picks, or -1.
    static int ButtonOfWord(const std::string& word);

    const char* TypeName() const override { return "SelectCtrl"; }
    static void RegisterTemplateType();
    // Places the made screen at (x - 873, y) under parent and sets it up.
    static RootCommandCtrl* CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent, float x,
                                    float y, bool centering);

    void Setup() override;
    void SetItem(const std::string& name, int addr, int no, int key, int w, int h) override;
    void StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool reused) override;
    void Exec() override;
    bool IsEnabledSmoke() const override;

    platform::SceneObject* ButtonObject(int button) const {
        return rootButtons[static_cast<size_t>(button)].Get();
    }
    std::array<platform::WeakPtr<platform::SceneObject>, BUTTON_COUNT> rootButtons{};

protected:
    void StartClose() override;

private:
    bool Shown(int button) const;
    // Moves the cursor to the item shown by button and decides it.
    bool Shortcut(int button);
    platform::Routine Opening(bool reused);
};

} // namespace Adv
