#pragma once
// Copies one strang's content of a source storey onto a run of target
// storeys (created as needed, at most 100 copies), with every strang's pipe
// position of the source storey. OK only after a copy; the storeys it makes
// are noted in the undo history.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/CComboBox.h"
#include "platform/mfc/win/DialogTemplate.h"

class CSgFiler;
class CSgUndoHistory;

class CDlgSgCopyStorey : public CDialogExt {
public:
    static constexpr UINT IDD = 4000;
    static constexpr int IDC_COUNT = 2676;
    static constexpr int MaxCopies = 100;
    static CDialogTemplate Layout();

    CDlgSgCopyStorey(CSgFiler* scheme, CWnd* parent, CSgUndoHistory* history = nullptr);

    int m_source = -1;
    int m_strang = -1;
    CSgFiler* m_pScheme;
    CComboBox m_sourceList;
    CComboBox m_targetList;
    int m_target = -1;
    int m_count = 1;

    // The copy as "Kopieren" makes it; FALSE when the source or strang is invalid.
    BOOL Copy();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCopy();
    DECLARE_MESSAGE_MAP()

private:
    CSgUndoHistory* m_history;
};
