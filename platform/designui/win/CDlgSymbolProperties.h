#pragma once
// CDlgSymbolProperties: shows a palette symbol's leaves, read-only, in a
// list of name and value; the leaves the symbol takes from its file's
// "Defaults" follow, marked as such. Modal; nothing is changed.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/CListCtrl.h"

#include <utility>
#include <vector>

class CNode;
class CSymbolFile;

class CDlgSymbolProperties : public CDialogExt {
    DECLARE_DYNAMIC(CDlgSymbolProperties)
public:
    static constexpr UINT IDC_PROPERTY_LIST = 1001;

    explicit CDlgSymbolProperties(CWnd* pParent = nullptr);

    // The file whose defaults apply (may be null) and the symbol node; both
    // stay the caller's and must outlive the dialog.
    void SetData(const CSymbolFile* mainFile, const CNode* symbol);
    // The rows the list shows, name and value, in order.
    std::vector<std::pair<CString, CString>> Rows() const;

protected:
    BOOL OnInitDialog() override;

private:
    const CSymbolFile* m_file = nullptr;
    const CNode* m_symbol = nullptr;
    CListCtrl m_list;
};
