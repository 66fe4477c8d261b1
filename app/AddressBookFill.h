#pragma once
// The program's side of the project data view's address book button: the
// workbench's hook filled with the link to the outside address manager.

class CWnd;
class ShellUi;
struct CProjektAdresse;

// Opens the configured address book, lets the user choose an address in the
// manager and takes every field; false when no book is configured, the
// manager cannot be reached or nothing was chosen.
bool ChooseAddressFromBook(CProjektAdresse& chosen);

// Fills the hook; the link's boxes go to `ui`, and the manager learns the
// main window's X11 id (0 on other platforms). Null unsets the hook.
void InstallAddressBookFill(ShellUi* ui, CWnd* mainWindow);
