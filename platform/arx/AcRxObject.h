#pragma once
// Root of the run-time class system: every database class derives from
// AcRxObject and names its AcRxClass through desc() (static) and isA()
// (virtual). cast() converts a pointer when the object is of that class or
// one derived from it, and gives null otherwise.

#include "platform/arx/AcRx.h"
#include "platform/arx/base/AcadErrorStatus.h"

class AcRxClass;

class AcRxObject {
public:
    virtual ~AcRxObject();

    static AcRxClass* desc();
    static AcRxObject* cast(const AcRxObject* inPtr) { return const_cast<AcRxObject*>(inPtr); }
    virtual AcRxClass* isA() const;
    // Inline (defined in AcRxClass.h, which this header brings): every
    // typed open and cast asks it.
    bool isKindOf(const AcRxClass* aClass) const;

    // A new object of the same class with the same content, owned by the
    // caller; null when the class does not support copying.
    virtual AcRxObject* clone() const;
    virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);
    virtual bool isEqualTo(const AcRxObject* other) const;
    virtual AcRx::Ordering comparedTo(const AcRxObject* other) const;
    // Protocol extension: an object of the protocol class that serves this
    // one; null when there is none.
    AcRxObject* queryX(const AcRxClass* protocolClass) const;
    AcRxObject* x(const AcRxClass* protocolClass) const;

protected:
    AcRxObject() = default;
    virtual AcRxObject* subQueryX(const AcRxClass* protocolClass) const;
};

// Members every run-time class declares. The definitions come from one of
// the ACRX_*_DEFINE_MEMBERS macros in AcRxClass.h.
#define ACRX_DECLARE_MEMBERS(CLASS_NAME)                                                          \
public:                                                                                           \
    static AcRxClass* desc();                                                                     \
    static CLASS_NAME* cast(const AcRxObject* inPtr)                                              \
    {                                                                                             \
        return (inPtr && inPtr->isKindOf(CLASS_NAME::desc()))                                     \
                   ? static_cast<CLASS_NAME*>(const_cast<AcRxObject*>(inPtr))                     \
                   : nullptr;                                                                     \
    }                                                                                             \
    AcRxClass* isA() const override;                                                              \
    static void rxInit()

// The class descriptors, and isKindOf's inline definition.
#include "platform/arx/AcRxClass.h"
