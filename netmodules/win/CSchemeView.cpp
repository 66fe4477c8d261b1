/*
 * Hosts the scheme generator window and ties it to the project tree, the calculation and the
 * printer. UpdateFromWorkElement compares the storey and strang counts with those last seen,
 * reloads or refreshes the generator and then selects what belongs to the current project element.
 * OnCalculate only starts a timer, whose handler runs the calculation. The print overrides take
 * their own path while m_nPrinting is set, and draw through the CAD view's control with the print
 * info held from OnBeginPrinting to OnEndPrinting.
 */
#include "netmodules/win/CSchemeView.h"

#include "netmodules/CZeqNetHeatingImpl.h"
#include "netmodules/CZeqRnReportExt.h"
#include "netmodules/CalcRoad.h"
#include "netmodules/NetModuleState.h"
#include "netmodules/NetNavigation.h"
#include "netmodules/win/CApp.h"
#include "netmodules/win/CDlgCadView.h"
#include "netmodules/win/NetViewTemplates.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/mfc/win/AfxIds.h"
#include "platform/mfc/win/DataExchange.h"
#include "platform/mfc/win/DynamicCreation.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/WaitCursor.h"
#include "platform/projectcore/CAusgabePageHelper.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivMessages.h"
#include "platform/projectcore/ProElementTypes.h"
#include "platform/projectcore/win/KivWindowServices.h"
#include "platform/storeymgr/win/tvkGsCtrl.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/CSgFilerZeq.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/SgMessages.h"

#include <algorithm>
#include <set>
#include <vector>

namespace NetModules {
namespace {

using namespace SgMessages;

// The counts the last update saw; module-wide, -1 before the first, so the
// first update marks the calculation outdated.
struct RememberedCounts {
    int storeys = -1;
    int strangs = -1;
};
// The static outlives each view, so a view made later compares with the counts an earlier one
// left.
RememberedCounts& Remembered()
{
    static RememberedCounts counts;
    return counts;
}

// An empty result means there is no application object; the constructor and OnDestroy then leave
// the registry alone.
CString RegistryKey()
{
    const CApp* app = TheApp();
    return app ? app->RegistryKey() : CString();
}

HINSTANCE ModuleResources()
{
    const CApp* app = TheApp();
    return app ? app->m_hInstance : nullptr;
}

// Takes direct children only, which is enough for Create to find the window that was added.
std::set<CWnd*> ChildWindows(const CWnd& parent)
{
    std::set<CWnd*> children;
    for (CWnd* child = parent.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) children.insert(child);
    return children;
}

// The radiators (type 5000) anywhere below the element.
void CollectRadiators(CProElement* element, std::vector<CProElement*>& out)
{
    // A radiator is taken and not searched further; other elements are searched to any depth. The
    // result follows the order of the tree.
    for (int i = 0; i < element->GetChildCount(); ++i) {
        CProElement* child = element->GetChild(i);
        if (child->GetType() == PRO_HEIZKOERPER) out.push_back(child);
        else CollectRadiators(child, out);
    }
}

} // namespace

IMPLEMENT_DYNCREATE(CSchemeView, CTvkformView)

BEGIN_MESSAGE_MAP(CSchemeView, CTvkformView)
    ON_WM_SHOWWINDOW()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_COMMAND(ID_GENERATE_SCHEME, OnGenerateScheme)
    ON_COMMAND(ID_CALCULATE, OnCalculate)
    ON_COMMAND(ID_SAVE_SCHEME_FILE, OnSaveSchemeFile)
    ON_COMMAND(ID_DELETE_SCHEME, OnDeleteScheme)
    ON_COMMAND(ID_EXPORT_ASD, OnExportAsd)
    ON_COMMAND_RANGE(ID_IMPORT_FROM_DRINKWATER, ID_IMPORT_FROM_WASTEWATER, OnImportScheme)
    ON_MESSAGE(WM_KIV_JUMP_TO_ELEMENT, OnJumpToElement)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
END_MESSAGE_MAP()

CSchemeView::CSchemeView() : CTvkformView(IDD)
{
    const CString key = RegistryKey();
    // Without a key both paper flags keep their initial values.
    if (key.IsEmpty()) return;
    CRegUtil::readInt(key, "FullPaperX", m_nFullPaperX);
    CRegUtil::readInt(key, "FullPaperY", m_nFullPaperY);
}

CSchemeView::~CSchemeView() = default;

BOOL CSchemeView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    RegisterNetViewTemplates(ModuleResources());
    CModuleResourceScope resources(ModuleResources());
    // WS_VISIBLE is removed so that the view is not shown before the generator is in place.
    if (!CreateIntern(lpszClassName, lpszWindowName, dwStyle & ~WS_VISIBLE, rect, pParentWnd, nID, pContext))
        return FALSE;
    // The generator is a child window of this view; the editor's class
    // stays behind the module service object, so the view knows it as the
    // window the call added.
    const std::set<CWnd*> before = ChildWindows(*this);
    // Without the scheme module the view is still created, just with no generator; the methods
    // that need one test GetGenerator for null.
    CJozUiModule* ui = CJozUiModule::GetImplPtr();
    if (ui && ui->CreateSchemeGenerator(&SchemeDocument(), this)) {
        for (CWnd* child : ChildWindows(*this))
            if (!before.count(child)) m_hGenerator = child->GetSafeHwnd();
        if (CWnd* generator = GetGenerator()) {
            // It fills the view from its first show: the view's own sizing came before it existed.
            CRect client;
            GetClientRect(&client);
            generator->MoveWindow(&client);
            generator->ShowWindow(SW_SHOW);
        }
    }
    return TRUE;
}

