/*
 * Turns linetype rows into the text of a linetype file and writes that text as UTF-8. The whole
 * text is built in memory before the writer gets it, and a failed folder or write step returns
 * FALSE with a message.
 */
#include "tools/symlibgen/LinetypesOut.h"

#include "platform/basekit/SafeFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace symlib {

QString LinetypeFileText(const std::vector<LinetypeRow>& rows)
{
    QString text = QStringLiteral(
        ";; Linetypes of the program, in drawing units (millimetres).\n"
        ";; Written by the symbol library generator from its table linetypes.tsv;\n"
        ";; mend the table, not this file.\n"
        ";; Header line \"*NAME,description\", pattern line \"A,dash,gap,...\":\n"
        ";; positive lengths are dashes, negative ones gaps, 0 a dot.\n");
    for (const LinetypeRow& row : rows) {
        QStringList pattern;
        // The shortest text that reads back as the same number.
        for (const double length : row.pattern) pattern << QString::number(length, 'g', QLocale::FloatingPointShortest);
        // The three-argument arg() fills its markers in one pass, so a "%2" inside a name or
        // description stays as it is. A pattern of 12.5 and -6 gives the line "A,12.5,-6".
        text += QStringLiteral("*%1,%2\nA,%3\n").arg(row.name, row.description, pattern.join(u','));
    }
    return text;
}

bool WriteLinetypeFile(const QString& path, const std::vector<LinetypeRow>& rows, QString& error)
{
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).path())) {
        error = QStringLiteral("Der Ordner %1 lässt sich nicht anlegen.").arg(QFileInfo(path).path());
        return false;
    }
    SafeFileWriter file;
    CString message;
    if (!file.WriteFile(CString(path), LinetypeFileText(rows).toUtf8(), message)) {
        error = message.ToQString();
        return false;
    }
    return true;
}

} // namespace symlib
