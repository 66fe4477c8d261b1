/*
 * Finds the templates of a folder, works out their list texts and decides whether the user must
 * choose. Scan passes each file through ReadListText, and ListTextOf checks header, encoding and
 * tree before it takes a name. The resulting items go to FindByPath for the default's index, and
 * both go to Decide.
 */
#include "app/TemplateChooser.h"

#include "platform/basekit/Node.h"
#include "platform/projectcore/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace TemplateChooser {

namespace {
// The project's name stands in the general project data's project address.
CString projectName(const CNode& root)
{
    const CNode* data = root.FindChild("AllgProdaten", nullptr, true);
    const CNode* address = data ? data->FindChild("Projekt") : nullptr;
    return address ? address->GetStrValue("Name") : CString();
}
} // namespace

bool ReadListText(const CString& path, CString& text)
{
    QFile file(path.ToQString());
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxTemplateSize) return false;
    // One byte more than allowed is requested, so a file that grew after the size check is still
    // refused by ListTextOf.
    const QByteArray data = file.read(MaxTemplateSize + 1);
    return ListTextOf(data, CString(QFileInfo(path.ToQString()).completeBaseName()), text);
}

bool ListTextOf(const QByteArray& data, const CString& fileTitle, CString& text)
{
    if (data.size() > MaxTemplateSize) return false;
    const QByteArray magic = QByteArray(ProjectFile::Magic) + ' ';
    const qsizetype nl = data.indexOf('\n');
    if (!data.startsWith(magic) || nl < 0) return false;
    // Stateless makes a character cut off at the end of the data an error instead of something
    // kept for a next call.
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The decoder works only when its result is turned into a QString, so the explicit type
    // matters: hasError() below would otherwise be asked too early.
    const QString body = decode(QByteArrayView(data).sliced(nl + 1));
    if (decode.hasError()) return false;
    CProNodeBase root;
    if (!TreeItems::ReadFromString(CString(body), root) || root.GetName() != "Projekt") return false;
    const QString name = projectName(root).ToQString().trimmed();
    if (name.isEmpty() || name.compare("Standard", Qt::CaseInsensitive) == 0 ||
        name.compare("Unbenannt", Qt::CaseInsensitive) == 0)
        text = fileTitle;
    else
        text = CString(name);
    return true;
}

std::vector<Item> Scan(const CString& folder, const CString& extension)
{
    std::vector<Item> items;
    if (folder.IsEmpty()) return items;
    const QDir dir(folder.ToQString());
    const QStringList names =
        dir.entryList({"*" + extension.ToQString()}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        if (QFileInfo(name).completeBaseName().isEmpty()) continue; // ".pro" has no title
        Item item;
        item.path = CString(dir.filePath(name));
        if (ReadListText(item.path, item.text)) items.push_back(item);
    }
    return items;
}

int FindByPath(const std::vector<Item>& items, const CString& path)
{
    // Cleaning both sides lets different spellings meet: "/t//a.pro" and "/t/x/../a.pro" both
    // become "/t/a.pro".
    const QString wanted = QDir::cleanPath(path.ToQString());
    for (size_t i = 0; i < items.size(); ++i)
        if (QDir::cleanPath(items[i].path.ToQString()).compare(wanted, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

Decision Decide(const std::vector<Item>& items, int defaultItem, bool& firstUse)
{
    Decision d;
    if (items.size() <= 1) {
        d.selected = items.empty() ? -1 : 0;
        return d;
    }
    // With three items, no default (-1) and the second text "Standardhaus", the first call selects
    // 1 without asking. The next call finds the flag cleared and asks, with item 0 preselected.
    if (firstUse) {
        firstUse = false;
        d.selected = defaultItem;
        for (size_t i = 0; d.selected < 0 && i < items.size(); ++i)
            if (items[i].text.ToQString().startsWith("standard", Qt::CaseInsensitive)) d.selected = static_cast<int>(i);
        d.ask = d.selected < 0;
        return d;
    }
    d.ask = true;
    d.selected = defaultItem >= 0 ? defaultItem : 0;
    return d;
}

} // namespace TemplateChooser
