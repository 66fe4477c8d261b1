/*
 * Reads a tab-separated table into rows of raw fields and remembers where each field starts, so
 * that messages can point to it. Read must succeed before Field and Place are useful, since both
 * look a column up in the header that Read stored. It checks only the UTF-8, the header and the
 * number of fields; what a cell means is left to the caller.
 */
#include "tools/symlibgen/TsvFile.h"

#include <QFile>
#include <QStringDecoder>

namespace symlib {

QString PlaceMessage(const CellPlace& place, const QString& text)
{
    return QStringLiteral("Datei %1, Zeile %2, Spalte %3: %4").arg(place.file).arg(place.line).arg(place.column).arg(text);
}

bool TsvFile::Read(const QString& path, const QStringList& requiredColumns, const QStringList& optionalColumns,
                   QString& error)
{
    m_path = path;
    m_header.clear();
    m_rows.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Die Tabelle %1 lässt sich nicht lesen: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        error = PlaceMessage({path, 1, 1}, QStringLiteral("Die Tabelle ist kein gültiges UTF-8."));
        return false;
    }
    const QStringList lines = text.split(u'\n');
    bool haveHeader = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Splitting at the line feed leaves the carriage return of Windows line ends on the last
        // field.
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList fields = line.split(u'\t');
        if (!haveHeader) {
            m_header = fields;
            haveHeader = true;
            for (const QString& column : requiredColumns) {
                if (!m_header.contains(column)) {
                    error = PlaceMessage({path, i + 1, 1}, QStringLiteral("Die Spalte „%1“ fehlt im Kopf.").arg(column));
                    return false;
                }
            }
            for (int c = 0; c < m_header.size(); ++c) {
                if (!requiredColumns.contains(m_header[c]) && !optionalColumns.contains(m_header[c])) {
                    int column = 1;
                    // Each earlier name takes its length plus one for the tab.
                    for (int k = 0; k < c; ++k) column += int(m_header[k].size()) + 1;
                    error = PlaceMessage({path, i + 1, column},
                                         QStringLiteral("Unbekannte Spalte „%1“.").arg(m_header[c]));
                    return false;
                }
            }
            continue;
        }
        Row row;
        row.line = i + 1;
        row.fields = fields;
        int column = 1;
        for (const QString& f : fields) {
            row.columns.push_back(column);
            column += int(f.size()) + 1;
        }
        if (fields.size() != m_header.size()) {
            // After the loop, column is two past the last character, so a short row is faulted
            // just behind its end: "ab" and "c" start at 1 and 4, and the fault is at 5. A long
            // row is faulted at its first surplus field.
            const int at = fields.size() < m_header.size() ? column - 1 : row.columns[m_header.size()];
            error = PlaceMessage({path, row.line, std::max(at, 1)},
                                 QStringLiteral("Die Zeile hat %1 Felder, der Kopf %2.")
                                     .arg(fields.size())
                                     .arg(m_header.size()));
            return false;
        }
        m_rows.push_back(std::move(row));
    }
    if (!haveHeader) {
        error = PlaceMessage({path, 1, 1}, QStringLiteral("Die Tabelle hat keine Kopfzeile."));
        return false;
    }
    return true;
}

QString TsvFile::Field(const Row& row, const QString& column) const
{
    const qsizetype c = m_header.indexOf(column);
    // Blanks around a field are dropped here, while Place still counts from the raw start of the
    // field.
    return c < 0 ? QString() : row.fields[c].trimmed();
}

CellPlace TsvFile::Place(const Row& row, const QString& column) const
{
    const qsizetype c = m_header.indexOf(column);
    // An absent optional column has no position, so column 1 stands in.
    return {m_path, row.line, c < 0 ? 1 : row.columns[size_t(c)]};
}

} // namespace symlib
