#pragma once
// Internal: Qt keys and buttons in the Win32 terms of key and mouse messages.

#include "platform/mfc/Types.h"

#include <Qt>

UINT AfxVirtualKeyFromQt(int qtKey);
int AfxQtKeyFromVirtualKey(UINT vk);
// The MK_* flags of mouse messages.
UINT AfxMouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
