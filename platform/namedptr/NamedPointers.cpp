/*
 * Maps UTF-16 names to plain pointers behind one mutex. The public overloads turn null names away
 * and convert char texts, so both text forms meet at the same key in lookup, add and remove. The
 * table does not own the objects: nothing here deletes them, and an owner has to unregister before
 * its object goes.
 */
#include "platform/namedptr/NamedPointers.h"

#include <QString>

#include <map>
#include <mutex>
#include <string>

namespace {

struct Table {
    std::mutex mutex;
    std::map<std::u16string, void*> entries;
};

Table& table()
{
    // Built on first use, so a module can register from its own static initializers.
    static Table t;
    return t;
}

std::u16string fromUtf8(const char* text) { return QString::fromUtf8(text).toStdU16String(); }

void* lookup(const std::u16string& name)
{
    if (name.empty()) return nullptr;
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const auto it = t.entries.find(name);
    return it == t.entries.end() ? nullptr : it->second;
}

bool add(const std::u16string& name, void* object)
{
    if (name.empty() || !object) return false;
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    // emplace leaves an existing entry alone, and the iterator then shows who holds the name.
    const auto [it, inserted] = t.entries.emplace(name, object);
    return inserted || it->second == object;
}

bool remove(const std::u16string& name, void* object)
{
    if (name.empty()) return false;
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const auto it = t.entries.find(name);
    if (it == t.entries.end() || it->second != object) return false;
    t.entries.erase(it);
    return true;
}

} // namespace

// Null is refused before the conversion, since a std::u16string cannot be built from a null
// pointer.
void* NamedObjectLookup(const char* name, int) { return name ? lookup(fromUtf8(name)) : nullptr; }
void* NamedObjectLookup(const char16_t* name, int) { return name ? lookup(name) : nullptr; }
bool NamedObjectRegister(const char* name, void* object) { return name && add(fromUtf8(name), object); }
bool NamedObjectRegister(const char16_t* name, void* object) { return name && add(name, object); }
bool NamedObjectUnregister(const char* name, void* object) { return name && remove(fromUtf8(name), object); }
bool NamedObjectUnregister(const char16_t* name, void* object) { return name && remove(name, object); }
