/*
 * Ties the project data view to its element type and offers the master data as a module button.
 * The button's item is a single static object, so the pointer given to the bar stays valid.
 */
#include "workbench/ProjectDataViewRegistration.h"

#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CProjekt.h"
#include "workbench/CProjektView.h"
#include "workbench/CWorkBenchBar.h"
#include "workbench/WorkbenchText.h"

namespace {
constexpr UINT MasterDataBitmapId = 4073;
}

proEleViewParam* RegisterProjectDataView(CProjekt& prj)
{
    const proEleViewParam view(CProjektView::MasterDataModuleId, WbTranslate("Projektdaten"), RUNTIME_CLASS(CProjektView));
    return prj.DefProElementView(CProjektView::ProjectDataType, view);
}

CKivModuleItem& MasterDataModuleItem(CProjekt& prj)
{
    static CKivModuleItem item;
    // A zero id marks the item as not yet filled, so the texts are set once.
    if (item.m_nModulId == 0) {
        item.m_strText = WbTranslate("Stammdaten\nBaustoffe/Variablen");
        item.m_strShortText = WbTranslate("Stammdaten");
        item.m_nModulId = CProjektView::MasterDataModuleId;
        item.m_nBitmapId = MasterDataBitmapId;
    }
    // Set at every call, so the shared item follows the project passed last.
    item.m_pRootElement = CProjekt::getStammdRootItem(&prj);
    return item;
}

void AddMasterDataModule(CWorkBenchBar& bar, CProjekt& prj) { bar.AddModuleButton(&MasterDataModuleItem(prj)); }
