#pragma once
// The forms of the building elements: one element view per kind (building,
// section, storey, apartment, room) under the master-data module, beside
// the project data form. Each shows the element's name and, as the kind
// has them, its number, the storey height (metres, negative below ground)
// and the slab thickness.
//
// The values go into the element when the form's data are taken
// (UpdateData(TRUE): the form is left, or a command commits the view), not
// while typing. Every field is checked first; a refused one shows its
// German message, gets the focus and nothing is written. A decimal comma is
// taken as the point. Only a changed value marks the project modified (once
// per taking) and gives the element's tree item its new text.

#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/win/CTvkformView.h"

class CProElement;
class CProjekt;

class CElementFormView : public CTvkformView {
    DECLARE_DYNAMIC(CElementFormView)
public:
    // The module the forms are registered under, and their template ids
    // (outside the range of the program's own forms).
    static constexpr UINT MasterDataModuleId = kMasterDataModuleId;
    enum : UINT {
        IDD_GEBAEUDE_FORM = 4201,
        IDD_BAUABSCHNITT_FORM = 4202,
        IDD_GESCHOSS_FORM = 4203,
        IDD_WOHNUNG_FORM = 4204,
        IDD_RAUM_FORM = 4205,
    };
    enum : int {
        IDC_NAME = 1201,
        IDC_NUMMER = 1202,
        IDC_HOEHE = 1203,
        IDC_DECKE = 1204,
    };
    static constexpr int MaxNameLength = 100;
    static constexpr double MaxHeight = 20.0;    // metres, either sign
    static constexpr double MaxSlab = 2.0;       // metres

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    int GetElementType() const { return m_nType; }
    // The element the form shows (taken from the project's current element
    // when the form is filled); null when there is none of its kind.
    CProElement* GetElement() const;

protected:
    CElementFormView(UINT templateId, int type);

private:
    bool hasNumber() const;
    bool hasHeights() const;
    void fill();
    void take(CDataExchange* pDX);

    int m_nType;
    int m_nPin = 0;
};

class CGebaeudeForm : public CElementFormView {
    DECLARE_DYNCREATE(CGebaeudeForm)
public:
    CGebaeudeForm();
};

class CBauabschnittForm : public CElementFormView {
    DECLARE_DYNCREATE(CBauabschnittForm)
public:
    CBauabschnittForm();
};

class CGeschossForm : public CElementFormView {
    DECLARE_DYNCREATE(CGeschossForm)
public:
    CGeschossForm();
};

class CWohnungForm : public CElementFormView {
    DECLARE_DYNCREATE(CWohnungForm)
public:
    CWohnungForm();
};

class CRaumForm : public CElementFormView {
    DECLARE_DYNCREATE(CRaumForm)
public:
    CRaumForm();
};

// Registers the five forms for the element types 1 to 5 under the
// master-data module, titled "Gebäude", "Bauabschnitt", "Geschoss",
// "Wohnung" and "Raum"; a repeated call replaces the registrations.
void RegisterElementForms(CProjekt& prj);
