/*
 * Sends clicks on the six sewer options to the base's change handler and fits the widths of those
 * controls when the dialog opens.
 */
#include "scheme/editor/CDlgSgOptionsSewerage.h"

BEGIN_MESSAGE_MAP(CDlgSgOptionsSewerage, CDlgSgOptionsBase)
    ON_BN_CLICKED(2559, OnSettingChanged)
    ON_BN_CLICKED(2560, OnSettingChanged)
    ON_BN_CLICKED(2562, OnSettingChanged)
    ON_BN_CLICKED(2552, OnSettingChanged)
    ON_BN_CLICKED(2538, OnSettingChanged)
    ON_BN_CLICKED(2537, OnSettingChanged)
END_MESSAGE_MAP()

CDlgSgOptionsSewerage::CDlgSgOptionsSewerage(CSgFiler* scheme, CWnd* parent, bool modal)
    : CDlgSgOptionsBase(IDD, scheme, parent, modal)
{
}

BOOL CDlgSgOptionsSewerage::OnInitDialog()
{
    // The base sets up the dialog first; the width adjustment then works on the finished controls.
    const BOOL answer = CDlgSgOptionsBase::OnInitDialog();
    AdjustControlWidths({IDC_SEWER_SINGLE, IDC_SEWER_DOUBLE, IDC_SEWER_AUTO, IDC_SEWER_NO_BEVEL, IDC_SEWER_BELOW_SLAB,
                         IDC_SEWER_BELOW_CEILING});
    return answer;
}
