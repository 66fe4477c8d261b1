#pragma once
// The storey options: the floor build-up and suspended ceiling of one
// storey, and the pipe routing and fire stop of one strang in it. The
// dialog works on copies of the storey and the strang; ApplyStoreyOptions
// writes them back (OK). The two transfers write the routing or the fire
// stop at once into the strangs the user picks, and into the copies, so
// that a later OK keeps them; what a transfer wrote stays after Cancel.
// Modal from the generator (4006, 4038 in the partner edition).

#include "platform/basekit/win/CDialogExt.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "scheme/model/SgPositions.h"
#include "scheme/model/SgStorey.h"
#include "scheme/model/SgStrang.h"

class CSgFiler;

class CDlgSgStoreyOptions : public CDialogExt {
public:
    static constexpr UINT IDD = 4006;
    static constexpr UINT IDD_PARTNER = 4038;
    static constexpr UINT IDD_VIEW = 4017; // the settings view's page
    static constexpr int IDC_ABHANGDECKE = 2666;
    static constexpr int IDC_BODENAUFBAU = 2667;
    static constexpr int IDC_HEIGHT = 2668;
    static constexpr int IDC_ROUTING_BELOW = 2670;
    static constexpr int IDC_ROUTING_ABOVE = 2669;
    static constexpr int IDC_ROUTING_TEMPERATURE = 2687;
    static constexpr int IDC_OVER_CEILING = 2671;
    static constexpr int IDC_UNDER_CEILING = 2672;
    static constexpr int IDC_TRANSFER_ROUTING = 2678;
    static constexpr int IDC_TRANSFER_R90 = 2679;
    static constexpr int IDC_R90_GROUP = 2759;
    static constexpr int IDC_R90 = 2760;
    static CDialogTemplate Layout(UINT templateId);

    CDlgSgStoreyOptions(CSgFiler* scheme, CWnd* parent);

    // Loads the copies of (storey, strang) when both are valid.
    void SetPosition(int storey, int strang);
    // FALSE when a field fails its check; TRUE otherwise, also when nothing
    // needed writing.
    BOOL ApplyStoreyOptions();
    // The position becomes (storey, the current strang of the scheme).
    void OnSelectStorey(int storey);

    SG::tSymbolPos m_pos;
    CSgFiler* m_pScheme;
    SG::tStorey m_storey;
    SG::tStrang m_strang;

protected:
    CDlgSgStoreyOptions(UINT templateId, CSgFiler* scheme, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnPipeRouting();
    void TransferPipeRouting();
    void TransferR90();
    DECLARE_MESSAGE_MAP()

private:
    bool positionValid() const;
    void loadCopies();
    // The transfer's answer: "Strang", "Storey", "Scheme" or empty.
    CString chooseTransfer();
    void transfer(const CString& scope, bool routing);
};
