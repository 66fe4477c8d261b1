#pragma once
// Start-up of the module layer, called by the library's entry when the
// library loads and unloads: the module's application object lives in
// between and takes the CAD host's messages.

class CApp;

// Makes the application object; a second call keeps the first object.
void RegisterSchemeModule();
// Destroys the application object; without one it does nothing.
void UnregisterSchemeModule();
// The application object between the two calls, else nullptr.
CApp* SchemeModuleApp();
