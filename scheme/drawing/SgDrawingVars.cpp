/*
 * Checks g_pVarStore anew on each call, so the fallback serves only while it is null.
 */
#include "scheme/drawing/SgDrawingVars.h"

#include "scheme/model/module/SchemeUiVars.h"

TORVEKVARS& DrawingVars()
{
    static TORVEKVARS own;
    return g_pVarStore ? *g_pVarStore : own;
}
