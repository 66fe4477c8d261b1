#pragma once
// Real numbers in dialog fields as users type them: a decimal comma is read
// like a point, and the field shows the value short (at most `decimals`
// decimals, no trailing zeros). A text that is no finite number is
// reported as the framework's own exchange does it ("Geben Sie eine Zahl
// ein.", the field focused, nothing written).

#include "platform/mfc/win/DataExchange.h"

void DDX_TextEx(CDataExchange* pDX, int nIDC, double& value, int decimals = 6);
