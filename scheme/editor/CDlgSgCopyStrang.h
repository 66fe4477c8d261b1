#pragma once
// Copies a source strang (its data and every storey's content) onto a run
// of target strangs, appending strangs as needed; each target keeps its
// name. Source equal to target is refused with a message. OK only after a
// copy; the strangs it makes are noted in the undo history.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/CComboBox.h"
#include "platform/mfc/win/DialogTemplate.h"

class CSgFiler;
class CSgUndoHistory;

class CDlgSgCopyStrang : public CDialogExt {
public:
    static constexpr UINT IDD = 4001;
    static constexpr int IDC_COUNT = 2690;
    static CDialogTemplate Layout();

    CDlgSgCopyStrang(CSgFiler* scheme, CWnd* parent, CSgUndoHistory* history = nullptr);

    int m_source = -1;
    CSgFiler* m_pScheme;
    CComboBox m_sourceList;
    CComboBox m_targetList;
    int m_target = -1;
    int m_count = 1;

    // The copy as "Kopieren" makes it; FALSE when refused (nothing changed).
    BOOL Copy();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCopy();
    DECLARE_MESSAGE_MAP()

private:
    CSgUndoHistory* m_history;
};
