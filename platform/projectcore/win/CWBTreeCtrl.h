#pragma once
// CWBTreeCtrl: the tree of a workbench tab. Filled by the CWBTreeCtrl work;
// the service commands need only that it is a tree control.

#include "platform/mfc/win/CTreeCtrl.h"

class CWBTreeCtrl : public CTreeCtrl {};
