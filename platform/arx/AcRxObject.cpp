/*
 * Gives the root class its defaults: unless overridden, an object cannot be cloned, copied from or
 * ordered, and equals only itself. x() and queryX() both end in subQueryX(), the one to override
 * for protocol extensions.
 */
#include "platform/arx/AcRxObject.h"

#include "platform/arx/AcRxClass.h"

AcRxObject::~AcRxObject() = default;

AcRxClass* AcRxObject::desc()
{
    // The null parent ends the walk in isDerivedFrom().
    static AcRxClass* const cls = acrxRegisterClass(u"AcRxObject", nullptr, nullptr, u"", u"", 0);
    return cls;
}

AcRxClass* AcRxObject::isA() const { return AcRxObject::desc(); }

AcRxObject* AcRxObject::clone() const { return nullptr; }

Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject*) { return Acad::eNotApplicable; }

bool AcRxObject::isEqualTo(const AcRxObject* other) const { return other == this; }

AcRx::Ordering AcRxObject::comparedTo(const AcRxObject*) const { return AcRx::kNotOrderable; }

AcRxObject* AcRxObject::queryX(const AcRxClass* protocolClass) const { return subQueryX(protocolClass); }

AcRxObject* AcRxObject::x(const AcRxClass* protocolClass) const { return queryX(protocolClass); }

AcRxObject* AcRxObject::subQueryX(const AcRxClass*) const { return nullptr; }
