/*
 * Holds the lists of one edition in a process-wide record that Init fills from the filter file.
 * Init empties the record first and returns early when the file cannot be used, so an empty list
 * means no restriction, whatever the cause. The other functions answer from what the last Init
 * left.
 */
#include "platform/basekit/CLangFilter.h"

#include <QFile>
#include <QRegularExpression>

namespace {

struct Lists {
    CStringArray regions;
    CStringArray languages[2]; // interface, print
};

Lists& lists()
{
    static Lists l;
    return l;
}

bool isToken(const QString& text)
{
    static const QRegularExpression token(QStringLiteral("^[A-Z]{3}$"));
    return token.match(text).hasMatch();
}

void readList(const QString& value, CStringArray& out)
{
    for (const QString& part : value.split(u',')) {
        // Raised to capitals before the test, so " deu" passes as "DEU" while "DE" is dropped.
        const QString token = part.trimmed().toUpper();
        if (isToken(token)) out.Add(CString(token));
    }
}

} // namespace

void CLangFilter::Reset() { lists() = Lists(); }

void CLangFilter::Init(const CString& filterFile, const CString& editionName)
{
    Reset();
    QFile file(filterFile.ToQString());
    if (file.size() > MaxFileSize || !file.open(QIODevice::ReadOnly)) return;
    const QString text = QString::fromUtf8(file.read(MaxFileSize));
    const QString wanted = editionName.ToQString().trimmed();
    bool inSection = false;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Passes over lines without '=' and lines with nothing before it.
        if (!inSection || equals <= 0) continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1);
        // readList appends, so a key or section that appears twice adds to the list.
        if (key.compare(QStringLiteral("Regions"), Qt::CaseInsensitive) == 0) readList(value, lists().regions);
        else if (key.compare(QStringLiteral("Languages"), Qt::CaseInsensitive) == 0) readList(value, lists().languages[0]);
        else if (key.compare(QStringLiteral("PrintLanguages"), Qt::CaseInsensitive) == 0) readList(value, lists().languages[1]);
    }
}

// Refers to the shared list itself, whose contents change with the next Init or Reset.
const CStringArray& CLangFilter::GetRegionAbbrList() { return lists().regions; }

int CLangFilter::CheckLanguage(CString& language, int kind)
{
    // Any kind other than 1 uses the interface list.
    const CStringArray& allowed = lists().languages[kind == 1 ? 1 : 0];
    if (allowed.IsEmpty()) return 1;
    for (INT_PTR i = 0; i < allowed.GetSize(); ++i)
        if (allowed[i].CompareNoCase(language) == 0) return 1;
    // With DEU,ENG allowed, "FRA" becomes "DEU"; "eng" matched above and keeps its small letters.
    language = allowed[0];
    return 0;
}
