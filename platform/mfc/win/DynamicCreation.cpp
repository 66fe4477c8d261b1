/*
 * Keeps one process-wide registry of classes that can be created at run time. Static
 * AfxDynCreateRegistration objects fill it, and the lookup functions read it under the same mutex.
 * The registry is a function-local static, so it exists whichever source file registers first.
 */
#include "platform/mfc/win/DynamicCreation.h"

#include <map>
#include <mutex>
#include <string>

namespace {
struct Classes {
    std::mutex mutex;
    std::map<const CRuntimeClass*, AfxObjectFactory> factories;
    std::map<std::string, const CRuntimeClass*> byName;
};
Classes& classes()
{
    static Classes c;
    return c;
}
} // namespace

AfxDynCreateRegistration::AfxDynCreateRegistration(const CRuntimeClass* cls, AfxObjectFactory factory)
{
    Classes& c = classes();
    std::lock_guard lock(c.mutex);
    c.factories[cls] = factory;
    // If two classes share a name, the later one is found by name, but both can still be created
    // through their class pointers.
    c.byName[cls->m_lpszClassName] = cls;
}

CObject* AfxCreateObject(const CRuntimeClass* pClass)
{
    Classes& c = classes();
    AfxObjectFactory factory = nullptr;
    {
        // The lock covers the lookup alone: the factory runs a constructor that may use the
        // registry itself, and a std::mutex must not be locked twice by one thread.
        std::lock_guard lock(c.mutex);
        const auto it = c.factories.find(pClass);
        if (it != c.factories.end()) factory = it->second;
    }
    return factory ? factory() : nullptr;
}

const CRuntimeClass* AfxFindRuntimeClass(const CString& className)
{
    Classes& c = classes();
    std::lock_guard lock(c.mutex);
    const auto it = c.byName.find(className.ToUtf8());
    return it == c.byName.end() ? nullptr : it->second;
}

BOOL AfxIsDynamicallyCreatable(const CRuntimeClass* pClass)
{
    Classes& c = classes();
    std::lock_guard lock(c.mutex);
    return c.factories.count(pClass) ? TRUE : FALSE;
}
