#pragma once
// A support folder of its own with one symbol file of the heating symbol
// toolbars, made current for the symbol-file manager while it lives.

#include "platform/designui/CSymbolFileManager.h"
#include "platform/model3d/TvkAppDbx.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class SymbolFilesFolder {
public:
    // `tree`: the file's node-tree text.
    explicit SymbolFilesFolder(const char* tree)
    {
        const QString folder = m_support.path() + "/Standard/Symbol Toolbars/Heizung";
        QFile f(folder + "/Generator_Heating.sym");
        m_ok = QDir().mkpath(folder) && f.open(QIODevice::WriteOnly) && f.write(tree) >= 0;
        f.close();
        TvkAppDbx::SetSupportFolder(CString(m_support.path()));
        CSymbolFileManager::GetInstance()->CollectFiles();
    }
    // The manager forgets the file again.
    ~SymbolFilesFolder()
    {
        TvkAppDbx::SetSupportFolder(CString(m_support.path() + "/leer"));
        CSymbolFileManager::GetInstance()->CollectFiles();
        TvkAppDbx::SetSupportFolder(CString());
    }
    SymbolFilesFolder(const SymbolFilesFolder&) = delete;
    SymbolFilesFolder& operator=(const SymbolFilesFolder&) = delete;

    bool IsValid() const { return m_ok; }
    QString Path() const { return m_support.path(); }

private:
    QTemporaryDir m_support;
    bool m_ok = false;
};
