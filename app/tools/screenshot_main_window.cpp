// Takes a picture of the main window, offscreen, for a person to look at:
// the program starts as usual (with a throw-away user folder, so no real
// settings are touched), lays out its main window and writes it as PNG.
// Usage: hvacdesk_screenshot <output.png>
#include "app/CHvacdeskApp.h"
#include "app/CMainFrame.h"
#include "app/HostbridgeCadHost.h"
#include "platform/mfc/win/MessageQueue.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/projectcore/CAusgabePage.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: %s <Bilddatei.png>\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        QDir(home.path()).mkpath(var);
        qputenv(var, (home.path() + "/" + var).toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApplication(argc, argv);

    HostbridgeCadHost cadHost;
    const CString program(QCoreApplication::applicationDirPath() + "/hvacdesk");
    CHvacdeskApp app(cadHost, {program}, program);
    if (!app.InitInstance()) {
        std::fprintf(stderr, "Das Programm ist nicht gestartet.\n");
        app.ExitInstance();
        return 1;
    }
    int rc = 1;
    if (CMainFrame* frame = app.GetMainFrame()) {
        frame->MoveWindow(0, 0, 1280, 800);
        CAusgabePage::BeginPruefung();
        CAusgabePage::PrintComment(CString("Keine Meldungen."));
        CAusgabePage::EndPruefung();
        AfxDeliverPostedMessages();
        QApplication::processEvents();
        rc = AfxSaveWindowPng(frame, CString(output)) ? 0 : 1;
        if (rc) std::fprintf(stderr, "Das Bild konnte nicht geschrieben werden.\n");
    }
    app.ExitInstance();
    return rc;
}
