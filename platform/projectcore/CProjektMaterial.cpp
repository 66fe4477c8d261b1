/*
 * Exports the modules' material positions as a semicolon-separated UTF-8 file. Each module is
 * called in registration order, the positions are then read from the static list in
 * CStListeManager, and the finished text goes to SafeFileWriter in one piece. Because that list is
 * shared, it has to be emptied before the modules are called.
 */
#include "platform/basekit/SafeFileWriter.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/CStListeManager.h"

namespace {
// A field with the separator, a quote or a line break is quoted, quotes doubled.
QByteArray field(const CString& text)
{
    QString value = text.ToQString();
    if (value.contains(u';') || value.contains(u'"') || value.contains(u'\n') || value.contains(u'\r'))
        value = QStringLiteral("\"") + value.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QStringLiteral("\"");
    // For example, a"b;c is written as "a""b;c", while plain text passes unchanged.
    return value.toUtf8();
}
} // namespace

bool CProjekt::CanExportMaterials() const
{
    for (CKivExtensionModule* module : m_modules)
        if (module->ExportMaterials(true)) return true;
    return false;
}

BOOL CProjekt::WriteMaterialDatei(const CString& path, CString& error)
{
    // Without this, positions left from an earlier export would appear again in the new file.
    CStListeManager::RemoveAll();
    for (CKivExtensionModule* module : m_modules) module->ExportMaterials(false);
    QByteArray content = "Los;Gewerk;Titel;Menge;Text 1;Text 2;Text 3;Text 4;Text 5\n";
    for (const CStListeAbschnitt& section : CStListeManager::GetAbschnitte())
        for (const CStListePosition& p : section.positionen) {
            content += field(section.los) + ';' + field(section.gewerk) + ';' + field(section.titel) + ';';
            content += QByteArray::number(p.menge, 'g', 15); // numbers as the program writes them, "C"
            for (const CString& text : p.texte) content += ';' + field(text);
            content += '\n';
        }
    SafeFileWriter writer;
    return writer.WriteFile(path, content, error) ? TRUE : FALSE;
}
