#pragma once
// One product catalogue as the CAD interface lists it for a net.

#include "platform/mfc/CString.h"

struct tvkCatalogEntry {
    CString id;
    CString displayName;
    CString data;                  // only when asked to load
    CString rootPath;              // only when the asked leaf exists
    CString leafValue;
};
