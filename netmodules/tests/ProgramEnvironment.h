#pragma once
// The environment the real program runs in under a test: headless, with its
// home, settings, data, cache and temporary folders inside `home`, so no run
// sees another's settings.

#include <QDir>
#include <QProcessEnvironment>
#include <QString>

inline QProcessEnvironment IsolatedProgramEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
        QDir(home).mkpath(var);
        env.insert(var, home + "/" + var);
    }
    env.insert("XDG_RUNTIME_DIR", home + "/TMPDIR");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}
