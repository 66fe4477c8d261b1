#include "scheme/editor/GeneratorDialogs.h"

#include "platform/basekit/win/CDlgStringSelect.h"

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
    CStringArray texts;
    for (const CString& name : names) texts.Add(name);
    return CDlgStringSelect::ShowSelection(title, texts, parent);
}

tSectionDialogState& SectionDialogState()
{
    static tSectionDialogState state;
    return state;
}
