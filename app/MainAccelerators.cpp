#include "app/MainAccelerators.h"

#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/WinMessages.h"

namespace {
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;
constexpr BYTE kAlt = FVIRTKEY | FALT;
constexpr BYTE kKey = FVIRTKEY;
constexpr WORD fkey(int n) { return static_cast<WORD>(VK_F1 + n - 1); }
} // namespace

const std::vector<ACCEL>& MainAccelerators()
{
    static const std::vector<ACCEL> table = {
        {kCtrl, 'N', 57600},         // new project
        {kCtrl, 'O', 57601},         // open
        {kCtrl, 'S', 57603},         // save
        {kCtrl, 'P', 57607},         // print
        {kCtrl, 'Z', 57643},         // undo
        {kAlt, VK_BACK, 57643},
        {kCtrl, 'X', 57635},         // cut
        {kCtrl, 'C', 57634},         // copy
        {kCtrl, VK_INSERT, 57634},
        {kCtrl, 'V', 57637},         // paste
        {kShift, VK_INSERT, 57637},
        {kCtrl, 'A', 57642},         // select all
        {kCtrl, 'R', 32812},         // copy rooms
        {kKey, fkey(1), 57670},      // context help
        {kShift, fkey(1), 57669},    // context-help mode
        {kKey, fkey(3), 30203},      // label in CAD
        {kKey, fkey(5), 30225},      // insert line
        {kKey, fkey(6), 30226},      // delete line
        {kKey, fkey(8), 12130},      // for the module views
        {kKey, fkey(10), 30201},     // draw in CAD
    };
    return table;
}

void RegisterMainAccelerators()
{
    AfxRegisterAccelerators(AfxGetInstanceHandle(), MainAcceleratorResource, MainAccelerators());
}
