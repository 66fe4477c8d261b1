#pragma once
// The data folders of the CAD application framework the scheme module reads
// from; each ends with '/'.

#include "platform/mfc/CString.h"

// Installation data ("Calculation\\Wasser.mdd", "acadiso.lin", images).
CString GetInstallDataFolder();
// Standard data ("Symbol Toolbars\\", "Fittings\\").
CString GetStandardDataFolder();
// The user's data ("Labels\\").
CString GetUserDataFolder();
// Block data (the error marker "Error.dwg").
CString GetBlockDataFolder();
