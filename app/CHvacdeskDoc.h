#pragma once
// CHvacdeskDoc: the one document of the program. It holds no project data
// (the project core's CProjekt does); it owns what concerns the project
// file through ProjectPersistence: new, open, save, save as, the save
// question, the lock file and the autosave copy.
//
// The document template makes it; the default constructor takes the project
// and the user interface from the application.

#include "app/ProjectPersistence.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/win/CDocument.h"
#include "platform/mfc/win/DynamicCreation.h"

#include <functional>

class CProjekt;
class ShellUi;
class CTranslationModule;

class CHvacdeskDoc : public CDocument {
    DECLARE_DYNCREATE(CHvacdeskDoc)
public:
    // Asks for a file name: `open` for the open dialog; false when cancelled.
    using FilePrompt = std::function<bool(CString& fileName, bool open)>;

    CHvacdeskDoc(CProjekt& prj, ShellUi& ui, const CTranslationModule* translation, const CString& extension);
    // From the application (CHvacdeskApp), for the document template.
    CHvacdeskDoc();
    ~CHvacdeskDoc() override;

    void SetFilePrompt(FilePrompt prompt) { m_prompt = std::move(prompt); }
    // Chooses the template of a new project once the main window exists:
    // false when cancelled, else the path (empty for none). The application's
    // runs the template chooser; a test sets its own.
    using TemplatePrompt = std::function<bool(CString& path)>;
    void SetTemplatePrompt(TemplatePrompt prompt) { m_templatePrompt = std::move(prompt); }

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR path) override;
    BOOL OnOpenDocument(const CString& path) { return OnOpenDocument(path.GetString()); }
    BOOL OnSaveDocument(LPCTSTR path) override;
    BOOL OnSaveDocument(const CString& path) { return OnSaveDocument(path.GetString()); }
    // Gives up the lock; then the framework closes the frame and the document.
    void OnCloseDocument() override;
    // Gives up the lock only (the document and its frame stay).
    void ReleaseProject();
    // Save under the current name, or ask for one.
    BOOL DoFileSave() override;
    // Save as: `name` empty asks for the name; `replace` makes it the path.
    BOOL DoSave(LPCTSTR name, BOOL replace = TRUE) override;
    BOOL DoSave(const CString& name, BOOL replace = TRUE) { return DoSave(name.GetString(), replace); }
    // The save question; false when the user cancelled or the save failed.
    BOOL SaveModified() override;
    BOOL AutoSave();
    void DeleteContents() override;

    BOOL IsModified() override { return m_bModified; }
    void SetModifiedFlag(BOOL modified = TRUE) override;
    // A saved or opened project joins the recent-file list, and its file's
    // status goes to the project for the project-folder watch. An empty
    // path clears the name and the modified flag.
    void SetPathName(LPCTSTR path, BOOL addToMru = TRUE) override;
    void SetPathName(const CString& path) { SetPathName(path.GetString(), TRUE); }
    // The file name, or "unbenannt" for a new project.
    CString GetDisplayTitle() const;
    // A crash-recovery copy as the project of `projectPath` ("unbenannt"
    // when empty), modified: saving writes the user's file (with its
    // backup), and once saved the copy goes.
    BOOL OpenRecoveredDocument(const CString& copy, const CString& projectPath);
    const CString& RecoveryCopy() const { return m_strRecoveryCopy; }

    ProjectPersistence& Files() { return m_files; }
    bool m_bSavePromptCancel = true;

protected:
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileSaveWithoutComments();
    DECLARE_MESSAGE_MAP()

private:
    CString translate(const CString& text) const;
    void projectResetting(bool resetModules);
    void readTemplate(const CString& path);
    void projectReplaced(bool reset);
    void recordFileStatus(const CString& path);

    CProjekt* m_prj;
    ShellUi* m_ui;
    const CTranslationModule* m_translation;
    CString m_strExtension;
    ProjectPersistence m_files;
    FilePrompt m_prompt;
    TemplatePrompt m_templatePrompt;
    CString m_strRecoveryCopy; // until the recovered project is saved
};
