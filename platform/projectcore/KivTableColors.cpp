/*
 * Keeps the table colours in one process-wide array indexed by role, filled from the settings at
 * first use. Set changes memory only, Store writes the whole array, and Load overwrites changes
 * not yet stored.
 */
#include "platform/projectcore/KivTableColors.h"

#include "platform/basekit/CRegUtil.h"
#include "platform/projectcore/StyleColors.h"

#include <array>

namespace KivTableColors {

namespace {
struct RoleInfo {
    const char* name;
    COLORREF color;
};
// The order must follow Role, whose values index this table. The names are also the registry value
// names, so renaming one cuts it off from colours already stored.
constexpr std::array<RoleInfo, RoleCount> kRoles = {{
    {"Kopfzeile", RGB(221, 231, 243)},
    {"Eingabe", RGB(255, 255, 255)},
    {"Berechnet", RGB(240, 240, 240)},
    {"Gesperrt", RGB(225, 225, 225)},
    {"Markierung", RGB(255, 231, 162)},
}};

struct State {
    bool loaded = false;
    std::array<COLORREF, RoleCount> colors{};
};

State& state()
{
    static State s;
    return s;
}

bool valid(Role role) { return role >= 0 && role < RoleCount; }

void ensureLoaded()
{
    if (!state().loaded) Load();
}
} // namespace

CString RegistryKey()
{
    const CString app = CRegUtil::getAppRegPath();
    return app.IsEmpty() ? CString() : app + "Tabellenfarben\\";
}

CString Name(Role role) { return valid(role) ? CString(kRoles[role].name) : CString(); }

COLORREF Default(Role role) { return valid(role) ? kRoles[role].color : 0; }

COLORREF Get(Role role)
{
    if (!valid(role)) return 0;
    ensureLoaded();
    return state().colors[role];
}

void Set(Role role, COLORREF color)
{
    if (!valid(role)) return;
    // Loading first matters: otherwise the next Get would run Load and overwrite the colour set
    // here.
    ensureLoaded();
    state().colors[role] = color;
}

void Load()
{
    State& s = state();
    const CString key = RegistryKey();
    for (int i = 0; i < RoleCount; ++i) {
        COLORREF color = kRoles[i].color;
        // The default is assigned again on failure, because ParseRgb works on the same variable
        // and may have touched it.
        if (!key.IsEmpty() && !StyleColors::ParseRgb(CRegUtil::getString(key, kRoles[i].name).ToQString(), color)) color = kRoles[i].color;
        s.colors[i] = color;
    }
    s.loaded = true;
}

bool Store(CString& error)
{
    // Without this, a Store before any Get would write the array's initial zeros, which is black,
    // over the user's colours.
    ensureLoaded();
    const CString key = RegistryKey();
    bool ok = !key.IsEmpty();
    if (ok) {
        CRegUtil::WriteBatch batch;
        for (int i = 0; i < RoleCount; ++i) {
            const COLORREF c = state().colors[i];
            ok = CRegUtil::writeString(key, kRoles[i].name,
                                       CString(StyleColors::FormatRgb(c))) && ok;
        }
        ok = batch.Commit() && ok;
    }
    if (!ok) error = CString("Die Tabellenfarben konnten nicht gespeichert werden.");
    return ok;
}

} // namespace KivTableColors
