// The main program: the application object runs start-up, the message loop
// and the end. A start-up that ends early still runs the end once.
#include "app/CHvacdeskApp.h"
#include "app/HostbridgeCadHost.h"
#include "app/QuitSignal.h"

#include <QApplication>

int main(int argc, char** argv)
{
    std::vector<CString> arguments;
    for (int i = 0; i < argc; ++i) arguments.emplace_back(CString(QString::fromLocal8Bit(argv[i])));
    QApplication qtApplication(argc, argv);

    HostbridgeCadHost cadHost;
    CHvacdeskApp app(cadHost, std::move(arguments), CString(QCoreApplication::applicationFilePath()));
    QuitSignal::Install();
    if (!app.InitInstance()) return app.ExitInstance();
    return app.Run();
}
