/*
 * Reads and rewrites the COLORS block of a style file by plain text search, without an XML parser.
 * The caller's list sets which colours count: Read fills in their values, and Write makes the
 * whole block anew from them through section. Text outside the block is carried over.
 */
#include "platform/projectcore/StyleColors.h"

#include "platform/basekit/SafeFileWriter.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace StyleColors {

namespace {
bool readText(const CString& path, QString& text)
{
    QFile file(path.ToQString());
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxStyleFileSize) return false;
    // Asks for one byte beyond the limit, so a file that grew after the size check is still
    // noticed.
    const QByteArray data = file.read(MaxStyleFileSize + 1);
    if (data.size() > MaxStyleFileSize) return false;
    text = QString::fromUtf8(data);
    return true;
}

// The content of the first <tag>...</tag> in `text`, and where the whole tag stands.
bool tagContent(const QString& text, const QString& tag, QString& content, qsizetype* from = nullptr,
                qsizetype* to = nullptr)
{
    // Matches only an opening tag without attributes and ends at the first closing tag after it.
    const qsizetype open = text.indexOf(u'<' + tag + u'>');
    const qsizetype close = open < 0 ? -1 : text.indexOf(QStringLiteral("</") + tag + u'>', open);
    if (close < 0) return false;
    // The opening tag is the name plus two characters, the closing one the name plus three. For
    // COLORS at 10 the content starts at 18, and the tag ends 9 after `close`.
    const qsizetype start = open + tag.size() + 2;
    content = text.mid(start, close - start);
    if (from) *from = open;
    if (to) *to = close + tag.size() + 3;
    return true;
}

// Groups appear in the order of their first colour, even if their colours are scattered in the
// list. The first line has no indent, since the text before it supplies that.
QString section(const std::vector<Color>& colors)
{
    QString out = QStringLiteral("<COLORS>\n");
    std::vector<QString> groups;
    for (const Color& c : colors)
        if (std::find(groups.begin(), groups.end(), c.group.ToQString()) == groups.end()) groups.push_back(c.group.ToQString());
    for (const QString& g : groups) {
        out += QStringLiteral("    <") + g + QStringLiteral(">\n");
        for (const Color& c : colors)
            if (c.group.ToQString() == g)
                out += QStringLiteral("      <%1>%2</%1>\n").arg(c.name.ToQString(), FormatRgb(c.rgb));
        out += QStringLiteral("    </") + g + QStringLiteral(">\n");
    }
    return out + QStringLiteral("  </COLORS>");
}
} // namespace

bool ParseRgb(const QString& text, COLORREF& rgb)
{
    const QStringList parts = text.trimmed().split(u',');
    if (parts.size() != 3) return false;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || v[i] < 0 || v[i] > 255) return false;
    }
    rgb = RGB(v[0], v[1], v[2]);
    return true;
}

QString FormatRgb(COLORREF rgb)
{
    // A COLORREF has red in its lowest byte: 0x0000FF gives "255,0,0".
    return QStringLiteral("%1,%2,%3").arg(rgb & 0xFF).arg((rgb >> 8) & 0xFF).arg((rgb >> 16) & 0xFF);
}

bool Read(const CString& path, std::vector<Color>& colors)
{
    QString text, block;
    if (!readText(path, text) || !tagContent(text, QStringLiteral("COLORS"), block)) return false;
    // A colour that is missing or malformed in the file keeps the value it came with, and the read
    // still succeeds.
    for (Color& c : colors) {
        QString group, value;
        COLORREF rgb = 0;
        if (tagContent(block, c.group.ToQString(), group) && tagContent(group, c.name.ToQString(), value) &&
            ParseRgb(value, rgb))
            c.rgb = rgb;
    }
    return true;
}

bool Write(const CString& path, const std::vector<Color>& colors, CString& error)
{
    // Both names become tags, so they are checked before the file is touched.
    static const QRegularExpression tagName(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));
    for (const Color& c : colors)
        if (!tagName.match(c.group.ToQString()).hasMatch() || !tagName.match(c.name.ToQString()).hasMatch()) {
            error = CString::Formatted("Die Farbe %s kann nicht gespeichert werden.", c.name);
            return false;
        }
    QString text, old;
    if (!readText(path, text)) {
        error = CString::Formatted("Die Stildatei %s kann nicht gelesen werden.", path);
        return false;
    }
    qsizetype from = 0, to = 0;
    if (tagContent(text, QStringLiteral("COLORS"), old, &from, &to)) {
        text.replace(from, to - from, section(colors));
    } else {
        // Without a COLORS block, a new one goes in just before the last closing STYLE tag.
        const qsizetype end = text.lastIndexOf(QStringLiteral("</STYLE>"));
        if (end < 0) {
            error = CString::Formatted("Die Datei %s ist keine Stildatei.", path);
            return false;
        }
        text.insert(end, QStringLiteral("  ") + section(colors) + u'\n');
    }
    SafeFileWriter writer;
    return writer.WriteFile(path, text.toUtf8(), error);
}

} // namespace StyleColors
