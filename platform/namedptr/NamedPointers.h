#pragma once
// The process-wide named-pointer service: a CAD-side module registers an
// object under a fixed name ("JOZNETHEATING2_PTR", "JOZNETDRINKWATER_PTR",
// "JOZNETGAS_PTR", "JOZNETWASTEWATER_PTR") while it is loaded, and a
// plug-in that loads later looks it up by that name. The service is one
// shared library, so every module of the process sees the same table.
//
// Names are compared exactly (letter case counts). Texts given as char are
// UTF-8. All functions may be called from any thread.

// The object registered under the name; null for an unknown, null or empty
// name. `flags` is accepted for the callers that pass it (always 0) and
// changes nothing.
void* NamedObjectLookup(const char* name, int flags = 0);
void* NamedObjectLookup(const char16_t* name, int flags = 0);

// Registers `object` under `name`. False (and nothing changes) for a null
// or empty name, a null object, or a name that already holds another
// object; registering the same object again under its name is true.
bool NamedObjectRegister(const char* name, void* object);
bool NamedObjectRegister(const char16_t* name, void* object);

// Removes the entry when it holds `object`; a module removes only what it
// registered. False when the name holds nothing or another object.
bool NamedObjectUnregister(const char* name, void* object);
bool NamedObjectUnregister(const char16_t* name, void* object);
