#pragma once
// CSymbolFile: one symbol file of the palettes, a node tree in the base
// kit's text form:
//   root
//     Defaults            leaves every symbol of the file falls back on
//     Pages
//       Page              "DisplayName", optional "Key"
//         Symbol          "BlockName", "SlideName", "DisplayName", ...
// Files come from outside the program (the user's own folder, copies from
// colleagues), so a file is read only when it is a complete node tree of at
// most MaxFileBytes; anything else is refused as a whole.

#include "platform/basekit/Node.h"
#include "platform/mfc/CString.h"

#include <QDateTime>
#include <QtGlobal>

class CSymbolFile {
public:
    static constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;

    CSymbolFile() = default;
    CSymbolFile(const CSymbolFile&) = delete;
    CSymbolFile& operator=(const CSymbolFile&) = delete;

    // FALSE with a German `error` naming the file when it is missing, too
    // large, not UTF-8 or not a well-formed node tree; the file then holds
    // nothing (and keeps its path).
    BOOL Load(const CString& path, CString& error);
    // The same for a text already in memory (no size limit but the reader's).
    BOOL LoadFromText(const CString& text);
    // Writes the tree back through a temporary beside the file; FALSE (the
    // old file untouched, the cause in the log) when that fails.
    BOOL Save();

    const CString& GetPath() const { return m_path; }
    void SetPath(const CString& path) { m_path = path; }
    // The file name without folder and extension.
    CString GetShortName() const;
    CNode& GetRoot() { return m_root; }
    const CNode& GetRoot() const { return m_root; }
    // The "Pages" node, null when the file has none.
    CNode* GetPages() const { return m_root.FindChild(CString("Pages")); }
    // Whether `node` lies in this file's tree.
    bool Contains(const CNode* node) const;

    // The symbol's leaf of that name, else the leaf of the file's "Defaults"
    // node, else the empty text.
    CString GetSymbolValue(const CNode* symbol, const CString& leafName) const;

    // What the file was on disk when read or saved last; the manager reads a
    // file again only when this changed.
    QDateTime StampTime() const { return m_stampTime; }
    qint64 StampSize() const { return m_stampSize; }

private:
    void takeStamp();

    CString m_path;
    CNode m_root;
    QDateTime m_stampTime;
    qint64 m_stampSize = -1;
};
