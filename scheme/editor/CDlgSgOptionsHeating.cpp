/*
 * Lets the heating net object edit the armatures inside the dialog's settings copy when the
 * armatures button is clicked.
 */
#include "scheme/editor/CDlgSgOptionsHeating.h"

#include "platform/netobjects/CJozNetHeating2.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/CJozUiModule.h"

BEGIN_MESSAGE_MAP(CDlgSgOptionsHeating, CDlgSgOptionsBase)
    ON_BN_CLICKED(2696, OnArmatures)
END_MESSAGE_MAP()

CDlgSgOptionsHeating::CDlgSgOptionsHeating(CSgFiler* scheme, CWnd* parent, bool modal)
    : CDlgSgOptionsBase(IDD, scheme, parent, modal) {}

void CDlgSgOptionsHeating::OnArmatures()
{
    auto* heating = dynamic_cast<CJozNetHeating2*>(CJozUiModule::GetImplPtr()->GetJozModule(SG::eNetHeating));
    // Without a heating net object, or when the edit reports false, the change flag stays as it
    // was.
    if (heating && heating->EditSettings(settings.GlobalArmatures)) changed = 1;
}
