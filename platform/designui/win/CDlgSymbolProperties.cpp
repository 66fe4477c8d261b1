/*
 * Lists a symbol's own leaves and, after them, the defaults of its file that still apply. SetData
 * has to run before the dialog opens, because OnInitDialog fills the list once, from Rows. Rows
 * reads only the two pointers and needs no window.
 */
#include "platform/designui/win/CDlgSymbolProperties.h"

#include "platform/basekit/Node.h"
#include "platform/designui/CSymbolFile.h"

IMPLEMENT_DYNAMIC(CDlgSymbolProperties, CDialogExt)

namespace {

CDialogTemplate propertiesTemplate()
{
    CDialogTemplate t("Symboleigenschaften", CRect(0, 0, 240, 170));
    t.Add(CtlKind::ListCtrl, CDlgSymbolProperties::IDC_PROPERTY_LIST, CRect(7, 7, 233, 140), CString(),
          LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS)
        .Add(CtlKind::DefPushButton, IDOK, CRect(176, 148, 233, 162), "Schließen");
    return t;
}

} // namespace

CDlgSymbolProperties::CDlgSymbolProperties(CWnd* pParent) : CDialogExt(propertiesTemplate(), pParent) {}

void CDlgSymbolProperties::SetData(const CSymbolFile* mainFile, const CNode* symbol)
{
    m_file = mainFile;
    m_symbol = symbol;
}

std::vector<std::pair<CString, CString>> CDlgSymbolProperties::Rows() const
{
    std::vector<std::pair<CString, CString>> rows;
    // Without a symbol there are no rows at all, not even the defaults.
    if (!m_symbol) return rows;
    for (const CLeaf* leaf = m_symbol->GetFirstLeaf(); leaf; leaf = m_symbol->GetNextLeaf(leaf))
        rows.emplace_back(leaf->GetName(), leaf->GetValue());
    const CNode* defaults = m_file ? m_file->GetRoot().FindChild(CString("Defaults")) : nullptr;
    if (!defaults) return rows;
    // Presence decides, not the value: a symbol with Height 400 hides a default of 250, and an
    // empty leaf of its own hides the default just as well.
    for (const CLeaf* leaf = defaults->GetFirstLeaf(); leaf; leaf = defaults->GetNextLeaf(leaf))
        // What the symbol sets itself, and a second default of one name, do not apply.
        if (!m_symbol->FindLeaf(leaf->GetName()) && defaults->FindLeaf(leaf->GetName()) == leaf)
            rows.emplace_back(leaf->GetName() + " (Vorgabe)", leaf->GetValue());
    return rows;
}

BOOL CDlgSymbolProperties::OnInitDialog()
{
    CDialogExt::OnInitDialog();
    // The list control must be attached before columns and rows can be added through m_list.
    m_list.SubclassDlgItem(IDC_PROPERTY_LIST, this);
    m_list.InsertColumn(0, u"Eigenschaft", LVCFMT_LEFT, 150);
    m_list.InsertColumn(1, u"Wert", LVCFMT_LEFT, 200);
    int row = 0;
    for (const auto& [name, value] : Rows()) {
        m_list.InsertItem(row, name.GetString());
        m_list.SetItemText(row, 1, value.GetString());
        ++row;
    }
    return TRUE;
}