// Looks the window up from its handle on each call, and gives null before Create has found it and
// after OnDestroy has cleared it.
CWnd* CSchemeView::GetGenerator() const { return m_hGenerator ? CWnd::FromHandle(m_hGenerator) : nullptr; }

void CSchemeView::DoDataExchange(CDataExchange* pDX)
{
    CTvkformView::DoDataExchange(pDX);
    // Only the loading direction does anything here. Force 0 leaves the generator's content alone
    // unless a count changed or the building root is current.
    if (!pDX->m_bSaveAndValidate) UpdateFromWorkElement(0);
}

void CSchemeView::ShowButtons(bool show)
{
    // kivHideButton takes a hide flag, hence the negation.
    for (UINT id : {ID_GENERATE_SCHEME, ID_CALCULATE, ID_SAVE_SCHEME_FILE, ID_DELETE_SCHEME, ID_EXPORT_ASD})
        kivHideButton(id, !show);
    CProjekt* prj = kivPrj();
    if (!prj) return;
    // A drinking-water net handles only the waste-water import button and a waste-water net only
    // the drinking-water one, each only if the project has the module asked for. Other nets leave
    // both untouched.
    if (IsDrinkingWater() && prj->FindKivModule(832)) kivHideButton(ID_IMPORT_FROM_WASTEWATER, !show);
    if (CurrentNet().netType == SG::eNetWasteWater && prj->FindKivModule(816))
        kivHideButton(ID_IMPORT_FROM_DRINKWATER, !show);
}

void CSchemeView::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CTvkformView::OnShowWindow(bShow, nStatus);
    ShowButtons(bShow != FALSE);
    // Hiding needs only the buttons changed. On showing, the drawing is made this module's before
    // anything updates.
    if (!bShow) return;
    ActivateModuleDrawing();
    CProElement* element = kivGetCurrentPinel();
    if (element && element->GetType() != PRO_GEBAEUDE_ROOT) UpdateFromWorkElement(1);
    // An empty waste-water scheme takes the drinking-water scheme at once.
    const CSgFiler& scheme = SchemeDocument();
    if (scheme.Is(SG::eNetWasteWater) && scheme.IsEmpty()) ImportScheme(false);
}

void CSchemeView::OnSize(UINT nType, int cx, int cy)
{
    CTvkformView::OnSize(nType, cx, cy);
    CWnd* generator = GetGenerator();
    // Sizes that arrive before the generator exists are made up for in Create.
    if (!generator) return;
    CRect client;
    GetClientRect(&client);
    generator->MoveWindow(&client);
}

void CSchemeView::OnDestroy()
{
    const CString key = RegistryKey();
    if (!key.IsEmpty()) {
        CRegUtil::writeInt(key, "FullPaperX", m_nFullPaperX);
        CRegUtil::writeInt(key, "FullPaperY", m_nFullPaperY);
    }
    // The dialog's own OnDestroy writes its boxes into this view's fields, so it has to be
    // destroyed while this view still exists.
    if (m_pCadView && m_pCadView->GetSafeHwnd()) m_pCadView->DestroyWindow();
    // The generator goes with this window (it deletes itself with its own).
    m_hGenerator = nullptr;
    CTvkformView::OnDestroy();
}

