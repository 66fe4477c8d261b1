#pragma once
// A small linetype file of the tests' own, written into a folder as the
// program's "linetypes.lin": the patterns the layer tests load by name.

#include <QDir>
#include <QFile>
#include <QString>

inline bool WriteLinetypeFixture(const QString& folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("linetypes.lin")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray text = ";; Linetypes of the tests\n"
                            "*TWW,Warmwasser __ . __\nA,8,-2,0,-2\n"
                            "*TWZ,Zirkulation __ .. __\nA,8,-2,0,-1.5,0,-2\n"
                            "*SWL,SW-Lueftung __  __\nA,6,-3\n"
                            "*VL,Vorlauf ____\nA,15,-2\n"
                            "*RL,Ruecklauf _ _\nA,6,-2\n"
                            "*VERDECKT,Verdeckt _ _ _\nA,3,-1.5\n";
    return file.write(text) == text.size();
}
