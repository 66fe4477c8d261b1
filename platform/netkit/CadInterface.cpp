/*
 * Keeps one file-local pointer, not owned, which Set replaces.
 */
#include "platform/netkit/CadInterface.h"

namespace {
CADWrapper* g_wrapper = nullptr;
}

void CadInterface::Set(CADWrapper* wrapper)
{
    g_wrapper = wrapper;
}

CADWrapper* CadInterface::Get()
{
    return g_wrapper;
}
