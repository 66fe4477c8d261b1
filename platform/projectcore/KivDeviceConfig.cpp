/*
 * Moves one process-wide printer configuration between memory and the registry. Both registry keys
 * share that single object, so reading one key replaces whatever was read from the other, and
 * writing stores the current values under whichever key is asked for.
 */
#include "platform/projectcore/KivDeviceConfig.h"

#include "platform/basekit/CRegUtil.h"

#include <algorithm>

KivDeviceConfig& kivDeviceConfig()
{
    static KivDeviceConfig config;
    return config;
}

CString kivDeviceConfigKey(BOOL configuration)
{
    return CRegUtil::getAppRegPath() + (configuration ? "Drucker\\Konfiguration\\" : "Drucker\\Standard\\");
}

BOOL kivReadDeviceConfig(BOOL configuration)
{
    const CString key = kivDeviceConfigKey(configuration);
    int stored = 0;
    // kivWriteDeviceConfig sets this marker after the other values; without it the key counts as
    // empty.
    if (!CRegUtil::readInt(key, "Gespeichert", stored) || stored != 1) return FALSE;
    KivDeviceConfig c;
    c.printerName = CRegUtil::getString(key, "Drucker");
    c.paper = CRegUtil::getString(key, "Papier");
    // Out-of-range numbers are pulled to the nearest limit: a stored orientation of 7 becomes 1,
    // and 0 copies become 1.
    c.orientation = std::clamp(CRegUtil::getInt(key, "Ausrichtung", 0), 0, 1);
    c.copies = std::clamp(CRegUtil::getInt(key, "Kopien", 1), 1, 999);
    c.color = std::clamp(CRegUtil::getInt(key, "Farbe", 1), 0, 1);
    c.duplex = std::clamp(CRegUtil::getInt(key, "Duplex", 0), 0, 2);
    kivDeviceConfig() = c;
    return TRUE;
}

BOOL kivWriteDeviceConfig(BOOL configuration)
{
    const CString key = kivDeviceConfigKey(configuration);
    const KivDeviceConfig& c = kivDeviceConfig();
    CRegUtil::WriteBatch batch;
    bool ok = CRegUtil::writeString(key, "Drucker", c.printerName);
    // The write stands left of && so that an earlier failure does not skip it.
    ok = CRegUtil::writeString(key, "Papier", c.paper) && ok;
    ok = CRegUtil::writeInt(key, "Ausrichtung", c.orientation) && ok;
    ok = CRegUtil::writeInt(key, "Kopien", c.copies) && ok;
    ok = CRegUtil::writeInt(key, "Farbe", c.color) && ok;
    ok = CRegUtil::writeInt(key, "Duplex", c.duplex) && ok;
    ok = CRegUtil::writeInt(key, "Gespeichert", 1) && ok;
    return batch.Commit() && ok ? TRUE : FALSE;
}
