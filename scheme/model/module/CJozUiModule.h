#pragma once
// The module service object of the scheme module: the one object through
// which the pipe-network plug-ins reach the editor windows, the drawing,
// symbol searches, the radiator and manifold records, the layer set-up and
// the extended-data text of symbols, and through which they register their
// export objects per net type. A singleton for the module's lifetime,
// returned by the exported GetImplPtr; it keeps plain pointers to the
// export objects, which the plug-ins withdraw before they unload.
//
// The virtual operations are the interface the plug-ins call, in this order.
// Those that need the editor, the drawing or a net object answer failure
// while the layer concerned has not registered itself (JozUiHooks,
// CSgDrawing::SetFactory). Used on the user-interface thread only.

#include "platform/arx/AcDbObjectId.h"
#include "platform/basekit/CArrayEx.h"
#include "platform/basekit/Node.h"
#include "platform/mfc/CString.h"
#include "scheme/model/SchemeExport.h"
#include "scheme/model/SgSchemeDrawParams.h"
#include "scheme/model/SgStorey.h"
#include "scheme/model/SgSymbol.h"

class CWnd;
class CSgFiler;
class CDlgSchemeGenerator;
class CZeqRnModuleExports;
class CJozRnModuleExports;

class CJozUiModule {
public:
    // Dialog templates of the editor windows.
    static constexpr int IDD_SCHEME_GENERATOR = 4024;
    static constexpr int IDD_OPTIONS_SANITARY_PARTNER = 4029;
    static constexpr int IDD_OPTIONS_SANITARY = 4014;
    static constexpr int IDD_OPTIONS_HEATING = 4015;
    static constexpr int IDD_OPTIONS_GAS = 4016;
    static constexpr int IDD_OPTIONS_SEWERAGE = 4028;
    static constexpr int IDD_STOREY_OPTIONS = 4017;

    SCHEMEUI_EXPORT static CJozUiModule* GetImplPtr();

    // 1-3: editor windows; null when they cannot be made.
    virtual CDlgSchemeGenerator* CreateSchemeGenerator(CSgFiler* filer, CWnd* parent);
    virtual CWnd* CreateSchemeOptions(CSgFiler* filer, CWnd* parent);
    virtual CWnd* CreateStoreyOptions(CSgFiler* filer, CWnd* parent);
    // 4-8: the drawing object of the document.
    virtual BOOL DrawScheme(CSgFiler* filer, const SG::tSchemeDrawParams& params);
    virtual BOOL EraseScheme(CSgFiler* filer);
    virtual BOOL Reserved6();
    virtual void SetDrawingText(CSgFiler* filer, const CString& key, const CString& text);
    virtual int EraseStrangLines(CSgFiler* filer, BOOL erase);
    // 9: a water or heat meter directly behind a connection type goes first.
    virtual void FixMeterOrder(CSgFiler* filer);
    // 10-12: symbol searches.
    virtual SG::tSymbol* FindSymbolByEntity(CSgFiler* filer, AcDbObjectId id);
    virtual SG::tSymbol* FindSymbolByPin(CSgFiler* filer, int pin);
    // Every symbol of the storey, riser by riser, side 0 before side 1. The
    // array is module-wide and valid until the next call.
    virtual CArrayEx<SG::tSymbol*>& CollectAllSymbols(const SG::tStorey& storey);
    // 13-16: registration of the plug-ins and their net objects.
    virtual void SetZeqModule(CZeqRnModuleExports* exports, int netType);
    virtual CZeqRnModuleExports* GetZeqModule(int netType);
    virtual CJozRnModuleExports* GetJozModule(int netType);
    virtual int NotifyJozModule(int netType, int value);
    // 17-20: radiators and floor-heating manifolds.
    virtual void CollectRadiatorSymbols(CSgFiler* filer, CArrayEx<SG::tSymbol*>& out, int strang);
    virtual void ReadRadiatorRecord(SG::tSymbol* symbol, const CNode* node);
    virtual BOOL UpgradeRadiatorXData(AcDbObjectId id, const CString& text1, const CString& text2);
    virtual void ReadFHManifoldRecord(SG::tSymbol* symbol, const CNode* node);
    // 21: the three registered window messages of the main program.
    virtual void SetGlobalOptions(UINT msg1, UINT msg2, UINT msg3);
    // 22-24
    virtual void SetupLayers();
    virtual void CollectUsageUnitEntities(CSgFiler* filer);
    virtual BOOL UpdateSymbolXData(CSgFiler* filer, SG::tSymbol* symbol, CWnd* parent);

    UINT GetMessageId(int index) const { return index >= 0 && index < 3 ? m_messageIds[index] : 0; }
    // The net type of the scheme generator opened last (-1 before).
    static int GetGeneratorNetType();

protected:
    CJozUiModule() = default;
    ~CJozUiModule() = default;
    CJozUiModule(const CJozUiModule&) = delete;
    CJozUiModule& operator=(const CJozUiModule&) = delete;

private:
    CZeqRnModuleExports* m_exports[4] = {nullptr, nullptr, nullptr, nullptr};
    UINT m_messageIds[3] = {0, 0, 0};
};
