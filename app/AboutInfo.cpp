/*
 * Finds the about box picture on disk and builds its revision text. Picture tries a file named
 * after the company in two folders before it falls back to the localised standard picture; Text
 * turns a Revision into German lines that end in CRLF.
 */
#include "app/AboutInfo.h"

#include "platform/basekit/CLocalizer.h"

#include <QDateTime>
#include <QFileInfo>

namespace AboutInfo {

CString Picture(const CString& company, const CString& editionFolder, const CString& supportFolder,
                const CString& versionName)
{
    // Trimming and skipping empty parts make " North  Wind" give "North", so the file is
    // "North_About.png"; a blank company goes straight to the fallback.
    const QString first = company.ToQString().trimmed().section(u' ', 0, 0, QString::SectionSkipEmpty);
    if (!first.isEmpty()) {
        const QString name = first + QStringLiteral("_About.png");
        for (const CString& folder : {editionFolder, supportFolder})
            if (!folder.IsEmpty() && QFileInfo(folder.ToQString() + name).isFile()) return folder + CString(name);
    }
    return CLocalizer::GetLocalizedFileEx(supportFolder + "About.png", versionName);
}

CString Text(const Revision& r)
{
    CString text = r.title + "\r\n";
    text += CString::Formatted("Version %s\r\n", r.version);
    const QFileInfo file(r.programFile.ToQString());
    // Without the file there is no date to show, so the line is left out.
    if (file.exists())
        text += CString::Formatted("Programmdatei: %s vom %s\r\n", r.programFile,
                                   CString(file.lastModified().toString(QStringLiteral("dd.MM.yyyy"))));
    // Bounds 7 and 7 print "Version 7", 5 and 7 print "Version 5 bis 7".
    if (r.firstRevision == r.lastRevision) text += CString::Formatted("Projektdateien: Version %d\r\n", r.lastRevision);
    else text += CString::Formatted("Projektdateien: Version %d bis %d\r\n", r.firstRevision, r.lastRevision);
    if (r.modules.empty()) {
        text += "Es sind keine Berechnungsmodule geladen.\r\n";
    } else {
        text += "Geladene Module:\r\n";
        for (const CString& m : r.modules) text += "  " + m + "\r\n";
    }
    return text;
}

} // namespace AboutInfo
