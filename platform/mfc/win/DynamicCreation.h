#pragma once
// Creation of objects by run-time class and by class name. A class declares
// DECLARE_DYNCREATE(Class) and defines IMPLEMENT_DYNCREATE(Class, Base) in
// one source file; the definition registers it (the framework's class list),
// so AfxCreateObject and AfxFindRuntimeClass find it.

#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"

using AfxObjectFactory = CObject* (*)();

struct AfxDynCreateRegistration {
    AfxDynCreateRegistration(const CRuntimeClass* cls, AfxObjectFactory factory);
};

// A new object of the class, or null when it cannot be created dynamically.
CObject* AfxCreateObject(const CRuntimeClass* pClass);
// The run-time class of that name among the dynamically creatable ones, or null.
const CRuntimeClass* AfxFindRuntimeClass(const CString& className);
BOOL AfxIsDynamicallyCreatable(const CRuntimeClass* pClass);

// The object as T when it is one (checked through the run-time class), else null.
template <typename T>
T* AfxDynamicDownCast(const CRuntimeClass* cls, CObject* p)
{
    return p && p->IsKindOf(cls) ? static_cast<T*>(p) : nullptr;
}
#define DYNAMIC_DOWNCAST(ClassName, object) AfxDynamicDownCast<ClassName>(RUNTIME_CLASS(ClassName), object)
#define STATIC_DOWNCAST(ClassName, object) static_cast<ClassName*>(object)

#define DECLARE_DYNCREATE(ClassName) \
    DECLARE_DYNAMIC(ClassName)       \
    static CObject* CreateObject();

#define IMPLEMENT_DYNCREATE(ClassName, BaseClassName)       \
    IMPLEMENT_DYNAMIC(ClassName, BaseClassName)             \
    CObject* ClassName::CreateObject() { return new ClassName; } \
    static const AfxDynCreateRegistration afxDynCreate_##ClassName(RUNTIME_CLASS(ClassName), &ClassName::CreateObject);
