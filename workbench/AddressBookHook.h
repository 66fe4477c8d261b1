#pragma once
// "Fill addresses from the address manager": the project data view's address
// book button asks the program, which alone knows the outside address
// manager, for one chosen address. Unset, the button is disabled.

#include <functional>

struct CProjektAdresse;

// Fills `chosen` with the address the user picked in the manager (every
// field, the name's two lines joined by "\r\n"); false when nothing was
// chosen or there is no address book.
using AddressBookFill = std::function<bool(CProjektAdresse& chosen)>;

// Set by the program at start-up; an empty function unsets it.
void SetAddressBookFill(AddressBookFill fill);
bool HasAddressBookFill();
// False when unset or nothing was chosen; `chosen` is then unchanged.
bool FillAddressFromAddressBook(CProjektAdresse& chosen);
