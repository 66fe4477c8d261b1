#pragma once
// CObject: the common base of objects kept in CObArray and CMapStringToOb.
// Deleting through a CObject* runs the derived destructor. A class that wants
// its name known at run time declares DECLARE_DYNAMIC(Class) and defines
// IMPLEMENT_DYNAMIC(Class, Base) in one source file.

#include "platform/mfc/Types.h"

struct CRuntimeClass {
    LPCSTR m_lpszClassName = nullptr;
    const CRuntimeClass* m_pBaseClass = nullptr;

    // True when this class is `base` or derives from it.
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
    CObject() = default;
    virtual ~CObject() = default;

    static const CRuntimeClass classCObject;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    BOOL IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

protected:
    // Copying through the base would slice; derived classes decide for themselves.
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(ClassName) (&ClassName::class##ClassName)

#define DECLARE_DYNAMIC(ClassName)                                  \
public:                                                             \
    static const CRuntimeClass class##ClassName;                    \
    const CRuntimeClass* GetRuntimeClass() const override { return &class##ClassName; }

#define IMPLEMENT_DYNAMIC(ClassName, BaseClassName)                 \
    const CRuntimeClass ClassName::class##ClassName = {#ClassName, RUNTIME_CLASS(BaseClassName)};
