/*
 * Copies an address picked in the outside manager into a project address and registers that
 * function as the workbench's hook. The installation sets the link's process-wide values before
 * the hook, so they are in place when the button first calls it; each call opens its own link and
 * closes it on return.
 */
#include "app/AddressBookFill.h"

#include "app/AddressBookLink.h"
#include "platform/mfc/win/CWnd.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "workbench/AddressBookHook.h"

#include <QGuiApplication>
#include <QWidget>

#include <memory>

bool ChooseAddressFromBook(CProjektAdresse& chosen)
{
    // The manager lies beside the base kit's library.
    std::unique_ptr<CAddressBookLink> link(OpenAddressBookLink(u"libbasekit.so"));
    // Nothing in chosen is written before this test, so any answer but 1 leaves it untouched.
    if (!link || link->ChooseAddress(CString()) != 1) return false;
    chosen.name = link->GetName1() + "\r\n" + link->GetName2();
    chosen.strasse = link->GetStreet();
    chosen.laenderKz = link->GetCountryCode();
    chosen.plz = link->GetPostCode();
    chosen.ort = link->GetCity();
    chosen.telefon = link->GetPhone();
    chosen.fax = link->GetFax();
    chosen.email = link->GetEmail();
    chosen.sachbearbeiter = link->GetContactPerson();
    return true;
}

void InstallAddressBookFill(ShellUi* ui, CWnd* mainWindow)
{
    if (!ui) {
        SetAddressBookFill(nullptr);
        CAddressBookLink::SetUi(nullptr);
        return;
    }
    CAddressBookLink::SetUi(ui);
    std::uint32_t windowId = 0;
    // Only under xcb is winId() an X11 window number.
    if (QWidget* widget = mainWindow ? mainWindow->GetQWidget() : nullptr;
        widget && QGuiApplication::platformName() == QLatin1String("xcb"))
        windowId = static_cast<std::uint32_t>(widget->winId());
    CAddressBookLink::SetMainWindowId(windowId);
    SetAddressBookFill(ChooseAddressFromBook);
}
