/*
 * Collects the style files of a folder with their display names and picks the one to use.
 * LoadVisualStyles fills two parallel lists, file and name at the same index, and ChooseStyle
 * searches the files, so loading has to come first.
 */
#include "app/VisualStyleList.h"

#include <QDir>
#include <QFile>

#include <algorithm>

bool VisualStyleList::FindTag(const CString& document, const CString& tag, CString& content)
{
    const QString& text = document.ToQString();
    const QString open = u'<' + tag.ToQString() + u'>';
    const QString close = QStringLiteral("</") + tag.ToQString() + u'>';
    const qsizetype start = text.indexOf(open);
    if (start < 0) return false;
    // The search starts behind the opening tag. For "<NAME>Blue</NAME>" start is 0, the tag is 6
    // long and end is 10, so 4 characters from position 6 are taken.
    const qsizetype end = text.indexOf(close, start + open.size());
    if (end < 0) return false;
    content = CString(text.mid(start + open.size(), end - start - open.size()));
    return true;
}

void VisualStyleList::Add(const CString& fileName, const CString& name)
{
    m_files.push_back(fileName);
    m_names.push_back(name);
}

void VisualStyleList::LoadVisualStyles(const CString& stylesFolder)
{
    m_files.clear();
    m_names.clear();
    QString folder = stylesFolder.ToQString();
    folder.replace(u'\\', u'/');
    const QDir dir(folder);
    const QStringList files =
        dir.entryList({QStringLiteral("*Style.xml")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& fileName : files) {
        QFile file(dir.filePath(fileName));
        if (file.size() > MaxStyleFileSize || !file.open(QIODevice::ReadOnly)) continue;
        const CString document(QString::fromUtf8(file.read(MaxStyleFileSize)));
        CString description, name;
        // NAME is looked for only within DESCRIPTION, so one elsewhere in the document does not
        // count; a file lacking either is not listed.
        if (FindTag(document, "DESCRIPTION", description) && FindTag(description, "NAME", name))
            Add(CString(fileName), name);
    }
}

bool VisualStyleList::Contains(const CString& fileName) const
{
    return std::find(m_files.begin(), m_files.end(), fileName) != m_files.end();
}

CString VisualStyleList::ChooseStyle(const CString& editionName, const CString& versionName,
                                     const CString* storedChoice) const
{
    const CString editionStyle = editionName + "_Style.xml";
    const CString versionStyle = versionName + "_Style.xml";
    // The edition's own style wins over the version's, and both win over the stored choice.
    if (Contains(editionStyle)) return editionStyle;
    if (Contains(versionStyle)) return versionStyle;
    if (storedChoice && Contains(*storedChoice)) return *storedChoice;
    if (Contains("Torvek_Blue_Style.xml")) return "Torvek_Blue_Style.xml";
    if (!m_files.empty()) return m_files.front();
    // With no style loaded, the answer is a name that is not in the list, so callers cannot take
    // it as proof of a file.
    return storedChoice ? *storedChoice : versionStyle;
}
