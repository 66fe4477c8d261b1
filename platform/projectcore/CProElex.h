#pragma once
// CProElex: a module's extension of one project element. The module gives
// each extension its name (the module key) and module id; the project core
// creates the extensions of an element type from the factories the modules
// register (CProjekt::DefProElementElex), writes each one's node into the
// project file with its element and hands the node back when reading.

#include "platform/basekit/Node.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"

class CProElement;

class CProElex : public CObject {
    DECLARE_DYNAMIC(CProElex)
public:
    CProElex(const CString& name = CString(), UINT moduleId = 0) : m_strName(name), m_nModulId(moduleId) {}
    ~CProElex() override = default;

    // The module's own answer; the project core gives it no meaning.
    virtual bool QueryTrueDefault() = 0;
    // Reads the extension's data from its node. Takes ownership of `node`
    // (deleted when done); answers true when the node was taken.
    virtual bool setProNode(CProNodeBase* node);
    // A new node holding the extension's data (the caller owns it), or null
    // when the extension has nothing to store.
    virtual CProNodeBase* CreateProNode();
    // Integer property requests of the workbench; false: not handled.
    virtual bool getIntProp(int id, int& out);
    // One phase of a calculation run (1 prepare, 2 calculate, 3 report).
    virtual bool phaseCalculate(int phase);
    // After the project core copied the element (and this extension with it).
    virtual void PostCopy();

    // Whether the module is switched on for the element: 0 off, 1 on, any
    // other value partly (a module may switch parts below the element).
    // The project file keeps the state.
    virtual int getAktivStatus(UINT moduleId) const;
    virtual void setAktivStatus(UINT moduleId, int state);
    bool isInaktiv(UINT moduleId) const { return getAktivStatus(moduleId) == 0; }
    // What the user is asked before a partly switched-on element is switched.
    virtual CString getAktivStatusQuestion(UINT moduleId) const;
    // The module has to calculate again what the bits of `what` name;
    // `list` is the module's own. The base keeps the bits.
    virtual void NeedToCalc(DWORD what, bool need, void* list);
    DWORD GetNeedToCalc() const { return m_nNeedToCalc; }

    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    UINT GetModulId() const { return m_nModulId; }
    void SetModulId(UINT id) { m_nModulId = id; }
    CProElement* GetElement() const { return m_pElement; }
    const CString& GetBemerkung() const { return m_strBemerkung; }
    void SetBemerkung(const CString& text) { m_strBemerkung = text; }

protected:
    CString m_strName;
    UINT m_nModulId = 0;
    CString m_strBemerkung;
    int m_nAktivStatus = 1;
    DWORD m_nNeedToCalc = 0;

private:
    friend class CProElement;
    CProElement* m_pElement = nullptr;
};
