#pragma once
// proEleViewParam: a module's registered view for one element type, with
// the assistant views (sub-views) that the module tab window offers beside
// it and the sub-view last chosen per element.

#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"

#include <map>
#include <vector>

class CProElement;

// One alternative view of a registration: another view class for the same
// element, of which one is shown (the chosen one, else the default one).
struct proEleAltView {
    const CRuntimeClass* m_pViewClass = nullptr;
    CString m_strTitle;
    BYTE m_bHidden = 0;
    BYTE m_bDefault = 0;
};

class proEleViewParam {
public:
    proEleViewParam() = default;
    proEleViewParam(UINT moduleId, const CString& title, const CRuntimeClass* viewClass, BYTE show = 1)
        : m_nModulId(moduleId), m_strTitle(title), m_pViewClass(viewClass), m_bShow(show)
    {
    }

    UINT m_nModulId = 0;
    int m_nElementType = -1;
    CString m_strTitle;
    const CRuntimeClass* m_pViewClass = nullptr; // null: the registration has assistant views only
    BYTE m_bShow = 1;       // show flag of the registration
    BYTE m_bAktivierung = 0; // the element activation button is offered
    BYTE m_bHidden = 0;
    std::vector<proEleViewParam> m_subViews; // assistant views, in registration order
    std::vector<proEleAltView> m_altViews;    // alternative views, in registration order
    int m_nCurAlt = -1;                       // the chosen alternative, -1 none

    // Views that are not hidden: this one (when it has a view class), its sub-views and its alternatives.
    int cntNoHidenViews() const;
    // Chosen sub-view for an element (by pin); 0 when none was chosen.
    int getCurSel(int pin) const;
    void setCurSel(int pin, int index);
    void clearCurSel()
    {
        m_curSel.clear();
        m_nCurAlt = -1;
    }
    // The chosen sub-view index of `element` in `param`; 0 without either.
    static int getCurSubViewIndex(const proEleViewParam* param, const CProElement* element);

    // The default alternative: the first entry with the default flag; -1 when none.
    int getDefaultAlt() const;
    // The alternative shown when none is chosen: the default unless it is
    // missing or hidden, else the first one not hidden, the last one when
    // all are hidden; -1 without alternatives.
    int getStartAlt() const;

    // Move the choice for `element` to the next, the previous or the first
    // view that is not hidden: among the sub-views when there are any, else
    // among the alternatives. Answer the new index, -1 when there is none
    // to move to (the choice then stays).
    int nextView(const CProElement* element);
    int prevView(const CProElement* element);
    int startView(const CProElement* element);

private:
    std::map<int, int> m_curSel;
};
