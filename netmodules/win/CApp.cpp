/*
 * Ties one net's calculation module to the host program. Starting the library links the scheme
 * document, the UI module and the calculation controller, and ending it takes those links away
 * again. Module initialization then registers the module entry and its views with the project, and
 * each project update pushes the scheme's settings into the net object. Printing and material
 * export both go through EnsureCalculated, so they work on a current calculation. Most state is
 * reached through shared accessors such as SchemeDocument(), CurrentNet() and NetObject(), and the
 * last of these may give null, which the methods here check for.
 */
#include "netmodules/win/CApp.h"

#include "netmodules/CRnCalcController.h"
#include "netmodules/CZeqNetHeatingImpl.h"
#include "netmodules/MaterialListExport.h"
#include "netmodules/NetElementExtensions.h"
#include "netmodules/NetModuleState.h"
#include "netmodules/win/CSchemeSettingsView.h"
#include "netmodules/win/CSchemeView.h"
#include "netmodules/win/CStoreySettingsView.h"
#include "netmodules/win/SchemeToolbar.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/WaitCursor.h"
#include "platform/netobjects/CJozNetDrinkwater.h"
#include "platform/netobjects/CJozNetGas.h"
#include "platform/netobjects/CJozNetHeating2.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/ProElementTypes.h"
#include "platform/projectcore/win/CWBTreeCtrl.h"
#include "platform/projectcore/win/KivWindowServices.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/CJozUiModule.h"

namespace NetModules {

namespace {

CStringArray ToStringArray(const CArrayEx<CString>& texts)
{
    CStringArray out;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) out.Add(texts[i]);
    return out;
}

} // namespace

// An unknown net type gives module id 0 instead of dereferencing the null that FindNetByType
// returns for it.
CApp::CApp(int netType)
    : CWinApp(ModuleObject{}), CKivExtensionModule(FindNetByType(netType) ? FindNetByType(netType)->moduleId : 0)
{
}

CApp::~CApp() = default;

// Without a UI module only its registration is skipped; the document still gets its callbacks and
// the calculation controller is set all the same.
BOOL CApp::InitInstance()
{
    if (CJozUiModule* ui = CJozUiModule::GetImplPtr()) {
        ui->SetZeqModule(ExportObject(), CurrentNet().netType);
        const KIV_GLOBAL_DATA* gd = kivgd();
        ui->SetGlobalOptions(gd->uMsgRegistered1, gd->uMsgRegistered2, gd->uMsgRegistered3);
    }
    SchemeDocument().SetZeqImplPtr(SchemeCallbacks());
    SetCalcController(TheCalcController());
    return TRUE;
}

// Counterpart of InitInstance: each link made there is set to null, so that nothing keeps pointing
// into this module once it has ended. The print themes go before the base class finishes.
int CApp::ExitInstance()
{
    if (CJozUiModule* ui = CJozUiModule::GetImplPtr()) ui->SetZeqModule(nullptr, CurrentNet().netType);
    SchemeDocument().SetZeqImplPtr(nullptr);
    SetCalcController(nullptr);
    FreePrintThemes();
    return CWinApp::ExitInstance();
}

void CApp::ResetData() { SchemeDocument().New(CurrentNet().netType); }

// The order matters: the root leaves the print dialog first, then drops its plain child pointers,
// and only then are the themes destroyed. Clearing m_printThemes earlier would leave dangling
// pointers in a root that is still registered.
void CApp::FreePrintThemes()
{
    CDruckenDlg::RemoveThema(&m_printRoot);
    m_printRoot.m_childs.RemoveAll();
    m_printThemes.clear();
}

// Builds the theme tree anew on each call, so repeated calls do not double the entries. Without a
// net object the tree holds only "Calc" and is not registered with the print dialog, but the title
// is still returned.
CString CApp::DefinePrintThemes()
{
    FreePrintThemes();
    m_printRoot.m_strTitle = NetTr(CurrentNet().moduleTitle);
    m_printRoot.m_nModulId = m_nModulId;
    m_printRoot.m_bFlag = 1;
    m_printRoot.m_nKind = 13;
    m_printRoot.m_nValue1 = m_printRoot.m_nValue2 = m_printRoot.m_nValue3 = 0;

    // m_printThemes owns each theme and the parent only points to it. The unique_ptr keeps a
    // theme's address stable while the vector grows, so pointers already handed out stay valid.
    auto addTheme = [this](CDruckThema& parent, const CString& title, int id, CDruckThema::Callback callback) {
        m_printThemes.push_back(std::make_unique<CDruckThema>(title, m_nModulId, callback));
        m_printThemes.back()->m_nId = id;
        parent.m_childs.Add(m_printThemes.back().get());
        return m_printThemes.back().get();
    };
    // Placed ahead of the net object's themes; its callback adds no page but brings the
    // calculation up to date.
    addTheme(m_printRoot, "Calc", 0, &CApp::PrintThemeCalc);

    CJozRnModuleExports* net = NetObject();
    if (net) {
        const CArray<JozRnModule::tMainTheme> themes = net->GetPrintThemes();
        for (INT_PTR i = 0; i < themes.GetSize(); ++i) {
            // A main theme only groups its pages and has no callback. Two main themes with three
            // sub-themes each make 1 + 2 + 6 = 9 entries in m_printThemes, "Calc" included.
            CDruckThema* main = addTheme(m_printRoot, themes[i].Title, 0, nullptr);
            for (INT_PTR j = 0; j < themes[i].SubThemes.GetSize(); ++j) {
                const JozRnModule::tMainTheme::tSubTheme& sub = themes[i].SubThemes[j];
                // The net object's pages print into the print context they are given.
                addTheme(*main, sub.Title, sub.Id, nullptr)->m_pPageCallback = sub.Callback;
            }
        }
        CDruckenDlg::AddThema(&m_printRoot);
    }
    m_strModuleTitle = m_printRoot.m_strTitle;
    return m_strModuleTitle;
}