// Force reloads the generator even when no count changed. An early return leaves the remembered
// counts as they were, so the next full pass still notices the change.
void CSchemeView::UpdateFromWorkElement(int force)
{
    CWnd* generator = GetGenerator();
    if (!generator) return;
    CSgFilerZeq* zeq = SchemeCallbacks();
    const int storeys = zeq ? zeq->GetStoreyCount() : 0;
    const int strangs = zeq ? zeq->GetStrangCount() : 0;
    CProElement* element = kivGetCurrentPinel();
    if (!element) return;

    // -1 means no storey. A storey gives its own index, and a room that of the storey two levels
    // up; other types keep -1.
    int storeyIndex = -1;
    const int type = element->GetType();
    if (type == PRO_GEBAEUDE_ROOT) {
        force = 1;
    } else {
        if (!element->GetParent()) return;
        if (type == PRO_GESCHOSS) storeyIndex = GetIndexInParent(element);
        else if (type == PRO_RAUM && element->GetParent()->GetParent())
            storeyIndex = GetIndexInParent(element->GetParent()->GetParent());
    }
    RememberedCounts& remembered = Remembered();
    // With 3 storeys remembered and 4 found, force 0 marks the calculation outdated and sends a
    // refresh. Force 1 with equal counts sends a reload and leaves the calculation's state alone.
    const bool changed = storeys != remembered.storeys || strangs != remembered.strangs;
    const bool reload = !force && changed;
    if (changed)
        if (CalcControllerLink* controller = CalcController()) controller->SetOutdated(1);
    if (force || reload) {
        // The scheme is brought in line first, because the message makes the generator read it
        // again.
        SyncSchemeWithProject(0);
        generator->SendMessage(force ? WM_SG_RELOAD : WM_SG_REFRESH);
    }
    // Comes after the reload or refresh, so the selection applies to the current content.
    SelectForElement(*generator, element, storeyIndex);
    remembered.storeys = storeys;
    remembered.strangs = strangs;
}

// Radiators, units and rooms select symbols; other types select a storey.
void CSchemeView::SelectForElement(CWnd& generator, CProElement* element, int storeyIndex)
{
    const int type = element->GetType();
    const bool symbolTypes = type == PRO_HEIZKOERPER || type == PRO_WOHNUNG || type == PRO_RAUM;
    if (!symbolTypes) {
        // An index of -1 travels as the largest WPARAM value, so the receiver has to read it back
        // as a signed number.
        generator.SendMessage(WM_SG_SELECT_STOREY, static_cast<WPARAM>(storeyIndex));
        return;
    }
    // Only heating places project elements (radiators) in its scheme.
    if (!IsHeating()) return;
    CJozUiModule* ui = CJozUiModule::GetImplPtr();
    CSgFiler& scheme = SchemeDocument();
    if (type == PRO_HEIZKOERPER) {
        SG::tSymbol* symbol = nullptr;
        if (ui && element->GetIntProp(CZeqNetHeatingImpl::PropPlaced))
            symbol = ui->FindSymbolByPin(&scheme, element->GetPin());
        if (symbol) {
            // The message carries the address of this local copy. SendMessage returns only after
            // the handling, so the copy lives long enough, but the receiver must not keep the
            // pointer.
            SG::tSymbolPos pos = symbol->RunTime.Pos;
            generator.SendMessage(WM_SG_SELECT_SYMBOLS, 1, reinterpret_cast<LPARAM>(&pos));
        } else {
            // Unplaced: its storey (radiator > room > unit > storey).
            CProElement* unit = element->GetParent() ? element->GetParent()->GetParent() : nullptr;
            CProElement* storey = unit ? unit->GetParent() : nullptr;
            generator.SendMessage(WM_SG_SELECT_STOREY, static_cast<WPARAM>(storey ? GetIndexInParent(storey) : -1));
        }
        return;
    }
    // A room or unit selects the symbols of all radiators below it. Those without a symbol drop
    // out: three radiators with two symbols send a count of 2. With none the message still goes
    // out, with count 0.
    std::vector<CProElement*> radiators;
    CollectRadiators(element, radiators);
    std::vector<SG::tSymbolPos> positions;
    for (CProElement* radiator : radiators)
        if (SG::tSymbol* symbol = ui ? ui->FindSymbolByPin(&scheme, radiator->GetPin()) : nullptr)
            positions.push_back(symbol->RunTime.Pos);
    generator.SendMessage(WM_SG_SELECT_SYMBOLS, static_cast<WPARAM>(positions.size()),
                              reinterpret_cast<LPARAM>(positions.data()));
}

