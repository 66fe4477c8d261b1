// Takes pictures of the main window, offscreen, for a person to look at:
// the program starts as usual (with a throw-away user folder, so no real
// settings are touched), a project of one building with a section of
// storeys, apartments and rooms and a heat source with one riser is set
// up, and the main window at 1280 x 800 is written as PNG into the folder
// given:
//   main-window-start.png       the start tab with the module overview beside the project overview;
//   main-window-tree.png        "Gebäudestruktur" active, a room selected, its module view;
//   main-window-module-tab.png  two module tabs, sub-tabs, the activation button, the module toolbar;
//   main-window-check-log.png   "Protokoll" after a check with an error, a warning and the summary;
//   main-window-menu.png        "&Datei" open, "Öffnen" under the mouse, its prompt below;
//   main-window-scheme-view.png the heating net's root in its scheme view with the generator;
//   about-box.png               the about box ("&Programminfo...");
//   settings-sheet.png          the configuration sheet with its page list ("Konfiguration...").
// The modules are the pipe-network plug-ins of the program folder; without
// them the test plug-in beside this tool (never shipped in data/) stands in.
// Usage: hvacdesk_screenshot <folder>
#include "app/CHvacdeskApp.h"
#include "app/CommandIds.h"
#include "platform/mfc/win/tests/ModalWindows.h"
#include "app/CMainFrame.h"
#include "app/HostbridgeCadHost.h"
#include "app/ModuleLoader.h"
#include "platform/mfc/win/CDialog.h"
#include "platform/mfc/win/MessageQueue.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/KivPaths.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivNavigation.h"
#include "platform/projectcore/ProElementClasses.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A building with a section of two storeys, each with two apartments of
// three rooms, and a heat source with one heating riser; answers a room to select.
CProElement* buildProject(CProjekt& prj)
{
    const auto add = [&prj](CProElement* parent, int type, const char* name) {
        CProElement* e = prj.CreateProElement(type);
        e->SetName(name);
        parent->AddChild(e);
        return e;
    };
    CProElement* chosen = nullptr;
    // A new project has its building already; the storeys go into it.
    CProElement* building = prj.getGebaeudeRootItem()->GetChild(0);
    CProElement* section = add(building, PRO_BAUABSCHNITT, "Bauabschnitt 1");
    int number = 0;
    for (const char* storeyName : {"Erdgeschoss", "Obergeschoss"}) {
        auto* storey = static_cast<Geschoss*>(add(section, PRO_GESCHOSS, storeyName));
        storey->setNummer(number++);
        storey->setGeHoehe(2.75);
        storey->setDeDicke(0.2);
        for (const char* unitName : {"Wohnung links", "Wohnung rechts"}) {
            CProElement* unit = add(storey, PRO_WOHNUNG, unitName);
            for (const char* roomName : {"Wohnen", "Küche", "Bad"}) {
                CProElement* room = add(unit, PRO_RAUM, roomName);
                if (!chosen) chosen = room;
            }
        }
    }
    CProElement* source = add(prj.getStrangsRootItem(), PRO_KESSEL, "Wärmeerzeuger");
    add(source, PRO_STRANG, "Strang 1");
    return chosen;
}

bool loadModules(CHvacdeskApp& app, CMainFrame& frame)
{
    CProjekt& prj = app.Startup().Project();
    ModuleLoader* loader = app.Startup().Loader();
    if (prj.GetModuleCount() == 0 && loader) {
        const CString testModules(QFileInfo(kivGetRootPath().ToQString() + "hvacdesk_testmodules.so").absoluteFilePath());
        if (!loader->LoadCalcModule(testModules)) return false;
        loader->InitModules(nullptr);
    }
    for (int i = 0; i < prj.GetModuleItemCount(); ++i) {
        CKivModuleItem* item = prj.GetModuleItem(i);
        frame.SendMessage(WM_KIV_ADD_MODULE_BUTTON, reinterpret_cast<WPARAM>(item));
        app.OnCmdMsg(1730, static_cast<int>(item->m_nModulId), item, nullptr); // switched on
    }
    return prj.GetModuleItemCount() > 0;
}

bool savePicture(CMainFrame& frame, const QString& folder, const char* name)
{
    AfxDeliverPostedMessages();
    QApplication::processEvents();
    const QString path = folder + "/" + name;
    if (!AfxSaveWindowPng(&frame, CString(path))) {
        std::fprintf(stderr, "Das Bild %s konnte nicht geschrieben werden.\n", path.toLocal8Bit().constData());
        return false;
    }
    std::printf("%s\n", path.toLocal8Bit().constData());
    return true;
}

// The modal window a command opens, once it shows; then it is closed with `close`.
bool saveModalPicture(CMainFrame& frame, UINT command, const QString& folder, const char* name, int close)
{
    bool ok = false;
    whenModalShown<CDialog>([&](CDialog& dialog) {
        QApplication::processEvents();
        const QString path = folder + "/" + name;
        ok = AfxSaveWindowPng(&dialog, CString(path)) != FALSE;
        if (ok) std::printf("%s\n", path.toLocal8Bit().constData());
        else std::fprintf(stderr, "Das Bild %s konnte nicht geschrieben werden.\n", path.toLocal8Bit().constData());
        dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(close), 0);
    });
    frame.SendMessage(WM_COMMAND, command, 0);
    return ok;
}

