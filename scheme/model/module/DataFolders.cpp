/*
 * Each data folder is a numbered entry of the application framework, asked for again on every
 * call.
 */
#include "scheme/model/module/DataFolders.h"

#include "platform/model3d/TvkAppDbx.h"

CString GetInstallDataFolder() { return TvkAppDbx::Get(9); }
CString GetStandardDataFolder() { return TvkAppDbx::Get(6); }
CString GetUserDataFolder() { return TvkAppDbx::Get(7); }
CString GetBlockDataFolder() { return TvkAppDbx::Get(8); }
