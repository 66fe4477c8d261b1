#include "platform/projectcore/KivTableColors.h"

#include "platform/basekit/CRegUtil.h"

#include <QStringList>

#include <array>

namespace KivTableColors {

namespace {
struct RoleInfo {
    const char* name;
    COLORREF color;
};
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

// "r,g,b" with each part 0 to 255; false for anything else.
bool parse(const CString& text, COLORREF& color)
{
    const QStringList parts = text.ToQString().split(u',');
    if (parts.size() != 3) return false;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        rgb[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || rgb[i] < 0 || rgb[i] > 255) return false;
    }
    color = RGB(rgb[0], rgb[1], rgb[2]);
    return true;
}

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
    ensureLoaded();
    state().colors[role] = color;
}

void Load()
{
    State& s = state();
    const CString key = RegistryKey();
    for (int i = 0; i < RoleCount; ++i) {
        COLORREF color = kRoles[i].color;
        if (!key.IsEmpty() && !parse(CRegUtil::getString(key, kRoles[i].name), color)) color = kRoles[i].color;
        s.colors[i] = color;
    }
    s.loaded = true;
}

bool Store(CString& error)
{
    ensureLoaded();
    const CString key = RegistryKey();
    bool ok = !key.IsEmpty();
    if (ok) {
        CRegUtil::WriteBatch batch;
        for (int i = 0; i < RoleCount; ++i) {
            const COLORREF c = state().colors[i];
            ok = CRegUtil::writeString(key, kRoles[i].name,
                                       CString::Formatted("%d,%d,%d", int(GetRValue(c)), int(GetGValue(c)), int(GetBValue(c)))) && ok;
        }
        ok = batch.Commit() && ok;
    }
    if (!ok) error = CString("Die Tabellenfarben konnten nicht gespeichert werden.");
    return ok;
}

} // namespace KivTableColors
