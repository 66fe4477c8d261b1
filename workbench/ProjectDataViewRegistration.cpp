#include "workbench/ProjectDataViewRegistration.h"

#include "platform/projectcore/CProjekt.h"
#include "workbench/CProjektView.h"
#include "workbench/WorkbenchText.h"

proEleViewParam* RegisterProjectDataView(CProjekt& prj)
{
    const proEleViewParam view(CProjektView::MasterDataModuleId, WbTranslate("Projektdaten"), RUNTIME_CLASS(CProjektView));
    return prj.DefProElementView(CProjektView::ProjectDataType, view);
}
