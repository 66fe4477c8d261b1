/*
 * Holds one program-wide flag; any nonzero value is stored as TRUE.
 */
#include "platform/projectcore/CEinheiten.h"

namespace {
BOOL g_group = TRUE;
}

void CEinheiten::setEinheitsGruppe(BOOL group) { g_group = group ? TRUE : FALSE; }
BOOL CEinheiten::getEinheitsGruppe() { return g_group; }
