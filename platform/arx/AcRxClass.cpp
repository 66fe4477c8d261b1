/*
 * Keeps the process-wide registry of runtime classes, found by class name through a dictionary or
 * by DXF name through a second index. Registration fills the indexes and deletion clears them, all
 * under the registry's one mutex. The two dictionaries are created on first need by
 * ensureDictionaries(), which its callers run with the lock held. Descriptors are not freed on
 * deletion, so pointers to them outlive their names.
 */
#include "platform/arx/AcRxClass.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The registry lives for the whole process (never destroyed), so classes
// can be looked up from static destructors of modules too.
struct Registry {
    // Recursive because functions here hold it while calling at(), atPut() or remove(), which lock
    // it again; a plain mutex would not allow that.
    std::recursive_mutex mutex;
    AcRxDictionary* sys = nullptr;
    AcRxDictionary* classes = nullptr;
    std::unordered_map<std::u16string, AcRxClass*> byDxfName;
    // Descriptors of unloaded modules' classes: no longer found by name,
    // but objects and the modules' desc() statics may still point at them,
    // so they are kept here, with the registry, for the whole process.
    std::vector<std::unique_ptr<AcRxClass>> retired;
};

Registry& registry()
{
    static Registry* r = [] {
        auto* reg = new Registry;
        return reg;
    }();
    return *r;
}

// Null becomes an empty string, so a null key and an empty key are the same entry.
std::u16string text(const ACHAR* s) { return s ? std::u16string(s) : std::u16string(); }

} // namespace

struct AcRxDictionary::Impl {
    std::map<std::u16string, AcRxObject*> entries;
};

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxClass, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDictionary, AcRxObject)

AcRxClass::AcRxClass(const ACHAR* name, AcRxClass* parent, AcRxPseudoConstructor constructor, const ACHAR* dxfName,
                     const ACHAR* appName, int proxyFlags, bool builtIn)
    : m_name(text(name)), m_parent(parent), m_constructor(constructor), m_dxfName(text(dxfName)),
      m_appName(text(appName)), m_proxyFlags(proxyFlags), m_builtIn(builtIn)
{
}

AcRxDictionary::AcRxDictionary() : m_impl(new Impl) {}

// Frees the map only; the objects entered in it are not owned by the dictionary.
AcRxDictionary::~AcRxDictionary() { delete m_impl; }

AcRxObject* AcRxDictionary::at(const ACHAR* key) const
{
    std::lock_guard lock(registry().mutex);
    const auto it = m_impl->entries.find(text(key));
    return it == m_impl->entries.end() ? nullptr : it->second;
}

AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* object)
{
    std::lock_guard lock(registry().mutex);
    // operator[] creates a missing entry as null, so the caller gets null for a new key and the
    // displaced object otherwise.
    AcRxObject*& slot = m_impl->entries[text(key)];
    AcRxObject* old = slot;
    slot = object;
    return old;
}

AcRxObject* AcRxDictionary::remove(const ACHAR* key)
{
    std::lock_guard lock(registry().mutex);
    const auto it = m_impl->entries.find(text(key));
    if (it == m_impl->entries.end()) return nullptr;
    AcRxObject* old = it->second;
    m_impl->entries.erase(it);
    return old;
}

// An entry holding a null object counts as absent here, though numEntries() includes it.
bool AcRxDictionary::has(const ACHAR* key) const { return at(key) != nullptr; }

int AcRxDictionary::numEntries() const
{
    std::lock_guard lock(registry().mutex);
    return static_cast<int>(m_impl->entries.size());
}

namespace {

// The two dictionaries are made without going through desc(), which itself
// needs the class dictionary.
void ensureDictionaries()
{
    Registry& r = registry();
    // A set r.classes stands for both dictionaries; that holds because they are made together
    // under the caller's lock.
    if (r.classes) return;
    r.classes = new AcRxDictionary;
    r.sys = new AcRxDictionary;
    r.sys->atPut(ACRX_CLASS_DICTIONARY, r.classes);
}

} // namespace

AcRxDictionary* acrxSysRegistry()
{
    std::lock_guard lock(registry().mutex);
    ensureDictionaries();
    return registry().sys;
}

AcRxDictionary* acrxGetClassDictionary()
{
    std::lock_guard lock(registry().mutex);
    ensureDictionaries();
    return registry().classes;
}

AcRxClass* acrxRegisterClass(const ACHAR* className, AcRxClass* parent, AcRxPseudoConstructor constructor,
                             const ACHAR* dxfName, const ACHAR* appName, int proxyFlags, bool builtIn)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    ensureDictionaries();
    // The first registration of a name wins: a repeat gets the existing descriptor, and the new
    // parent, constructor and DXF name are ignored. The cast relies on the class dictionary
    // holding only AcRxClass objects.
    if (AcRxObject* existing = r.classes->at(className)) return static_cast<AcRxClass*>(existing);
    auto* cls = new AcRxClass(className, parent, constructor, dxfName, appName, proxyFlags, builtIn);
    cls->setMadeByRegistry();
    r.classes->atPut(className, cls);
    // A new class takes over a DXF name already in use, whereas acrxEnsureRegistered() leaves the
    // present holder.
    if (dxfName && *dxfName) r.byDxfName[text(dxfName)] = cls;
    return cls;
}

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags,
                        AcRxPseudoConstructor pseudoConstructor, const ACHAR* dxfName, const ACHAR* appName)
{
    AcRxClass* parent = nullptr;
    if (parentClassName) {
        parent = static_cast<AcRxClass*>(acrxGetClassDictionary()->at(parentClassName));
        // Parents must be registered before their children; an unknown parent name registers
        // nothing.
        if (!parent) return nullptr;
    }
    return acrxRegisterClass(className, parent, pseudoConstructor, dxfName, appName, proxyFlags);
}

void acrxEnsureRegistered(AcRxClass* cls)
{
    if (!cls) return;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    ensureDictionaries();
    // The two indexes are restored separately, and an entry held by another class is not replaced.
    if (!r.classes->at(cls->name())) r.classes->atPut(cls->name(), cls);
    if (cls->dxfName()[0] && !r.byDxfName.count(text(cls->dxfName()))) r.byDxfName[text(cls->dxfName())] = cls;
}

void deleteAcRxClass(AcRxClass* pClassObj)
{
    if (!pClassObj) return;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    ensureDictionaries();
    // Both removals compare the pointer, since the name may by now belong to a different
    // descriptor that must stay registered.
    if (r.classes->at(pClassObj->name()) == pClassObj) r.classes->remove(pClassObj->name());
    const auto it = r.byDxfName.find(text(pClassObj->dxfName()));
    if (it != r.byDxfName.end() && it->second == pClassObj) r.byDxfName.erase(it);
    // The descriptor itself stays alive (see Registry::retired); one the
    // registry made is kept there once.
    if (pClassObj->madeByRegistry() &&
        std::none_of(r.retired.begin(), r.retired.end(), [&](const auto& c) { return c.get() == pClassObj; }))
        r.retired.emplace_back(pClassObj);
}

AcRxClass* acrxFindClassByDxfName(const ACHAR* dxfName)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.byDxfName.find(text(dxfName));
    return it == r.byDxfName.end() ? nullptr : it->second;
}

// Does nothing: each descriptor receives its parent pointer when it is constructed.
void acrxBuildClassHierarchy() {}
