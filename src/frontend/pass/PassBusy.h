#pragma once
// The busy overlay as the bonus area uses it: shown at once with its
// spinner after a delay while a list or picture loads, and hidden again.
class PassBusy {
public:
    static void ShowLater(float seconds);
    static void Show();
    static void Hide();
};
