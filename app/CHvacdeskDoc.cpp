/*
 * Carries the project file through new, open, recovery, save and the question before closing,
 * while the data itself stays in the project object. A change of project runs between
 * projectResetting and projectReplaced, so the main frame drops its element pointers before the
 * trees change and fetches the new roots afterwards. Reading, writing, the lock and the autosave
 * go through m_files; the path name, the modified flag and the recovery copy are kept here and
 * follow a file operation only once it has succeeded. Saves meet in OnSaveDocument, which DoSave
 * calls after it has settled the name.
 */
#include "app/CHvacdeskDoc.h"

#include "platform/mfc/CFile.h"

#include <QFile>

#include "app/CHvacdeskApp.h"
#include "app/CMainFrame.h"
#include "app/CVorlagenDlg.h"
#include "app/CommandIds.h"
#include "app/ShellUi.h"
#include "platform/basekit/CFilePath.h"
#include "platform/mfc/Exceptions.h"
#include "platform/basekit/Translation.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/CProjektSchnittstelle.h"
#include "platform/projectcore/KivGlobalData.h"

IMPLEMENT_DYNCREATE(CHvacdeskDoc, CDocument)

BEGIN_MESSAGE_MAP(CHvacdeskDoc, CDocument)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    ON_COMMAND(ID_FILE_SAVE_WITHOUT_COMMENTS, OnFileSaveWithoutComments)
END_MESSAGE_MAP()

CHvacdeskDoc::CHvacdeskDoc(CProjekt& prj, ShellUi& ui, const CTranslationModule* translation,
                           const CString& extension)
    : m_prj(&prj), m_ui(&ui), m_translation(translation), m_strExtension(extension), m_files(ui, translation, extension)
{
    // Both ".abc" and "abc" are accepted. DoSave puts the dot in itself when it builds a file
    // name, so a dot kept here would appear twice.
    if (m_strExtension.Left(1) == ".") m_strExtension = m_strExtension.Mid(1);
    // The handler captures this document, and the project is only pointed to, so the destructor
    // has to take the handler out again.
    m_prj->SetModifiedHandler([this] { SetModifiedFlag(TRUE); });
}

namespace {
CHvacdeskApp& theApp()
{
    // The template makes this document only for the program's own application object.
    auto* app = dynamic_cast<CHvacdeskApp*>(AfxGetApp());
    if (!app) throw CInvalidArgException();
    return *app;
}
} // namespace

// Only this constructor sets the two prompts. A document made with the other one has none until
// they are set: DoSave then returns FALSE when it needs a name, and OnNewDocument skips the
// template.
CHvacdeskDoc::CHvacdeskDoc()
    : CHvacdeskDoc(theApp().Startup().Project(), theApp().ShellWindows(), theApp().Startup().Translation(),
                   theApp().Startup().ProjectExtension())
{
    SetFilePrompt([](CString& name, bool open) { return theApp().DoPromptFileName(name, open) != FALSE; });
    SetTemplatePrompt([](CString& path) {
        CVorlagenDlg dlg(AfxGetMainWnd());
        if (dlg.DoModal() == IDCANCEL) return false;
        path = dlg.m_strSelected;
        return true;
    });
}

CHvacdeskDoc::~CHvacdeskDoc()
{
    m_prj->SetModifiedHandler(nullptr);
    m_files.ReleaseLock();
}

CString CHvacdeskDoc::translate(const CString& text) const
{
    return m_translation ? m_translation->TranslateText(text) : text;
}

void CHvacdeskDoc::SetModifiedFlag(BOOL modified)
{
    // m_files gets the old and the new state, so it has to be told before m_bModified is
    // overwritten. Methods here that assign m_bModified directly pass this notice by.
    m_files.NoteModifiedFlag(m_bModified != FALSE, modified != FALSE);
    m_bModified = modified ? TRUE : FALSE;
}