void CSchemeView::OnCalculate()
{
    // The section shows before the work starts; the work follows the timer.
    BeginCalculationSection();
    // A second click before the timer fires restarts the same timer instead of adding another run.
    SetTimer(CALC_TIMER_ID, CALC_TIMER_MS);
}

void CSchemeView::OnTimer(UINT_PTR nIDEvent)
{
    // A window timer repeats until it is killed, so it is stopped before the calculation, which
    // then runs once for each start.
    KillTimer(nIDEvent);
    if (nIDEvent != CALC_TIMER_ID) return;
    CWaitCursor wait; // off on every way out, a failed drawing included
    RunCalculationRoad();
}

// Returns 1 when the CAD view is shown and 0 when its window could not be made or no longer
// exists.
int CSchemeView::ShowCadView()
{
    if (!m_pCadView) {
        auto dialog = std::make_unique<CDlgCadView>(this);
        CModuleResourceScope resources(ModuleResources());
        // The dialog becomes the member only after its window exists, so a failed attempt leaves
        // the member empty and the next call tries again. OnInitDialog already loads the drawing,
        // so this path needs no RefreshView.
        if (!dialog->Create(CDlgCadView::IDD, this)) return 0;
        m_pCadView = std::move(dialog);
        m_pCadView->ShowWindow(SW_SHOW);
        return 1;
    }
    if (!m_pCadView->GetSafeHwnd()) return 0;
    if (!m_pCadView->IsWindowVisible()) m_pCadView->ShowWindow(SW_RESTORE);
    m_pCadView->RefreshView();
    return 1;
}

// CDlgCadView::OnPrint calls this directly. The base class runs the print sequence, which calls
// the overrides below.
void CSchemeView::OnFilePrint() { CTvkformView::OnFilePrint(); }

BOOL CSchemeView::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (!m_nPrinting) return CTvkformView::OnPreparePrinting(pInfo);
    // Turns off the page range in the print dialog, since the number of sheets is set only later,
    // in OnBeginPrinting.
    pInfo->m_pPD->m_pd.Flags |= PD_NOPAGENUMS;
    return DoPreparePrinting(pInfo);
}

void CSchemeView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_nPrinting) return CTvkformView::OnBeginPrinting(pDC, pInfo);
    // Kept because OnDraw receives only the device context but needs the print info for the
    // poster.
    m_pPrintInfo = pInfo;
    // As many sheets as the last drawing's frame spans.
    pInfo->SetMinPage(1);
    // A SheetCount of 3 prints pages 1 to 3; 0 still prints one page.
    pInfo->SetMaxPage(static_cast<UINT>(std::max(1, SchemeDocument().Settings.SheetCount)));
}

void CSchemeView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_nPrinting) return CTvkformView::OnPrint(pDC, pInfo);
    // Runs once for each sheet; the kept print info tells the control which page is due.
    OnDraw(pDC);
}

void CSchemeView::OnDraw(CDC* pDC)
{
    // The poster needs the CAD view's control. Without it, or outside a print job of this module,
    // the base class draws.
    tvkGsCtrl* control = m_pCadView ? m_pCadView->GetViewControl() : nullptr;
    if (!m_nPrinting || !m_pPrintInfo || !control) return CTvkformView::OnDraw(pDC);
    control->printPoster(-1, pDC, m_pPrintInfo, 1, 2048.0, 96.0);
}

void CSchemeView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_nPrinting) return CTvkformView::OnEndPrinting(pDC, pInfo);
    // The print info belongs to the running print job, so the pointer must not outlast it.
    m_pPrintInfo = nullptr;
}

LRESULT CSchemeView::OnJumpToElement(WPARAM wParam, LPARAM)
{
    const auto* step = reinterpret_cast<const CAusgabePageHelper*>(wParam);
    // The cast gives null for report lines of another kind, and these are left alone. The method
    // returns 0 on every path.
    const auto* info = step ? dynamic_cast<const CZeqRnReportExt*>(step->GetInfo()) : nullptr;
    if (!info || !NetObject()) return 0;
    // A line about a project element: the project core jumps to the element.
    if (info->Element) return 0;
    CWnd* generator = GetGenerator();
    if (generator && info->Position.IsValid()) {
        // A local copy, because the message takes a pointer that is not const while the report
        // line is.
        SG::tSymbolPos pos = info->Position;
        generator->SendMessage(WM_SG_SELECT_SYMBOLS, 1, reinterpret_cast<LPARAM>(&pos));
    }
    return 0;
}

} // namespace NetModules
