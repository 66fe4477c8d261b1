#pragma once
// Internal: the window classes of the standard controls, built on Qt widgets.

#include "platform/mfc/win/WindowClass.h"

#include <vector>

std::vector<WndClassInfo> AfxStandardControlClasses();

// Sends WM_COMMAND with a notification code to the control's parent.
void AfxNotifyParentCommand(WndRecord& rec, UINT code);
// Sends WM_NOTIFY with a bare NMHDR (or the given structure) to the control's parent.
LRESULT AfxNotifyParent(WndRecord& rec, UINT code, NMHDR* header = nullptr);

#include <QObject>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <cstring>

// WM_GETTEXT into the caller's buffer (wParam = its size in units).
inline LRESULT AfxCopyTextToBuffer(const QString& text, WPARAM wParam, LPARAM lParam)
{
    auto* buffer = reinterpret_cast<char16_t*>(lParam);
    const int max = static_cast<int>(wParam);
    if (!buffer || max <= 0) return 0;
    const int n = std::min(max - 1, static_cast<int>(text.size()));
    std::memcpy(buffer, text.utf16(), static_cast<size_t>(n) * sizeof(char16_t));
    buffer[n] = 0;
    return n;
}

// Win32 texts break lines with CR LF; Qt widgets with LF.
inline QString AfxToQtLines(QString s)
{
    return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
inline QString AfxToWinLines(QString s)
{
    return s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}
// Static texts: "&x" marks a mnemonic, "&&" is a literal ampersand.
QString AfxStripMnemonic(const QString& s);

// Changes made by the program (not the user) send no selection notification,
// as in Win32; widgets carry the mark while such a change runs.
class AfxQuietChange {
public:
    explicit AfxQuietChange(QObject* o) : m_o(o) { if (m_o) m_o->setProperty("hvac_quiet", true); }
    ~AfxQuietChange() { if (m_o) m_o->setProperty("hvac_quiet", QVariant()); }
    AfxQuietChange(const AfxQuietChange&) = delete;
    AfxQuietChange& operator=(const AfxQuietChange&) = delete;
    static bool active(const QObject* o) { return o && o->property("hvac_quiet").isValid(); }

private:
    QObject* m_o;
};

// Families of classes, each in its own source file.
void AfxAddButtonClasses(std::vector<WndClassInfo>& out);
void AfxAddEditClasses(std::vector<WndClassInfo>& out);
void AfxAddListClasses(std::vector<WndClassInfo>& out);
void AfxAddRangeClasses(std::vector<WndClassInfo>& out);
void AfxAddViewClasses(std::vector<WndClassInfo>& out);
