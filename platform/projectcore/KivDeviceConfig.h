#pragma once
// The application's printer settings as the project core keeps them: the
// device the program prints on, read from and written to one of two
// registry keys (the standard printer and the printer of a configuration,
// for instance the CAD view's plots). The windows apply them to the printer.

#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"

struct KivDeviceConfig {
    CString printerName;   // empty: the default printer (or the PDF file)
    CString paper;         // the paper's name ("A4", "A3" ...), empty: the printer's default
    int orientation = 0;   // 0 portrait, 1 landscape
    int copies = 1;
    int color = 1;         // 0 grey scale, 1 colour
    int duplex = 0;        // 0 none, 1 long side, 2 short side
    bool operator==(const KivDeviceConfig&) const = default;
};

// The device the program prints on now.
KivDeviceConfig& kivDeviceConfig();
// "<application key>Drucker\\Standard\\" or "...\\Konfiguration\\".
CString kivDeviceConfigKey(BOOL configuration);
// The stored configuration becomes the current one; FALSE (the current one
// kept) when none is stored.
BOOL kivReadDeviceConfig(BOOL configuration);
// Stores the current one; FALSE when the registry could not be written.
BOOL kivWriteDeviceConfig(BOOL configuration);
