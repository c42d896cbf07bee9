#pragma once
// The list of the sixteen bonus password slots, two columns of eight. A
// slot can be chosen only once its password has been obtained (the integer
// preference "password{0:D2}" of its index is 1 or more, read at Setup);
// the list reports the slot's number, 1 to 16, or 0 when cancelled. The
// slots are the template's direct children "Item1" ... "Item16" with a
// button; the cursor picture moves onto the current slot.
// Template "Prefabs/Pass/PassList".
#include "frontend/password/PasswordMenu.h"

namespace Password {

class PassListCtrl : public PasswordMenu {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Pass/PassList";
    static constexpr int passListLength = 16;
    static constexpr int ROWS = 8;

    const char* TypeName() const override { return "PassListCtrl"; }
    static void RegisterTemplateType();
    static PassListCtrl* Create(platform::SceneObject* parent);

    // Setup (statuses read again, cursor on slot 1), then fades in.
    void StartMenu(EndCallback callback);
    void Setup();
    void SetCursor(int value) override;
    // Chooses slot v (1-based) when its password has been obtained.
    void Select(int v);
    void Cancel();
    const std::vector<int>& StatusList() const { return statusList; }

    platform::WeakPtr<platform::SceneObject> imageCursor;

protected:
    void Awake() override;
    void Update() override;
    void ActiveButton(int i) override;
    void InactiveButton(int i) override;
    void OnClick(int c) override { Select(c + 1); }

private:
    std::vector<int> statusList;
};

} // namespace Password
