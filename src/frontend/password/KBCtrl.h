#pragma once
// The on-screen keyboard for a bonus password: 26 letter keys in QWERTY
// rows, backspace and OK, at most four letters. OK hands the word to the
// caller's check and closes with 1 only when the check accepts it;
// backspace (or B) on an empty word closes with 0. The device keyboard's
// letter keys type as well. The keyboard keeps the word and draws none of
// it: showing it is the caller's. Template "Prefabs/Pass/KB".
#include "frontend/password/PasswordMenu.h"
#include "platform/input/KeyCode.h"

#include <array>
#include <functional>
#include <string>

namespace Password {

class KBCtrl : public PasswordMenu {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Pass/KB";
    static constexpr int KEY_COUNT = 28;
    static constexpr int KEY_BS = 26;
    static constexpr int KEY_OK = 27;
    static constexpr int MaxChars = 4;
    using CheckCallback = std::function<bool(const std::string&)>;

    static const std::array<const char*, 26> keyChars;
    static const std::array<platform::KeyCode, 26> keyCodes;
    static const std::array<int, KEY_COUNT> cursorUpMat, cursorDownMat, cursorLeftMat, cursorRightMat;
    // Template names of the keys, in index order ("keyQ" ... "keyBS", "keyOK").
    static const std::array<const char*, KEY_COUNT> keyFields;

    const char* TypeName() const override { return "KBCtrl"; }
    static void RegisterTemplateType();
    // Built at once from the built-in template under parent; null (logged)
    // when the template gives no keyboard.
    static KBCtrl* Create(platform::SceneObject* parent);

    // Setup (empty word, cursor on Q), then fades in and takes input.
    void StartMenu(EndCallback callback, CheckCallback check);
    void Setup();
    // "" for anything but a letter key.
    static std::string GetAddChar(int c);
    void Decide();
    void GoOK();
    void Cancel();
    const std::string& CurrentInputWord() const { return currentInputWord; }

    std::array<platform::WeakPtr<platform::Button>, KEY_COUNT> keys{};

protected:
    void Awake() override;
    void Update() override;
    void ActiveButton(int i) override;
    void InactiveButton(int i) override;
    void OnClick(int) override { Decide(); }

private:
    std::string currentInputWord;
    CheckCallback checkCallback;
};

} // namespace Password
