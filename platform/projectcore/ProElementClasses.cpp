/*
 * Creates the element object that fits each type number and handles automatic saves, which are
 * themselves elements of the project tree. Save stores the whole project as text in a property of
 * its element, while rebuildChilds lists project files found on disk as further elements under the
 * autosave root.
 */
#include "platform/projectcore/ProElementClasses.h"

#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProjectFile.h"
#include "platform/projectcore/ProjectTree.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

IMPLEMENT_DYNAMIC(CGebaeude, CProElement)
IMPLEMENT_DYNAMIC(CBauabschnitt, CProElement)
IMPLEMENT_DYNAMIC(CWohnung, CProElement)
IMPLEMENT_DYNAMIC(CKessel, CProElement)
IMPLEMENT_DYNAMIC(CVerteiler, CProElement)
IMPLEMENT_DYNAMIC(Geschoss, CProElement)
IMPLEMENT_DYNAMIC(Raum, CProElement)
IMPLEMENT_DYNAMIC(CStrang, CProElement)
IMPLEMENT_DYNAMIC(CStrangTw, CProElement)
IMPLEMENT_DYNAMIC(CStrangGas, CProElement)
IMPLEMENT_DYNAMIC(CStrangAw, CProElement)
IMPLEMENT_DYNAMIC(CAutoSavePrj, CProElement)

CProElement* ProjectTree::makeTyped(int type, int pin, ProjectTree* tree)
{
    // The type number is handed on to the constructor, since types without a class of their own,
    // such as PRO_STRANG_REF, become plain CProElement objects and are told apart by it alone.
    switch (type) {
    case PRO_GEBAEUDE: return new CGebaeude(type, pin, tree);
    case PRO_BAUABSCHNITT: return new CBauabschnitt(type, pin, tree);
    case PRO_GESCHOSS: return new Geschoss(type, pin, tree);
    case PRO_WOHNUNG: return new CWohnung(type, pin, tree);
    case PRO_RAUM: return new Raum(type, pin, tree);
    case PRO_KESSEL: return new CKessel(type, pin, tree);
    case PRO_STRANG: return new CStrang(type, pin, tree);
    case PRO_VERTEILER: return new CVerteiler(type, pin, tree);
    case PRO_STRANG_TW: return new CStrangTw(type, pin, tree);
    case PRO_STRANG_GAS: return new CStrangGas(type, pin, tree);
    case PRO_STRANG_AW: return new CStrangAw(type, pin, tree);
    case PRO_AUTOSAVE: return new CAutoSavePrj(type, pin, tree);
    default: return new CProElement(type, pin, tree);
    }
}

BOOL CAutoSavePrj::Save()
{
    CProjekt* prj = GetTree() ? GetTree()->GetProjekt() : nullptr;
    if (!prj) return FALSE;
    QByteArray data;
    // Autosave elements are left out, because each copy would otherwise carry the earlier copies
    // inside it. The properties are set only after a successful write, so a failure keeps the
    // previous copy.
    if (!ProjectFile::Write(*prj, data, /*withAutoSave=*/false)) return FALSE;
    SetStrProp(PropDaten, CString::FromUtf8(data.constData(), static_cast<int>(data.size())));
    SetStrProp(PropZeit, CString(QDateTime::currentDateTime().toString(Qt::ISODate)));
    return TRUE;
}

namespace {
// A project file by its header: the restore list names no other file.
bool isProjectFile(const QString& path)
{
    const QFileInfo info(path);
    // Folders, absent files and files above the project size limit are turned down before anything
    // is opened.
    if (!info.isFile() || info.size() > CProjekt::MaxFileSize) return false;
    QFile file(path);
    const QByteArray magic(ProjectFile::Magic);
    // Reads just the header's length; a shorter file returns fewer bytes and so does not match.
    return file.open(QIODevice::ReadOnly) && file.read(magic.size()) == magic;
}
} // namespace

int CAutoSavePrj::rebuildChilds(CProjekt& prj, const std::vector<CString>& files)
{
    CProElement* root = prj.getAutoSaveRootItem();
    if (!root) return 0;
    int added = 0;
    for (const CString& file : files) {
        const QString path = file.ToQString();
        // Unsuitable files are skipped without ending the loop, so one bad path does not cost the
        // others their entry.
        if (path.isEmpty() || !isProjectFile(path)) continue;
        CProElement* entry = prj.CreateProElement(PRO_AUTOSAVE);
        if (!entry) continue;
        entry->SetName(file);
        entry->SetStrProp(PropDatei, file);
        entry->SetStrProp(PropZeit, CString(QFileInfo(path).lastModified().toString(Qt::ISODate)));
        if (!root->AddChild(entry)) {
            // The root did not take the entry, so it still belongs to this function.
            delete entry;
            continue;
        }
        ++added;
    }
    // Numbers run over all children of the root, including those from before this call, while the
    // return value counts only the new ones: two old entries and one new are numbered 1 to 3, and
    // the answer is 1.
    for (int i = 0; i < root->GetChildCount(); ++i) root->GetChild(i)->SetIntProp(PropNummer, i + 1);
    return added;
}
