/*
 * Holds the one address book callback and runs it for the caller.
 */
#include "workbench/AddressBookHook.h"

#include "platform/projectcore/CAllgProdaten.h"

namespace {
AddressBookFill& hook()
{
    static AddressBookFill fill;
    return fill;
}
} // namespace

void SetAddressBookFill(AddressBookFill fill) { hook() = std::move(fill); }

bool HasAddressBookFill() { return static_cast<bool>(hook()); }

bool FillAddressFromAddressBook(CProjektAdresse& chosen)
{
    if (!hook()) return false;
    // The copy keeps `chosen` intact when the callback writes fields and then reports false.
    CProjektAdresse filled = chosen;
    if (!hook()(filled)) return false;
    chosen = filled;
    return true;
}
