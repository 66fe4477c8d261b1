/*
 * Reads linetype definitions line by line, remembering the last header until its pattern arrives.
 * Both entry points empty the list first, so a failed load leaves no definitions behind.
 */
#include "platform/cadkit/LinetypeFile.h"

#include <QFile>
#include <QStringList>

namespace {
constexpr qint64 kMaxFileSize = 1 << 20;
constexpr int kMaxDashes = 12;
} // namespace

bool LinetypeFile::load(const CString& diskPath)
{
    m_defs.clear();
    QFile file(diskPath.ToQString());
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize) return false;
    parse(QString::fromUtf8(file.read(kMaxFileSize)));
    return true;
}

void LinetypeFile::parse(const QString& text)
{
    m_defs.clear();
    LinetypeDefinition pending;
    // True between a valid header and the next line that counts; comments and blank lines in
    // between do not end it.
    bool havePending = false;
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'*')) {
            const int comma = line.indexOf(u',');
            pending = LinetypeDefinition();
            // For "*DASHED,text" the comma is at 7, so mid(1, 6) gives "DASHED"; without a comma
            // -1 takes the rest of the line.
            pending.name = CString(line.mid(1, comma < 0 ? -1 : comma - 1).trimmed());
            pending.description = comma < 0 ? CString() : CString(line.mid(comma + 1).trimmed());
            havePending = !pending.name.IsEmpty();
            continue;
        }
        if (!havePending || !line.startsWith(QStringLiteral("A,"), Qt::CaseInsensitive)) {
            havePending = false;
            continue;
        }
        havePending = false;
        // "A,0.5,-0.25" leaves "0.5,-0.25", two items. A bare "A," leaves one empty item, which is
        // no number, so the linetype is dropped.
        const QStringList items = line.mid(2).split(u',');
        if (items.size() > kMaxDashes) continue;
        LinetypeDefinition def = pending;
        bool ok = true;
        for (const QString& item : items) {
            const double v = item.trimmed().toDouble(&ok);
            if (!ok) break;
            def.dashes.push_back(v);
        }
        // The first definition of a name wins; later ones are ignored.
        if (ok && !find(def.name)) m_defs.push_back(def);
    }
}

const LinetypeDefinition* LinetypeFile::find(const CString& name) const
{
    for (const LinetypeDefinition& d : m_defs)
        if (d.name.CompareNoCase(name) == 0) return &d;
    return nullptr;
}
