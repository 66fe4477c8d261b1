#pragma once
// CHvacdeskDoc: the one document of the program. It holds no project data
// (the project core's CProjekt does); it owns what concerns the project
// file through ProjectPersistence: new, open, save, save as, the save
// question, the lock file and the autosave copy.
//
// Until the framework's document class is available it is a command target
// with the document operations of the framework's names; the main frame
// routes the file commands to it.

#include "app/ProjectPersistence.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/win/CCmdTarget.h"

#include <functional>

class CProjekt;
class ShellUi;
class CTranslationModule;

class CHvacdeskDoc : public CCmdTarget {
    DECLARE_DYNAMIC(CHvacdeskDoc)
public:
    // Asks for a file name: `open` for the open dialog; false when cancelled.
    using FilePrompt = std::function<bool(CString& fileName, bool open)>;

    CHvacdeskDoc(CProjekt& prj, ShellUi& ui, const CTranslationModule* translation, const CString& extension);
    ~CHvacdeskDoc() override;

    void SetFilePrompt(FilePrompt prompt) { m_prompt = std::move(prompt); }

    BOOL OnNewDocument();
    BOOL OnOpenDocument(const CString& path);
    BOOL OnSaveDocument(const CString& path);
    void OnCloseDocument();
    // Save under the current name, or ask for one.
    BOOL DoFileSave();
    // Save as: `name` empty asks for the name; `replace` makes it the path.
    BOOL DoSave(const CString& name, BOOL replace = TRUE);
    // The save question; false when the user cancelled or the save failed.
    BOOL SaveModified();
    BOOL AutoSave();
    void DeleteContents();

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL modified = TRUE);
    const CString& GetPathName() const { return m_strPathName; }
    void SetPathName(const CString& path);
    CString GetTitle() const;

    ProjectPersistence& Files() { return m_files; }
    bool m_bSavePromptCancel = true;

protected:
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileSaveWithoutComments();
    DECLARE_MESSAGE_MAP()

private:
    CString translate(const CString& text) const;

    CProjekt& m_prj;
    ShellUi& m_ui;
    const CTranslationModule* m_translation;
    CString m_strExtension;
    ProjectPersistence m_files;
    FilePrompt m_prompt;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
};