void CHvacdeskDoc::SetPathName(LPCTSTR path, BOOL addToMru)
{
    // A project without a name does not reach the base class, so nothing joins the recent-file
    // list and the last project folder stays as it was.
    if (CString(path).IsEmpty()) {
        ClearPathName();
        m_bModified = FALSE;
        SetTitle(GetDisplayTitle().GetString());
        return;
    }
    CDocument::SetPathName(path, addToMru);
    CProjektSchnittstelle::setLastProjPath(CFilePath(m_strPathName).GetDirPath());
    recordFileStatus(m_strPathName);
}

void CHvacdeskDoc::recordFileStatus(const CString& path)
{
    CFileStatus status;
    if (CFile::GetStatus(path, status)) m_prj->SetFileStatus(status);
}

CString CHvacdeskDoc::GetDisplayTitle() const
{
    if (m_strPathName.IsEmpty()) return translate("unbenannt");
    return CFilePath(m_strPathName).GetFileName();
}

// The autosave needs the old data and the old path, so it comes before the reset. The flag is
// cleared after ResetData because a change reported during the reset would set it again through
// the modified handler.
void CHvacdeskDoc::DeleteContents()
{
    // The state before the reset lands in the autosave branch first.
    AutoSave();
    KivBusyScope busy;
    projectResetting(true);
    m_prj->ResetData();
    m_bModified = FALSE;
    projectReplaced(true);
}

void CHvacdeskDoc::projectResetting(bool resetModules)
{
    // Before the trees go, the frame lets go of every element it shows.
    if (auto* frame = dynamic_cast<CMainFrame*>(kivgd()->pMainWnd)) frame->OnProjectReset(resetModules);
}

void CHvacdeskDoc::projectReplaced(bool reset)
{
    // The frame's tabs and history point into the trees that were just replaced.
    if (auto* frame = dynamic_cast<CMainFrame*>(kivgd()->pMainWnd)) frame->OnProjectReplaced(reset);
}

// DeleteContents still autosaves under the old path, so the lock, the autosave entry and the name
// are given up only after it. Cancelling the template chooser does not cancel the new project; it
// just stays empty.
BOOL CHvacdeskDoc::OnNewDocument()
{
    m_strRecoveryCopy.Empty(); // a copy not saved stays in the recovery folder
    m_prj->GetSetDocument(this);
    DeleteContents();
    // The first project comes with the main window at start-up: no template then.
    const CWinApp* app = AfxGetApp();
    CString templatePath;
    if (app && app->m_pMainWnd && m_templatePrompt && m_templatePrompt(templatePath) && !templatePath.IsEmpty())
        readTemplate(templatePath);
    m_files.ReleaseLock();
    m_files.ForgetAutoSaveEntry();
    SetPathName(CString());
    return TRUE;
}

// DeleteContents has already reset the modules, hence false for the first call; true for the
// second brings on the modules stored in the template. An unreadable template gives a message, and
// the new document goes on without it.
void CHvacdeskDoc::readTemplate(const CString& path)
{
    projectResetting(false);
    const BOOL read = m_prj->ReadFromFile(path, 1);
    if (read) m_prj->InitNewProjekt();
    projectReplaced(true);
    m_bModified = FALSE;
    if (!read)
        m_ui->ShowMessage(CString::Formatted(translate("Datei <%s> konnte nicht geöffnet werden!\nIst möglicherweise "
                                                       "schreibgeschützt oder beschädigt."),
                                             path),
                          CString(), ShellUi::Icon::None);
}

// When the project cannot be opened, the path, the modified flag and the recovery copy keep their
// values.
BOOL CHvacdeskDoc::OnOpenDocument(LPCTSTR path)
{
    AutoSave();
    m_prj->GetSetDocument(this);
    projectResetting(false);
    if (!m_files.OpenProject(*m_prj, CString(path))) return FALSE;
    m_strRecoveryCopy.Empty();
    projectReplaced(true);
    m_bModified = FALSE;
    SetPathName(path, TRUE);
    return TRUE;
}

