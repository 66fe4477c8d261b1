#pragma once
// Run-time class descriptors and the class registry. Every class is entered
// in the registry's "ClassDictionary" under its name on first use; module
// code adds its own classes the same way (ACRX_DXF_DEFINE_MEMBERS and
// rxInit at kInitAppMsg) and removes them with deleteAcRxClass. The DXF
// reader finds the class of an object by its DXF name here.

#include "platform/arx/AcRxObject.h"
#include "platform/arx/base/AcChar.h"

#include <string>

using AcRxPseudoConstructor = AcRxObject* (*)();

class AcRxClass : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxClass);

    AcRxClass(const ACHAR* name, AcRxClass* parent, AcRxPseudoConstructor constructor, const ACHAR* dxfName,
              const ACHAR* appName, int proxyFlags, bool builtIn = false);

    const ACHAR* name() const { return m_name.c_str(); }
    // The DXF name ("LINE", "INSERT", a module's own name); empty for
    // classes that are not written to files.
    const ACHAR* dxfName() const { return m_dxfName.c_str(); }
    const ACHAR* appName() const { return m_appName.c_str(); }
    AcRxClass* myParent() const { return m_parent; }
    int proxyFlags() const { return m_proxyFlags; }
    // Inline: every typed open and cast walks the chain of parents.
    bool isDerivedFrom(const AcRxClass* other) const
    {
        for (const AcRxClass* c = this; c; c = c->m_parent)
            if (c == other) return true;
        return false;
    }
    // A new default object of the class; null for abstract classes.
    AcRxObject* create() const { return m_constructor ? m_constructor() : nullptr; }
    // One of the database's own classes (not a module's).
    bool isBuiltIn() const { return m_builtIn; }
    // Whether acrxRegisterClass made the descriptor (then the registry
    // keeps it once deleteAcRxClass took it out of the lookups).
    bool madeByRegistry() const { return m_madeByRegistry; }
    void setMadeByRegistry() { m_madeByRegistry = true; }

private:
    std::u16string m_name;
    AcRxClass* m_parent;
    AcRxPseudoConstructor m_constructor;
    std::u16string m_dxfName;
    std::u16string m_appName;
    int m_proxyFlags;
    bool m_builtIn;
    bool m_madeByRegistry = false;
};

inline bool AcRxObject::isKindOf(const AcRxClass* aClass) const
{
    const AcRxClass* mine = isA();
    return mine && aClass && mine->isDerivedFrom(aClass);
}

// A name-to-object map of the run-time system (the class dictionary, the
// system registry). Entries are not owned.
class AcRxDictionary : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxDictionary);
    AcRxDictionary();
    ~AcRxDictionary() override;

    AcRxObject* at(const ACHAR* key) const;
    // Returns the object the key held before, null when it was new.
    AcRxObject* atPut(const ACHAR* key, AcRxObject* object);
    AcRxObject* remove(const ACHAR* key);
    bool has(const ACHAR* key) const;
    int numEntries() const;

private:
    struct Impl;
    Impl* m_impl;
};

#define ACRX_CLASS_DICTIONARY u"ClassDictionary"

// The system registry; it holds the class dictionary under "ClassDictionary".
AcRxDictionary* acrxSysRegistry();
AcRxDictionary* acrxGetClassDictionary();
#define acrxClassDictionary (acrxGetClassDictionary())

// Creates a class descriptor and enters it in the registry (a class of that
// name already there is returned instead).
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags = 0,
                        AcRxPseudoConstructor pseudoConstructor = nullptr, const ACHAR* dxfName = nullptr,
                        const ACHAR* appName = nullptr);
AcRxClass* acrxRegisterClass(const ACHAR* className, AcRxClass* parent, AcRxPseudoConstructor constructor,
                             const ACHAR* dxfName, const ACHAR* appName, int proxyFlags, bool builtIn = false);
// Enters the descriptor again after deleteAcRxClass (a module loaded anew).
void acrxEnsureRegistered(AcRxClass* cls);
// Removes a module's class from the registry.
void deleteAcRxClass(AcRxClass* pClassObj);
// The registered class with that DXF name (exact, case-sensitive), or null.
AcRxClass* acrxFindClassByDxfName(const ACHAR* dxfName);
// Kept for modules that call it after registering; the registry is always
// up to date.
void acrxBuildClassHierarchy();

#define ACRX_HVAC_DEFINE_COMMON(CLASS_NAME, PARENT_CLASS, CONS, DXF_NAME, APP_NAME, PROXY, BUILTIN) \
    AcRxClass* CLASS_NAME::desc()                                                                 \
    {                                                                                             \
        static AcRxClass* const cls = acrxRegisterClass(u"" #CLASS_NAME, PARENT_CLASS::desc(), CONS, DXF_NAME, \
                                                        APP_NAME, PROXY, BUILTIN);                \
        return cls;                                                                               \
    }                                                                                             \
    AcRxClass* CLASS_NAME::isA() const { return CLASS_NAME::desc(); }                             \
    void CLASS_NAME::rxInit() { acrxEnsureRegistered(CLASS_NAME::desc()); }

#define ACRX_NO_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS) \
    ACRX_HVAC_DEFINE_COMMON(CLASS_NAME, PARENT_CLASS, nullptr, u"", u"", 0, false)

#define ACRX_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, VERSION_NUMBER)                     \
    ACRX_HVAC_DEFINE_COMMON(CLASS_NAME, PARENT_CLASS, []() -> AcRxObject* { return new CLASS_NAME; }, \
                            u"", u"", 0, false)

#define ACRX_DXF_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINTENANCE_VERSION, PROXY_FLAGS, DXF_NAME, \
                                APP)                                                                            \
    ACRX_HVAC_DEFINE_COMMON(CLASS_NAME, PARENT_CLASS, []() -> AcRxObject* { return new CLASS_NAME; },           \
                            u"" #DXF_NAME, u"" #APP, PROXY_FLAGS, false)

// The built-in classes' own form: a DXF name given as a string literal.
#define ACRX_HVAC_DXF_MEMBERS(CLASS_NAME, PARENT_CLASS, DXF_NAME) \
    ACRX_HVAC_DEFINE_COMMON(CLASS_NAME, PARENT_CLASS, []() -> AcRxObject* { return new CLASS_NAME; }, DXF_NAME, u"", \
                            0, true)
