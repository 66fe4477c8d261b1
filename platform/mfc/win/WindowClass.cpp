/*
 * Keeps the table that turns a window class name into the recipe for its widget. The first call of
 * any public function fills it with the plain window, the dialog and the standard controls; later
 * registrations add to it or replace entries. Access after that goes through one mutex.
 */
#include "platform/mfc/win/WindowClass.h"

#include "platform/mfc/win/BackingWidgets.h"
#include "platform/mfc/win/ControlClasses.h"
#include "platform/mfc/win/WinStyles.h"

#include <QHash>

#include <memory>
#include <mutex>

namespace {

struct Registry {
    std::recursive_mutex mutex;
    // The shared pointers keep each class at a fixed address while the hash grows, so a pointer
    // from AfxFindWindowClass holds until that name is registered again.
    QHash<QString, std::shared_ptr<WndClassInfo>> classes;
    // A second owner of the fallback class, which therefore survives even if its name is replaced
    // in the table.
    std::shared_ptr<WndClassInfo> plain;
    int generated = 0;
};

QString keyOf(const CString& name)
{
    return name.ToQString().toCaseFolded();
}

Registry& registry()
{
    static Registry r;
    static std::once_flag once;
    std::call_once(once, [] {
        auto plain = std::make_shared<WndClassInfo>();
        plain->name = "AfxWnd";
        plain->create = [](const CREATESTRUCT&, QWidget* parent) -> QWidget* { return new PlainWndWidget(parent); };
        plain->paintsBacking = true;
        plain->backgroundColor = COLOR_WINDOW;
        r.plain = plain;
        r.classes.insert(keyOf(plain->name), plain);

        auto dialog = std::make_shared<WndClassInfo>();
        dialog->name = CString(WC_DIALOG);
        dialog->create = [](const CREATESTRUCT& cs, QWidget* parent) -> QWidget* {
            // A child dialog is embedded in its parent; any other becomes a window of its own.
            return new DialogWidget(parent, (static_cast<DWORD>(cs.style) & WS_CHILD) ? Qt::Widget : Qt::Dialog);
        };
        dialog->paintsBacking = true;
        dialog->backgroundColor = COLOR_BTNFACE;
        dialog->isDialog = true;
        r.classes.insert(keyOf(dialog->name), dialog);

        for (const WndClassInfo& info : AfxStandardControlClasses())
            r.classes.insert(keyOf(info.name), std::make_shared<WndClassInfo>(info));
    });
    return r;
}

} // namespace

void AfxRegisterWindowClass(const WndClassInfo& info)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.classes.insert(keyOf(info.name), std::make_shared<WndClassInfo>(info));
}

const WndClassInfo* AfxFindWindowClass(LPCTSTR name)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (!name || !*name) return r.plain.get();
    const auto it = r.classes.constFind(keyOf(CString(name)));
    return it == r.classes.constEnd() ? r.plain.get() : it.value().get();
}

LPCTSTR AfxRegisterWndClass(UINT, HCURSOR, HBRUSH, HICON)
{
    // Every such class is a plain painted window; the name only has to be unique and stay valid.
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Callers keep the bare pointer, so the names are never freed. A short name such as "Afx:1"
    // may lie inside the string object itself, so that object must not move when the vector grows.
    static std::vector<std::unique_ptr<std::u16string>> names;
    names.push_back(std::make_unique<std::u16string>(u"Afx:" + QString::number(++r.generated).toStdU16String()));
    auto info = std::make_shared<WndClassInfo>(*r.plain);
    info->name = CString(names.back()->c_str());
    r.classes.insert(keyOf(info->name), info);
    return names.back()->c_str();
}