BOOL CHvacdeskDoc::OpenRecoveredDocument(const CString& copy, const CString& projectPath)
{
    m_prj->GetSetDocument(this);
    projectResetting(false);
    if (!m_files.OpenRecoveredProject(*m_prj, copy, projectPath)) return FALSE;
    projectReplaced(true);
    SetPathName(projectPath.GetString(), !projectPath.IsEmpty());
    m_strRecoveryCopy = copy;
    // Has to follow SetPathName, whose branch for an empty path clears the flag. A recovered
    // project counts as unsaved until OnSaveDocument has written it.
    SetModifiedFlag(TRUE);
    return TRUE;
}

// A failed write returns before anything is touched, so the recovery copy and the modified flag
// survive it.
BOOL CHvacdeskDoc::OnSaveDocument(LPCTSTR path)
{
    if (auto* app = dynamic_cast<CHvacdeskApp*>(AfxGetApp())) app->SetWorkingFolder();
    if (!m_files.SaveProject(*m_prj, CString(path))) return FALSE;
    // Saved: the recovered project no longer needs its copy.
    if (!m_strRecoveryCopy.IsEmpty()) {
        QFile::remove(m_strRecoveryCopy.ToQString());
        m_strRecoveryCopy.Empty();
    }
    SetModifiedFlag(FALSE);
    // The project-folder watch must not take this program's own save for an outside change.
    recordFileStatus(CString(path));
    return TRUE;
}

void CHvacdeskDoc::ReleaseProject() { m_files.ReleaseLock(); }

void CHvacdeskDoc::OnCloseDocument()
{
    m_files.ReleaseLock();
    CDocument::OnCloseDocument();
}

// With no path and the extension "abc" the prompt starts from "unbenannt.abc", the first part
// translated. The document takes the new path only after the write succeeded and only if replace
// is set.
BOOL CHvacdeskDoc::DoSave(LPCTSTR name, BOOL replace)
{
    CString fileName(name);
    if (fileName.IsEmpty()) {
        fileName = m_strPathName.IsEmpty() ? GetDisplayTitle() + "." + m_strExtension : m_strPathName;
        if (!m_prompt || !m_prompt(fileName, false)) return FALSE;
    }
    if (!OnSaveDocument(fileName)) return FALSE;
    if (replace) SetPathName(fileName);
    return TRUE;
}

BOOL CHvacdeskDoc::DoFileSave() { return DoSave(m_strPathName, TRUE); }

// Yes hands on the result of the save, so a cancelled file prompt or a failed write stops the
// caller just as Cancel does. No returns TRUE and leaves the modified flag set.
BOOL CHvacdeskDoc::SaveModified()
{
    if (!IsModified()) return TRUE;
    CString name = m_strPathName.IsEmpty() ? GetDisplayTitle() : m_strPathName;
    if (name.IsEmpty()) name = translate("Unbenannt");
    CString question = translate("Änderungen in %1 speichern?");
    question.Replace(CString("%1"), name);
    switch (m_ui->Ask(question, m_bSavePromptCancel, ShellUi::Icon::Question)) {
    case ShellUi::Answer::Cancel: return FALSE;
    case ShellUi::Answer::Yes: return DoFileSave();
    case ShellUi::Answer::No: break;
    }
    return TRUE;
}

BOOL CHvacdeskDoc::AutoSave() { return m_files.AutoSave(*m_prj, m_strPathName) ? TRUE : FALSE; }

// The frame commits the module view before every command; a view that
// keeps its data swallows the command before it gets here.
void CHvacdeskDoc::OnFileSave() { DoFileSave(); }

// The empty name forces the prompt even for a project that has a path; that path is then the
// suggestion.
void CHvacdeskDoc::OnFileSaveAs() { DoSave(CString(), TRUE); }

void CHvacdeskDoc::OnFileSaveWithoutComments()
{
    m_prj->SaveWithoutComments(true);
    DoSave(CString(), TRUE);
    // Reached whatever DoSave returns, so a cancelled or failed save does not leave the switch on
    // for the next ordinary one.
    m_prj->SaveWithoutComments(false);
}
