#pragma once
// Internal: Qt keys and buttons in the Win32 terms of key and mouse messages.

#include "platform/mfc/Types.h"

#include <Qt>

UINT AfxVirtualKeyFromQt(int qtKey);
int AfxQtKeyFromVirtualKey(UINT vk);
// The MK_* flags of mouse messages.
UINT AfxMouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// While a key message is pre-translated, GetKeyState answers the modifiers
// the key came with (Win32 answers the state at the message's time), so an
// accelerator sees Ctrl and Shift of its own key event.
class AfxKeyModifierScope {
public:
    explicit AfxKeyModifierScope(Qt::KeyboardModifiers modifiers);
    ~AfxKeyModifierScope();
    AfxKeyModifierScope(const AfxKeyModifierScope&) = delete;
    AfxKeyModifierScope& operator=(const AfxKeyModifierScope&) = delete;
    // The modifiers of the key being translated, or null outside a scope.
    static const Qt::KeyboardModifiers* Current();

private:
    const Qt::KeyboardModifiers* m_previous;
    Qt::KeyboardModifiers m_modifiers;
};
