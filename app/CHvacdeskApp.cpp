#include "app/CHvacdeskApp.h"

#include "app/CHvacdeskDoc.h"
#include "app/CMainFrame.h"
#include "app/CommandIds.h"
#include "app/FileAction.h"
#include "app/ProjectLockFile.h"
#include "platform/basekit/CFilePath.h"
#include "platform/basekit/Edition.h"
#include "platform/basekit/Translation.h"
#include "platform/mfc/win/CCmdUI.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/CFileDialog.h"
#include "platform/mfc/win/WndDispatch.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivNavigation.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CHvacdeskApp, CWinThread)

BEGIN_MESSAGE_MAP(CHvacdeskApp, CWinThread)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND_RANGE(4112, 4116, OnAutosaveInterval)
    ON_UPDATE_COMMAND_UI_RANGE(4112, 4116, OnUpdateAutosaveInterval)
END_MESSAGE_MAP()

CHvacdeskApp::CHvacdeskApp(CadHost& cadHost, std::vector<CString> arguments, CString programPath)
    : m_startup(*this, cadHost, std::move(arguments), std::move(programPath))
{
}

CHvacdeskApp::~CHvacdeskApp()
{
    if (m_frame && m_frame->m_hWnd) m_frame->DestroyWindow();
}

BOOL CHvacdeskApp::InitInstance()
{
    AfxEnsureQtApplication();
    AfxSetAppName("hvacdesk");
    return m_startup.InitInstance();
}

int CHvacdeskApp::ExitInstance()
{
    m_startup.ExitInstance();
    if (m_doc) m_doc->OnCloseDocument();
    return CWinThread::ExitInstance();
}

BOOL CHvacdeskApp::PreTranslateMessage(MSG* pMsg)
{
    // The program's keys: Ctrl+N, Ctrl+O and Ctrl+S.
    if (pMsg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 && m_frame && m_frame->m_hWnd) {
        UINT command = 0;
        switch (pMsg->wParam) {
        case 'N': command = ID_FILE_NEW; break;
        case 'O': command = ID_FILE_OPEN; break;
        case 'S': command = ID_FILE_SAVE; break;
        default: break;
        }
        if (command) {
            m_frame->PostMessage(WM_COMMAND, command, 0);
            return TRUE;
        }
    }
    return CWinThread::PreTranslateMessage(pMsg);
}

CString CHvacdeskApp::RegisterDocTemplate() { return ".pro"; }

bool CHvacdeskApp::CreateMainFrame()
{
    AppStartup& s = m_startup;
    m_doc = std::make_unique<CHvacdeskDoc>(s.Project(), m_ui, s.Translation(), s.ProjectExtension());
    m_doc->SetFilePrompt([this](CString& name, bool open) { return DoPromptFileName(name, open) != FALSE; });
    m_doc->OnNewDocument();
    m_frame = std::make_unique<CMainFrame>(*this);
    if (!m_frame->CreateFrame(Edition::GetEditionName())) return false;
    m_pMainWnd = m_frame.get();
    m_frame->ShowWindow(SW_SHOW);
    return true;
}

bool CHvacdeskApp::PumpPendingMessages()
{
    MSG msg;
    do {
        if (!PumpMessage()) return false;
    } while (PeekMessage(&msg, nullptr, 0, 0, 0));
    return true;
}

bool CHvacdeskApp::ProcessShellCommand(const StartupCommand& command)
{
    if (command.kind == StartupCommand::Kind::FileNew) return true; // the frame came with a new project
    return OpenDocumentFile(command.file) != nullptr;
}

void CHvacdeskApp::CloseDocument()
{
    if (m_doc) m_doc->OnCloseDocument();
}

CHvacdeskDoc* CHvacdeskApp::OpenDocumentFile(const CString& path)
{
    if (!m_doc) return nullptr;
    if (!CFilePath(path).IsFileExt(m_startup.ProjectExtension())) {
        FileAction::SendOpenFile(path);
        return m_doc.get();
    }
    if (!m_doc->Files().ConfirmOpenDespiteLock(path)) return nullptr;
    if (!m_doc->SaveModified()) return nullptr;
    CHvacdeskDoc* opened = nullptr;
    if (m_doc->OnOpenDocument(path))
        opened = m_doc.get();
    else
        m_doc->OnNewDocument();
    kivResetHistory(1);
    return opened;
}

bool CHvacdeskApp::AddAutosaveTime(int seconds)
{
    const bool modified = m_doc && m_doc->IsModified();
    if (!m_autosave.AddAutosaveTime(seconds, m_startup.Settings().m_nAutosaveInterval, modified)) return false;
    if (m_frame && m_frame->m_hWnd) m_frame->PostMessage(WM_KIV_AUTOSAVE);
    return true;
}

BOOL CHvacdeskApp::DoPromptFileName(CString& fileName, bool open)
{
    if (m_prompt) return m_prompt(fileName, open) ? TRUE : FALSE;
    const CTranslationModule* tr = m_startup.Translation();
    const auto translate = [tr](const char* text) { return tr ? tr->TranslateText(text) : CString(text); };
    const CString ext = m_startup.ProjectExtension().Mid(1);
    const CString filter = CString::Formatted("%s %s (*.%s)|*.%s|%s|*.*|", Edition::GetEditionName(),
                                              translate("Projekt"), ext, ext, translate("Alle Dateien (*.*)"));
    // Only the name is proposed; the folder is the dialog's.
    CString proposed = fileName;
    const int separator = std::max(proposed.ReverseFind(u'/'), proposed.ReverseFind(u'\\'));
    if (separator > 0) proposed = proposed.Mid(separator + 1);
    const DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | (open ? OFN_FILEMUSTEXIST : OFN_PATHMUSTEXIST);
    CFileDialog dialog(open ? TRUE : FALSE, ext.GetString(), proposed.GetString(), flags, filter.GetString(),
                       m_frame.get());
    const CString title = translate(open ? "Öffnen" : "Speichern unter");
    dialog.m_ofn.lpstrTitle = title.GetString();
    if (dialog.DoModal() != IDOK) return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

void CHvacdeskApp::OnFileNew()
{
    if (!m_doc || !m_doc->SaveModified()) return;
    m_doc->OnNewDocument();
}

void CHvacdeskApp::OnFileOpen()
{
    CString name;
    if (DoPromptFileName(name, true)) OpenDocumentFile(name);
}

void CHvacdeskApp::OnAppExit()
{
    if (m_frame && m_frame->m_hWnd) m_frame->PostMessage(WM_CLOSE);
}

void CHvacdeskApp::OnAutosaveInterval(UINT id)
{
    if (const AutosaveIntervalCommand* command = FindAutosaveIntervalCommand(id))
        m_startup.Settings().m_nAutosaveInterval = command->interval;
}

void CHvacdeskApp::OnUpdateAutosaveInterval(CCmdUI* pCmdUI)
{
    const AutosaveIntervalCommand* command = FindAutosaveIntervalCommand(pCmdUI->m_nID);
    pCmdUI->SetCheck(command && command->interval == m_startup.Settings().m_nAutosaveInterval ? 1 : 0);
}
