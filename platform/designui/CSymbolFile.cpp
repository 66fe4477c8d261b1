/*
 * Reads a symbol file into a tree of nodes, writes it back, and looks up values in it. Load and
 * Save both note the file's time and size once they succeed, so the stamp describes the file that
 * matches the tree.
 */
#include "platform/designui/CSymbolFile.h"

#include "platform/basekit/CFilePath.h"
#include "platform/basekit/CLogger.h"
#include "platform/basekit/SafeFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

BOOL CSymbolFile::Load(const CString& path, CString& error)
{
    m_path = path;
    // Clearing comes before any check, so a failed load leaves an empty tree and a stamp size of
    // -1, not the previous file's data.
    m_root.Clear();
    m_root.SetName(CString());
    m_stampSize = -1;
    const QFileInfo info(path.ToQString());
    if (!info.isFile()) {
        error = CString::Formatted(CString("Symboldatei \"%s\" nicht gefunden."), path);
        return FALSE;
    }
    if (info.size() > MaxFileBytes) {
        error = CString::Formatted(CString("Symboldatei \"%s\" ist größer als 8 MB und wird nicht gelesen."), path);
        return FALSE;
    }
    // Read with our own bound: the node-tree reader's file limit is far larger.
    QFile in(path.ToQString());
    QByteArray bytes;
    // Asks for one byte beyond the limit, so a file that has grown since the size check is noticed
    // and not silently cut off.
    if (in.open(QIODevice::ReadOnly)) bytes = in.read(MaxFileBytes + 1);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const CString text(decoder.decode(bytes));
    // The order matters: parsing runs only if reading and decoding succeeded. A file that could
    // not be opened is caught by in.error().
    if (in.error() != QFileDevice::NoError || bytes.size() > MaxFileBytes || decoder.hasError() || !LoadFromText(text)) {
        m_root.Clear();
        m_root.SetName(CString());
        error = CString::Formatted(CString("Symboldatei \"%s\" ist keine gültige Symboldatei."), path);
        return FALSE;
    }
    takeStamp();
    return TRUE;
}

BOOL CSymbolFile::LoadFromText(const CString& text)
{
    return TreeItems::ReadFromString(text, m_root);
}

// Failures go to the log; the caller learns only FALSE, and the old stamp stays.
BOOL CSymbolFile::Save()
{
    CString text;
    CString error;
    if (!m_root.WriteToString(text)) {
        error = CString::Formatted(CString("Symboldatei \"%s\" kann nicht geschrieben werden: der Baum ist zu groß."), m_path);
    } else {
        SafeFileWriter writer;
        if (writer.WriteFile(m_path, text.ToQString().toUtf8(), error)) {
            takeStamp();
            return TRUE;
        }
    }
    CLogger::Write(CString("designui"), error);
    return FALSE;
}

CString CSymbolFile::GetShortName() const
{
    return CFilePath(m_path).GetShortFileName();
}

bool CSymbolFile::Contains(const CNode* node) const
{
    for (; node; node = node->GetParent())
        if (node == &m_root) return true;
    return false;
}

CString CSymbolFile::GetSymbolValue(const CNode* symbol, const CString& leafName) const
{
    // The presence of the leaf decides, not its content: an empty value in the symbol still hides
    // the one under Defaults.
    if (symbol)
        if (const CLeaf* leaf = symbol->FindLeaf(leafName)) return leaf->GetValue();
    if (const CNode* defaults = m_root.FindChild(CString("Defaults")))
        if (const CLeaf* leaf = defaults->FindLeaf(leafName)) return leaf->GetValue();
    return CString();
}

void CSymbolFile::takeStamp()
{
    const QFileInfo info(m_path.ToQString());
    m_stampTime = info.lastModified();
    m_stampSize = info.exists() ? info.size() : -1;
}
