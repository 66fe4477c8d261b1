#pragma once
// proEleViewParam: a module's registered view for one element type, with
// the assistant views (sub-views) that the module tab window offers beside
// it and the sub-view last chosen per element.

#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"

#include <map>
#include <vector>

class CProElement;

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

    // Views that are not hidden: this one (when it has a view class) and its sub-views.
    int cntNoHidenViews() const;
    // Chosen sub-view for an element (by pin); 0 when none was chosen.
    int getCurSel(int pin) const;
    void setCurSel(int pin, int index);
    void clearCurSel() { m_curSel.clear(); }
    // The chosen sub-view index of `element` in `param`; 0 without either.
    static int getCurSubViewIndex(const proEleViewParam* param, const CProElement* element);

private:
    std::map<int, int> m_curSel;
};
