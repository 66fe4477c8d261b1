#pragma once
// A net object: what the plug-ins and the scheme module ask of the CAD side
// of one pipe network. One object per net lives in this library for the
// process's lifetime; its CAD-side module publishes it by name.
//
// What belongs to the outside product answers as the absent product would:
// its dialogs answer FALSE and change nothing, its exports write nothing,
// its catalogues, material sizes, print themes and labels are empty.
// Calculate is no hydraulic calculation: it walks the drawn net through the
// CAD interface and reports open pipe ends, loose symbols, pipes without the
// net's record and a summary computed from the drawing.
//
// The virtual operations keep their order: the destructor first, the entity
// update second, the activation fifteenth; callers bind by these places.

#include "platform/mfc/CArray.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/CStringArray.h"
#include "platform/mfc/Types.h"
#include "platform/netobjects/JozRnModule.h"

#include <map>

class CASCIIExport;
class CComboBox;
class CWnd;
struct NetKind;

class CJozRnModuleExports {
public:
    explicit CJozRnModuleExports(const NetKind& kind);
    virtual ~CJozRnModuleExports();
    CJozRnModuleExports(const CJozRnModuleExports&) = delete;
    CJozRnModuleExports& operator=(const CJozRnModuleExports&) = delete;

    // Makes sure the drawn entity carries the net's record: registers the
    // net's application, and writes the least record when the entity has
    // none (flags 1, 0, -1 and no linked entity; an existing record is kept
    // as it is). TRUE when the record is there
    // afterwards; FALSE without CAD interface, for a handle that does not
    // resolve or a failed write.
    virtual BOOL UpdateEntityData(const CString& handle, CWnd* parent);
    virtual void ResetArmatureDefaults();
    // No theme of its own here; a test gives the themes a net object offers.
    virtual CArray<JozRnModule::tMainTheme> GetPrintThemes();
    void SetPrintThemes(const CArray<JozRnModule::tMainTheme>& themes) { m_printThemes.Copy(themes); }
    virtual void SetModuleConfig(const CString& config);
    virtual void SetMaterialLists(const CString& materialList, const CString& deactivatedList);
    // `rigid` 1 for rigid pipes, 0 for flexible ones.
    virtual void SetMaterialIndex(int rigid, int index);
    virtual void SetCatalog(const CString& id, const CString& manufacturer);
    // The fourth '#' part of entry `index` of the '|' material list; empty
    // outside the list or when the entry has no such part.
    virtual void GetMaterialName(int kind, int index, CString& name);
    virtual void GetMaterialSizes(int rigid, int index, CArray<JozRnModule::tMaterialSize>& entries);
    virtual BOOL SelectSectionMaterial(CWnd* dialog, int rigid, int& index, const CString& materialList);
    virtual BOOL EditPipeMaterials(CWnd* dialog, int& rigidIndex, int& flexibleIndex, CString& materialList,
                                   CString& deactivatedList);
    virtual BOOL EditModuleConfig(CString& config);
    virtual void GetCatalogText(CComboBox* combo, const CString& text);
    virtual int Activate(int value);

    // The walk's messages: TRUE when it completed without an error record.
    virtual BOOL IsCalculated();
    virtual void ResetResults();
    virtual void Calculate();
    virtual void SetLabelKey(const CString& key);
    virtual void SetLabelTextHeight(double height);
    virtual void DrawLabels();
    // FALSE: the interface file belongs to the outside product; an existing
    // file is left untouched.
    virtual BOOL WriteAsdFile(const CString& path);
    virtual void FillMaterialExport(CASCIIExport& exportList);
    // Links two entities of the current drawing for the program's run, both
    // ways; 1 when linked (two different handles that resolve). A handle
    // keeps one partner: linking it again drops its old link.
    virtual int LinkHandles(const CString& first, const CString& second);
    virtual BOOL GetLinkedHandle(const CString& handle, CString& linked);

    // What the setters keep.
    const CString& ModuleConfig() const { return m_moduleConfig; }
    const CString& MaterialList() const { return m_materialList; }
    const CString& DeactivatedList() const { return m_deactivatedList; }
    int MaterialIndex(int rigid) const { return rigid ? m_rigidIndex : m_flexibleIndex; }
    const CString& CatalogId() const { return m_catalogId; }
    const CString& CatalogManufacturer() const { return m_catalogManufacturer; }
    const CString& LabelKey() const { return m_labelKey; }
    double LabelTextHeight() const { return m_labelTextHeight; }

    CArray<JozRnModule::tMessage> Messages;

protected:
    // Whether the handle names an object of the current drawing; false
    // without CAD interface.
    static bool ResolvesInDrawing(const CString& handle);
    // What is kept by entity is kept under this key: the current drawing and
    // the handle, so that the same handle in another drawing (another net's,
    // or the next project's) finds nothing. Empty when the handle does not
    // resolve.
    static CString EntityKey(const CString& handle);

    // The net's armature settings back to their start; called by
    // ResetArmatureDefaults.
    virtual void ClearArmatureSettings() {}

private:
    const NetKind& m_kind;
    bool m_calculated = false;
    CString m_moduleConfig;
    CArray<JozRnModule::tMainTheme> m_printThemes;
    CString m_materialList;
    CString m_deactivatedList;
    int m_rigidIndex = 0;
    int m_flexibleIndex = 0;
    CString m_catalogId;
    CString m_catalogManufacturer;
    CString m_labelKey;
    double m_labelTextHeight = 0.0;
    std::map<CString, CString> m_links; // entity key -> the partner's entity key
};
