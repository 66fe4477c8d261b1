#pragma once
// The application's own dialogs behind its commands: the about box (57664),
// the print setup (57606) and the configuration sheet (12137). Their windows
// are built apart from the commands; until they are, each answers false
// (nothing shown, nothing changed).

class CWnd;

bool ShowAboutBox(CWnd* parent);
// True when the user confirmed a printer configuration.
bool ShowPrintSetup(CWnd* parent);
// True when the user confirmed the sheet; the caller recalculates either way.
bool ShowConfigurationSheet(CWnd* parent);