// Returns false on every path; what counts is the side effect. It calculates only for a and b both
// 0, a scheme that is not empty and a controller that reports a calculation is needed.
bool CApp::PrintThemeCalc(int a, int b)
{
    if (a != 0 || b != 0 || SchemeDocument().IsEmpty()) return false;
    CalcControllerLink* controller = CalcController();
    if (!controller || !controller->NeedsCalculation()) return false;
    const CWaitCursor wait;
    // The drawing is quiet unless this module is the one the user works in.
    const CApp* app = TheApp();
    EnsureCalculated(!app || kivGetCurrentModuleID() != app->m_nModulId);
    return false;
}

// Also runs without an open project: the module is then registered with a null root element, and
// the views and extensions are left out.
void CApp::InitModule()
{
    const tNetConstants& net = CurrentNet();
    m_strRegistryKey = CString::Formatted("Software\\%s\\%s\\Settings\\%s\\", CRegUtil::getRegCompany(),
                                          CRegUtil::getRegApplikation(), CString(net.moduleKey));
    m_nModuleFlags = 8196;

    // Lives to the end of the method, so the view registration and toolbar buttons below fall
    // within it too.
    CModuleResourceScope resources(m_hInstance);
    const CString netName = NetTr(net.netName);
    m_ModuleItem.m_strText = CString::Formatted("%s\n%s", netName, NetTr("Rohrnetzberechnung"));
    m_ModuleItem.m_strNetName = netName;
    m_ModuleItem.m_nModulId = m_nModulId;
    CProjekt* prj = kivPrj();
    m_ModuleItem.m_pRootElement = prj ? prj->getGebaeudeRootItem() : nullptr;
    m_ModuleItem.m_pModule = this;
    // The entry is passed by address, so its fields are filled before this call.
    kivDefKivModule(&m_ModuleItem);

    if (prj) {
        const CString schemeTitle = NetTr("Schema");
        for (int type : net.schemeViewTypes)
            prj->DefProElementAssistentView(type, proEleViewParam(m_nModulId, schemeTitle, RUNTIME_CLASS(CSchemeView), 1));
        DefineElementExtensions(*prj);
        const CString settingsTitle = NetTr("Einstellungen");
        prj->DefProElementAssistentView(PRO_GEBAEUDE_ROOT,
                                        proEleViewParam(m_nModulId, settingsTitle, RUNTIME_CLASS(CSchemeSettingsView)));
        prj->DefProElementAssistentView(PRO_GESCHOSS,
                                        proEleViewParam(m_nModulId, settingsTitle, RUNTIME_CLASS(CStoreySettingsView)));
    }
    // Heating shows its radiators in the building tree.
    if (IsHeating() && prj)
        CWBTreeCtrl::unhideElements(kivGetTreeCtrl(prj->getGebaeudeRootItem()), m_nModulId, PRO_HEIZKOERPER);
    AddSchemeToolbarButtons();
    ActivateModuleDrawing();
    if (CJozUiModule* ui = CJozUiModule::GetImplPtr()) ui->SetupLayers();
    if (CJozRnModuleExports* netObject = NetObject()) netObject->ResetArmatureDefaults();
}

void CApp::OnModuleActivation(int, bool) {}