// The frame with one of its menus open (a menu is a window of its own, so
// it is drawn onto the frame's picture where it stands).
bool saveMenuPicture(CMainFrame& frame, const QString& folder, const char* menuTitle, UINT hoveredId, const char* name)
{
    QMainWindow* main = frame.GetMainWindowWidget();
    QMenuBar* bar = main ? main->menuBar() : nullptr;
    QAction* top = nullptr;
    if (bar)
        for (QAction* action : bar->actions())
            if (action->text() == QString::fromUtf8(menuTitle)) top = action;
    QMenu* menu = top ? top->menu() : nullptr;
    if (!menu) {
        std::fprintf(stderr, "Das Menü %s fehlt.\n", menuTitle);
        return false;
    }
    const QPoint at = bar->mapTo(main, bar->actionGeometry(top).bottomLeft());
    menu->popup(main->mapToGlobal(at));
    for (QAction* action : menu->actions())
        if (action->data().toUInt() == hoveredId) menu->setActiveAction(action);
    AfxDeliverPostedMessages();
    QApplication::processEvents();
    QImage picture = AfxGrabWindow(&frame);
    {
        QPainter painter(&picture);
        painter.drawImage(at, menu->grab().toImage());
    }
    menu->hide();
    const QString path = folder + "/" + name;
    if (!AfxSaveImagePng(picture, CString(path))) {
        std::fprintf(stderr, "Das Bild %s konnte nicht geschrieben werden.\n", path.toLocal8Bit().constData());
        return false;
    }
    std::printf("%s\n", path.toLocal8Bit().constData());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: %s <Ordner für die Bilder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "Der Ordner %s kann nicht angelegt werden.\n", argv[1]);
        return 1;
    }
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        QDir(home.path()).mkpath(var);
        qputenv(var, (home.path() + "/" + var).toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApplication(argc, argv);

    HostbridgeCadHost cadHost;
    const QString programFolder = QCoreApplication::applicationDirPath();
    kivSetRootPath(CString(programFolder));
    const CString program(programFolder + "/hvacdesk");
    CHvacdeskApp app(cadHost, {program}, program);
    if (!app.InitInstance()) {
        std::fprintf(stderr, "Das Programm ist nicht gestartet.\n");
        app.ExitInstance();
        return 1;
    }
    int rc = 1;
    if (CMainFrame* frame = app.GetMainFrame()) {
        frame->MoveWindow(0, 0, 1280, 800);
        CProjekt& prj = app.Startup().Project();
        if (!loadModules(app, *frame)) {
            std::fprintf(stderr, "Es ist kein Berechnungsmodul geladen.\n");
        } else {
            bool ok = savePicture(*frame, folder, "main-window-start.png");
            CProElement* room = buildProject(prj);
            CWorkBenchBar& bar = frame->WorkBench();
            bar.SetActiveTab(bar.FindTab(4)); // "Gebäudestruktur"
            frame->SendMessage(WM_KIV_SELECT_ELEMENT, static_cast<WPARAM>(room->GetPin()), 0);
            ok = savePicture(*frame, folder, "main-window-tree.png") && ok;

            // The module toolbar opened to its labels.
            CModuleTabWnd& tabs = frame->ModuleTabs();
            CRect view;
            tabs.GetViewRect(view);
            const int y = view.top + 40;
            tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tabs.GetToolbarWidth(), y));
            tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(tabs.GetMaxToolbarWidth(), y));
            ok = savePicture(*frame, folder, "main-window-module-tab.png") && ok;

            CAusgabePage::BeginPruefung(CString("Räume werden geprüft..."));
            CAusgabePage::PrintError(room, 0, 800, CString("Raum \"Wohnen\": Die Heizlast ist nicht berechnet."), 0);
            // A warning, as a module sends one: a text line of kind 1.
            const CString warning("Raum \"Wohnen\": Keine Entnahmestelle vorgesehen.");
            CAusgabePage::GetViewPtr()->SendOutputMessage(WM_KIV_OUTPUT_ADD_TEXT, 1,
                                                          reinterpret_cast<LPARAM>(warning.GetString()));
            CAusgabePage::EndPruefung();
            CAusgabePage::SelectTab(0); // "Protokoll"
            ok = savePicture(*frame, folder, "main-window-check-log.png") && ok;
            ok = saveMenuPicture(*frame, folder, "&Datei", 57601, "main-window-menu.png") && ok;
            // The heating net's root: its scheme view with the generator.
            if (CKivModuleItem* heating = prj.FindKivModule(800)) {
                kivSelectProElement(CAusgabePageHelper(800, heating->m_pRootElement->GetPin()));
                ok = savePicture(*frame, folder, "main-window-scheme-view.png") && ok;
            }
            ok = saveModalPicture(*frame, ID_APP_ABOUT, folder, "about-box.png", IDOK) && ok;
            ok = saveModalPicture(*frame, ID_OPTIONS_CONFIGURATION, folder, "settings-sheet.png", IDCANCEL) && ok;
            rc = ok ? 0 : 1;
        }
    }
    app.ExitInstance();
    return rc;
}
