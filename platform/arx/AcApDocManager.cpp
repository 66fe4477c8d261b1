/*
 * Hands out one shared document manager whose lock and unlock calls ignore their arguments and
 * report success.
 */
#include "platform/arx/AcApDocManager.h"

Acad::ErrorStatus AcApDocManager::lockDocument(AcApDocument*, AcAp::DocLockMode, const char*, const char*, bool)
{
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::unlockDocument(AcApDocument*) { return Acad::eOk; }

AcApDocManager* acDocManagerPtr()
{
    static AcApDocManager manager;
    return &manager;
}
