#pragma once
// The status codes the database and its helpers return. eOk is 0 and means
// success; every other value names what went wrong. acadErrorStatusText
// gives a value's name ("eOk", "eWasOpenedForWrite"), as callers print and
// compare it.

#include "platform/arx/base/AcChar.h"

// One list for the enum and its names, so that they cannot drift apart.
#define HVAC_ARX_ERROR_STATUS_LIST(X) \
    X(eOk)                            \
    X(eNotImplementedYet)             \
    X(eNotApplicable)                 \
    X(eInvalidInput)                  \
    X(eInvalidIndex)                  \
    X(eInvalidKey)                    \
    X(eKeyNotFound)                   \
    X(eDuplicateKey)                  \
    X(eDuplicateRecordName)           \
    X(eInvalidSymbolTableName)        \
    X(eNullObjectId)                  \
    X(eNullObjectPointer)             \
    X(eNullHandle)                    \
    X(eUnknownHandle)                 \
    X(eHandleInUse)                   \
    X(eNotInDatabase)                 \
    X(eAlreadyInDb)                   \
    X(eNoDatabase)                    \
    X(eWrongDatabase)                 \
    X(eNotThatKindOfClass)            \
    X(eInvalidOwnerObject)            \
    X(eWasErased)                     \
    X(eWasNotErased)                  \
    X(ePermanentlyErased)             \
    X(eWasOpenedForRead)              \
    X(eWasOpenedForWrite)             \
    X(eWasOpenedForNotify)            \
    X(eWasNotOpenForWrite)            \
    X(eNotOpenForWrite)               \
    X(eNotOpenForRead)                \
    X(eAtMaxReaders)                  \
    X(eInvalidOpenState)              \
    X(eRegappIdNotFound)              \
    X(eXdataSizeExceeded)             \
    X(eInvalidExtents)                \
    X(eNullExtents)                   \
    X(eDegenerateGeometry)            \
    X(eFileNotFound)                  \
    X(eFileAccessErr)                 \
    X(eFileSystemErr)                 \
    X(eFilerError)                    \
    X(eEndOfFile)                     \
    X(eBadDxfFile)                    \
    X(eBadDxfSequence)                \
    X(eInvalidDxfCode)                \
    X(eDwgNeedsRecovery)              \
    X(eOutOfMemory)

namespace Acad {

enum ErrorStatus {
#define HVAC_ARX_ERROR_STATUS_ENUM(name) name,
    HVAC_ARX_ERROR_STATUS_LIST(HVAC_ARX_ERROR_STATUS_ENUM)
#undef HVAC_ARX_ERROR_STATUS_ENUM
};

} // namespace Acad

// The value's name; "eUnknownErrorStatus" for a value outside the list.
const ACHAR* acadErrorStatusText(Acad::ErrorStatus es);
