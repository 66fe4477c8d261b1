/*
 * Links two entities through the net object numbered 1, which is notified before it is fetched;
 * only a reply of exactly 1 counts as linked.
 */
#include "scheme/cadtools/EntityLinks.h"

#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/netobjects/CJozRnModuleExports.h"

BOOL LinkEntities(const AcDbObjectId& a, const AcDbObjectId& b)
{
    CJozUiModule* module = CJozUiModule::GetImplPtr();
    if (!module) return FALSE;
    module->NotifyJozModule(1, 1);
    CJozRnModuleExports* net = module->GetJozModule(1);
    if (!net) return FALSE;
    return net->LinkHandles(ToHandle(a), ToHandle(b)) == 1 ? TRUE : FALSE;
}
