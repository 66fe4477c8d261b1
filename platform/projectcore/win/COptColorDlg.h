#pragma once
// COptColorDlg: "Tabellenfarben", the colours of the modules' tables
// (KivTableColors) in a property grid. "Standard" puts the program's
// colours back into the grid; OK takes and keeps the grid's colours,
// "Abbrechen" leaves them as they were.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/CMFCPropertyGridCtrl.h"

class CTranslationModule;

class COptColorDlg : public CDialogExt {
public:
    enum { IDC_GRID_PLACE = 1007, IDC_GRID = 2, IDC_DEFAULTS = 1015 };

    // `translation`: the module whose texts the dialog shows (null: as written).
    explicit COptColorDlg(CWnd* pParent = nullptr, const CTranslationModule* translation = nullptr);
    BOOL OnInitDialog() override;
    CMFCPropertyGridCtrl& Grid() { return m_grid; }
    // The grid's colour of that role (table order).
    CMFCPropertyGridColorProperty* ColourOf(int role) const;

protected:
    void OnOK() override;
    void OnDefaults();
    DECLARE_MESSAGE_MAP()

private:
    CMFCPropertyGridCtrl m_grid;
    const CTranslationModule* m_translation;
};
