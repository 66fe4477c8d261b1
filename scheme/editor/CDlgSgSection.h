#pragma once
// The data of one pipe section: length, extra bends, material and fixed
// nominal diameters, for waste water the line type. Three modes, chosen by
// the caller: riser (storey and strang set: the strang's section in that
// storey), strang (strang set, no storey: the section to the next strang,
// or with `manifold` the one from the manifold's branch), symbol (no strang:
// the section of the symbol at SectionDialogState().Pos, its branch with
// Part 1, its drop with Part 0). The constructor resets that position; the
// caller sets it afterwards.
//
// In symbol mode "<", "^" and ">" write the section shown and step to the
// next painted line; the parent is told to take its highlight away and put
// it on the new section (WM_SG_SECTION_UNMARK, WM_SG_SECTION_MARK). So
// "Abbrechen" after a step keeps the sections already passed; `changed`
// tells the caller.

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/win/CComboBox.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "platform/netobjects/JozRnModule.h"
#include "scheme/model/SgSection.h"

class CJozRnModuleExports;
class CSgFiler;
struct tGeneratorHitGeometry;
namespace SG {
struct tSymbol;
}

class CDlgSgSection : public CDialogExt {
public:
    static constexpr UINT IDD = 4013;
    static constexpr UINT IDD_SEWERAGE = 4033;
    static constexpr int IDC_PREVIOUS = 2543;
    static constexpr int IDC_NEXT = 2544;
    static constexpr int IDC_UP = 2545;
    static constexpr int IDC_NOTE = 2556;
    static constexpr int IDC_MATERIAL = 2561;
    static constexpr int IDC_BENDS = 2663;
    static constexpr int IDC_LENGTH = 2664;
    static constexpr int IDC_MATERIAL_TEXT = 2665;
    static constexpr int IDC_DIM0 = 2710; // 2711, 2712 follow
    static constexpr int IDC_DIM_LABEL0 = 2713; // 2714, 2715 follow
    static constexpr int IDC_DEFAULT_MAT = 2716;
    static constexpr int IDC_LINE_TYPE = 2757;
    static CDialogTemplate Layout(UINT templateId);

    CDlgSgSection(CSgFiler* scheme, CWnd* parent);

    int storey = -1;
    int strang = -1;
    int manifold = 0;
    int changed = 0;
    CSgFiler* scheme;
    SG::tSection section;
    int focusControl = IDC_LENGTH;
    CComboBox diameterLists[3];
    CComboBox lineTypes;
    CString materialText;
    CArray<JozRnModule::tMaterialSize> diameterEntries;
    // The generator's painting: the symbols' lines and last-of-group flags.
    // Null: no line is painted and no symbol ends a group.
    const tGeneratorHitGeometry* hits = nullptr;

    // FALSE: rigid pipe material.
    BOOL IsFlexibleSection() const;
    int GetDefaultMaterialIndex(BOOL flexible) const;
    void UpdateMaterialInfo();
    void FillDiameterLists();
    void FillLineTypes();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void InitStrangSection();
    void InitRiserSection();
    void InitSymbolSection();
    void RestoreFocus();
    // FALSE when the controls cannot be read (nothing written).
    BOOL ApplyRiserSection();
    BOOL ApplyStrangSection();
    BOOL ApplySymbolSection();
    void OnDiameterChanged();
    void OnLineTypeChanged();
    void OnMaterial();
    void OnDefaultMaterial();
    void OnEditChanged();
    void OnPrevious();
    void OnNext();
    void OnUp();
    DECLARE_MESSAGE_MAP()

private:
    bool isRiserMode() const { return strang >= 0 && storey >= 0; }
    bool isStrangMode() const { return strang >= 0 && storey < 0; }
    int diameterListCount() const;
    CJozRnModuleExports* netObject() const;
    // The symbol at the dialog's position; null when the slot is empty.
    SG::tSymbol* currentSymbol() const;
    bool isLastOfGroup() const;
    // Reads the controls into the copy and writes it to the target when
    // either holds something.
    BOOL applyTo(SG::tSection& target, bool* written = nullptr);
    void fillControls();
    void sendToParent(unsigned message);
    // One step of "<" (toLeft) or ">": TRUE when the position moved.
    bool step(bool toLeft);
    void arrowMove(bool toLeft, int line);

    CWnd* m_owner;
    bool m_filling = false;
};
