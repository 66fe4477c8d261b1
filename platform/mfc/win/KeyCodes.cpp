/*
 * Translates between Qt's key and mouse values and those of Win32 messages. Letters, digits and
 * function keys are converted by range, and the other known keys through one table that serves
 * both directions. A key without a counterpart gives 0.
 */
#include "platform/mfc/win/KeyCodes.h"

#include "platform/mfc/win/WinMessages.h"

#include <array>
#include <utility>

namespace {
// Several Qt keys share a virtual key, and the reverse search returns the first match. Key_Tab
// must therefore stay before Key_Backtab, and Key_Return before Key_Enter. The array size has to
// follow the number of entries.
constexpr std::array<std::pair<int, UINT>, 26> kSpecialKeys = {{
    {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Pause, 0x13},
    {Qt::Key_Home, VK_HOME}, {Qt::Key_End, VK_END}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN}, {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU}, {Qt::Key_Space, VK_SPACE}, {Qt::Key_Plus, 0xBB}, {Qt::Key_Comma, 0xBC},
    {Qt::Key_Minus, 0xBD}, {Qt::Key_Period, 0xBE}, {Qt::Key_Print, 0x2C},
}};
} // namespace

UINT AfxVirtualKeyFromQt(int key)
{
    // Qt and Win32 both use the ASCII codes of capital letters and digits here, so the value
    // passes unchanged.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<UINT>(key);
    // Both sides number the function keys in sequence, so the offset carries over: F5 is VK_F1 +
    // 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    for (const auto& [qt, vk] : kSpecialKeys)
        if (qt == key) return vk;
    return 0;
}

int AfxQtKeyFromVirtualKey(UINT vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<int>(vk);
    // VK_F1 + 23 is F24, the last key that the forward direction covers.
    if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
    for (const auto& [qt, v] : kSpecialKeys)
        if (v == vk) return qt;
    return 0;
}

UINT AfxMouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}
