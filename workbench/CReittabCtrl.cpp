/*
 * Supplies the runtime class data behind CReittabCtrl's dynamic creation.
 */
#include "workbench/CReittabCtrl.h"

IMPLEMENT_DYNCREATE(CReittabCtrl, CMFCTabCtrl)