// For heating, first marks the project elements of all collected radiator symbols as placed, then
// hands the settings to the net object and finally upgrades older scheme content.
void CApp::OnProjectUpdate()
{
    CSgFiler& scheme = SchemeDocument();
    if (IsHeating()) {
        CJozUiModule* ui = CJozUiModule::GetImplPtr();
        CProjekt* prj = kivPrj();
        if (ui && prj) {
            CArrayEx<SG::tSymbol*> radiators;
            ui->CollectRadiatorSymbols(&scheme, radiators, -1);
            for (INT_PTR i = 0; i < radiators.GetSize(); ++i) {
                // The symbol's Pin leads to its project element. Null symbols and pins without an
                // element are skipped, and the property is written only where it is still 0.
                CProElement* element = radiators[i] ? prj->GetPinel(radiators[i]->Pin) : nullptr;
                if (element && element->GetIntProp(CZeqNetHeatingImpl::PropPlaced) == 0)
                    element->SetIntProp(CZeqNetHeatingImpl::PropPlaced, 1);
            }
        }
    }
    ApplySchemeSettingsToNet();
    // UpdateScheme upgrades once per content read, so a second project
    // update changes nothing.
    if (scheme.FileVersion < scheme.Version) scheme.UpdateScheme();
}

// The controller is reset even if there is no net object; everything after that needs one.
void CApp::ApplySchemeSettingsToNet()
{
    ActivateModuleDrawing();
    if (CRnCalcController* controller = TheCalcController()) controller->Reset();
    CJozRnModuleExports* net = NetObject();
    if (!net) return;
    const SG::tSchemeSettings& settings = SchemeDocument().Settings;
    net->SetModuleConfig(settings.ModuleConfig);
    // One of the two is enough to count as chosen: CatId "KAT7" with an empty MaterialList still
    // takes this branch and passes the empty list on. Only when both are empty do the net's
    // defaults apply, and they go to the net object alone, leaving the stored settings unchanged.
    if (!settings.MaterialList.IsEmpty() || !settings.CatId.IsEmpty()) {
        net->SetMaterialLists(settings.MaterialList, settings.DeactivatedList);
        net->SetMaterialIndex(1, settings.MatIndStarr);
        net->SetMaterialIndex(0, settings.MatIndFlex);
        net->SetCatalog(settings.CatId, settings.CatManufacturer);
    } else {
        net->SetMaterialLists(CurrentNet().defaultMaterialList, CString());
        net->SetMaterialIndex(1, 0);
        net->SetMaterialIndex(0, 1);
        net->SetCatalog("USER", "Benutzerdefiniert");
    }
    switch (CurrentNet().lastSettingsStep) {
    case tNetConstants::StepGlobalArmatures: {
        CStringArray armatures = ToStringArray(settings.GlobalArmatures);
        // The setter is not part of the common interface, so the casts find the class that has it;
        // a net object of neither class is left as it is.
        if (auto* heating = dynamic_cast<CJozNetHeating2*>(net)) heating->SetGlobalArmatureList(armatures);
        else if (auto* water = dynamic_cast<CJozNetDrinkwater*>(net)) water->SetGlobalArmatureList(armatures);
        break;
    }
    // Reuses the handler for changed project data, so the altitude is read and compared in one
    // place.
    case tNetConstants::StepAltitude: OnProjectDataChanged(GENERAL_DATA_CHANGED_CODE); break;
    case tNetConstants::StepNone: break;
    }
}

// Answers only the request for the scheme's text. For other ids or an empty scheme it returns
// false and leaves out untouched.
bool CApp::GetData(int id, CString& out)
{
    const CSgFiler& scheme = SchemeDocument();
    if (id != SCHEME_TEXT_REQUEST || scheme.IsEmpty()) return false;
    scheme.WriteToString(out, false);
    return true;
}

// With checkOnly it merely tells whether there is a scheme to export and starts no calculation. A
// real export gives up when the calculation fails.
bool CApp::ExportMaterials(bool checkOnly)
{
    if (SchemeDocument().IsEmpty()) return false;
    if (checkOnly) return true;
    if (!EnsureCalculated(true)) return false;

    // The member is reused between exports, so without clearing it a second export would start
    // from the first one's content.
    m_materialExport.Clear();
    if (CJozRnModuleExports* net = NetObject()) net->FillMaterialExport(m_materialExport);
    AddToMaterialList(m_materialExport);
    return true;
}

// Only gas depends on the altitude here; other nets and other change codes return at once.
void CApp::OnProjectDataChanged(int code)
{
    if (CurrentNet().netType != SG::eNetGas || code != GENERAL_DATA_CHANGED_CODE) return;
    CProjekt* prj = kivPrj();
    CAllgProdaten* data = prj ? prj->getAllgProdaten() : nullptr;
    auto* gas = dynamic_cast<CJozNetGas*>(NetObject());
    if (!data || !gas) return;
    // Read before the setter overwrites it. Going from 100 to 250 marks the calculation outdated,
    // while a second call with 250 sets the same value and leaves the results valid.
    const double before = gas->GetAltitude();
    gas->SetAltitude(data->hoeheNN());
    if (before != static_cast<double>(data->hoeheNN())) SetCalculationOutdated();
}

int CApp::OnAction(CString, CString) { return -1; }

} // namespace NetModules
