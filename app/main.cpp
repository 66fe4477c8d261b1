// The main program: the application object runs start-up, the message loop
// and the end. A start-up that ends early still runs the end once. Under a
// test script (ScriptedSession.h) the script's commands follow start-up and
// its report ends every run, an early end included. A start that ends on an
// error exits with 1; a script's own failures keep their codes.
#include "app/CHvacdeskApp.h"
#include "app/HostbridgeCadHost.h"
#include "app/ProgramInfo.h"
#include "app/QuitSignal.h"
#include "app/ScriptedSession.h"
#include "app/StartupClock.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    StartupClock::MarkProgramStart();
    // Before the windows: these two need no display.
    std::string info;
    if (ProgramInfo::Answer(std::vector<std::string>(argv, argv + argc), info)) {
        std::fputs(info.c_str(), stdout);
        return 0;
    }

    std::vector<CString> arguments;
    for (int i = 0; i < argc; ++i) arguments.emplace_back(CString(QString::fromLocal8Bit(argv[i])));
    QApplication qtApplication(argc, argv);

    std::unique_ptr<ScriptedSession> script;
    CString scriptError;
    if (!ScriptedSession::FromEnvironment(script, scriptError)) {
        std::fprintf(stderr, "%s\n", scriptError.ToUtf8().c_str());
        return 2;
    }

    HostbridgeCadHost cadHost;
    CHvacdeskApp app(cadHost, std::move(arguments), CString(QCoreApplication::applicationFilePath()));
    QuitSignal::Install();
    int result = 0;
    if (app.InitInstance()) {
        if (script) script->Start(app.m_pMainWnd);
        result = app.Run();
    } else {
        result = app.ExitInstance();
        // A start that ended on an error is a failure to the shell too.
        if (app.Startup().StartFailed()) result = 1;
    }
    // The script's report comes however the run ended; a run the script did
    // not cover (a box without an answer) fails.
    if (script && !script->Finish(stderr)) return 3;
    return result;
}
