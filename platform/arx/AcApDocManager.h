#pragma once
// Documents of the CAD program. The hosted database engine has none: the
// current document is null and locking always succeeds, so code that locks
// the current document around changes runs unchanged.

#include "platform/arx/base/AcadErrorStatus.h"

class AcApDocument;

namespace AcAp {
enum DocLockMode { kNone = 0, kAutoWrite = 1, kNotLocked = 2, kWrite = 4, kProtectedAutoWrite = 20, kRead = 32, kXWrite = 64 };
}

class AcApDocManager {
public:
    AcApDocument* curDocument() const { return nullptr; }
    AcApDocument* mdiActiveDocument() const { return nullptr; }
    Acad::ErrorStatus lockDocument(AcApDocument* pDoc, AcAp::DocLockMode mode = AcAp::kWrite,
                                   const char* pGlobalCmdName = nullptr, const char* pLocalCmdName = nullptr,
                                   bool prompt = true);
    Acad::ErrorStatus unlockDocument(AcApDocument* pDoc);
    int documentCount() const { return 0; }
};

AcApDocManager* acDocManagerPtr();
#define acDocManager (acDocManagerPtr())
