#include "scheme/editor/GeneratorDialogs.h"

#include "platform/mfc/win/CMenu.h"
#include "platform/mfc/win/CWnd.h"

tGeneratorDialogs& GeneratorDialogs()
{
    static tGeneratorDialogs dialogs;
    return dialogs;
}

BOOL RunRadiatorDialog(SG::tRadiatorData& record, double flow, double returnFlow, CWnd* parent)
{
    const auto& answer = GeneratorDialogs().Radiator;
    return answer ? answer(record, flow, returnFlow, parent) : TRUE;
}

BOOL RunGasMeterDialog(SG::tSymbol& symbol, CWnd* parent)
{
    const auto& answer = GeneratorDialogs().GasMeter;
    return answer ? answer(symbol, parent) : TRUE;
}

tModuleRadiator& ModuleRadiator()
{
    static tModuleRadiator radiator;
    return radiator;
}

int ChooseByName(const CString& title, const std::vector<CString>& names, CWnd* parent)
{
    // A popup menu of the names under a greyed title: the choice needs no
    // dialog of its own, and a dismissed menu is the cancel.
    constexpr UINT firstId = 1;
    CMenu menu;
    if (!menu.CreatePopupMenu()) return -1;
    menu.AppendMenu(MF_STRING | MF_GRAYED, 0, title);
    menu.AppendMenu(MF_SEPARATOR, 0, CString());
    for (size_t i = 0; i < names.size(); ++i) menu.AppendMenu(MF_STRING, firstId + i, names[i]);
    POINT at{0, 0};
    GetCursorPos(&at);
    const UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, parent));
    if (chosen < firstId || chosen >= firstId + names.size()) return -1;
    return static_cast<int>(chosen - firstId);
}

tSectionDialogState& SectionDialogState()
{
    static tSectionDialogState state;
    return state;
}
