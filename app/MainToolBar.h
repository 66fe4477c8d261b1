#pragma once
// The main toolbar's buttons in their fixed order, with their images from
// the support folder's strips: the base row, the CAD row (only with the CAD
// configuration), then the about button. A strip that cannot be taken is
// logged; its buttons show their tooltip text.

#include "platform/mfc/CString.h"

class CCoolToolBar;

// `supportFolder` with its trailing separator.
void FillMainToolBar(CCoolToolBar& bar, bool withCad, const CString& supportFolder);
