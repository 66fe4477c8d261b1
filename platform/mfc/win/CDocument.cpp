/*
 * Ties a document to its views, its path and title, and the save and close questions. Views enter
 * and leave through AddView and RemoveView; with m_bAutoDelete set, losing the last one closes and
 * deletes the document, so such a document must live on the heap. Saving runs from the menu
 * handlers or SaveModified through DoFileSave and DoSave to OnSaveDocument, which a derived class
 * overrides to write its data.
 */
#include "platform/mfc/win/CDocument.h"

#include "platform/mfc/win/AfxIds.h"
#include "platform/mfc/win/CDocTemplate.h"
#include "platform/mfc/win/CFileDialog.h"
#include "platform/mfc/win/CFrameWnd.h"
#include "platform/mfc/win/CView.h"
#include "platform/mfc/win/CWinApp.h"
#include "platform/mfc/win/MessageBox.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = CString(lpszTitle);
    for (CView* v : m_viewList)
        if (CFrameWnd* f = v->GetParentFrame()) f->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = CString(lpszPathName);
    // The title becomes the bare file name, so C:/Daten/plan.txt shows as plan.txt, and SetTitle
    // passes it on to the views' frames.
    SetTitle(CString(QFileInfo(m_strPathName.ToQString()).fileName()).GetString());
    if (bAddToMRU)
        if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_strPathName.GetString());
}

void CDocument::ClearPathName()
{
    m_strPathName.Empty();
}

void CDocument::AddView(CView* pView)
{
    // A null view or one already listed is ignored, so UpdateAllViews calls a view once.
    if (!pView || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end()) return;
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    const auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end()) return;
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;
    // Must stay last: with the list now empty and m_bAutoDelete set, this call deletes the
    // document.
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // The last view gone closes an automatic document.
    if (m_viewList.empty() && m_bAutoDelete) OnCloseDocument();
}

POSITION CDocument::GetFirstViewPosition() const
{
    // A POSITION is the view's index plus one, which leaves null free to mean the end.
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::intptr_t>(1));
}

CView* CDocument::GetNextView(POSITION& pos) const
{
    // With two views, position 1 gives index 0 and moves on to 2; position 2 gives index 1 and
    // moves on to null. A null position wraps to the largest size_t and ends in the range check
    // below.
    const auto i = static_cast<size_t>(reinterpret_cast<std::intptr_t>(pos)) - 1;
    if (i >= m_viewList.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = i + 1 < m_viewList.size() ? reinterpret_cast<POSITION>(static_cast<std::intptr_t>(i + 2)) : nullptr;
    return m_viewList[i];
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // The loop runs over a copy, since an OnUpdate that adds or removes views would invalidate
    // iterators into m_viewList.
    const std::vector<CView*> views = m_viewList;
    for (CView* v : views)
        if (v != pSender) v->OnUpdate(pSender, lHint, pHint);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    // The file is opened just to learn whether it can be read; the contents are dropped after
    // that, so a failed open leaves the current document as it was.
    QFile file(QString::fromUtf16(lpszPathName ? lpszPathName : u""));
    if (!file.open(QIODevice::ReadOnly)) {
        AfxMessageBox(CString("Fehler beim Öffnen des Dokuments."), MB_ICONEXCLAMATION);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR)
{
    // A document with data saves it in its own override; this one has nothing to write.
    AfxMessageBox(CString("Das Dokument kann nicht gespeichert werden."), MB_ICONEXCLAMATION);
    return FALSE;
}

void CDocument::OnCloseDocument()
{
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE; // the views' frames go first without deleting us twice
    const std::vector<CView*> views = m_viewList;
    for (CView* v : views) {
        CFrameWnd* frame = v->GetParentFrame();
        if (frame && IsWindow(frame->m_hWnd)) {
            PreCloseFrame(frame);
            frame->DestroyWindow();
        }
    }
    m_viewList.clear();
    m_bAutoDelete = autoDelete;
    DeleteContents();
    // Must be the last statement, as no member may be touched afterwards; OnFileClose likewise
    // does nothing after its call.
    if (m_bAutoDelete) delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd*)
{
    return SaveModified();
}

BOOL CDocument::SaveModified()
{
    if (!IsModified()) return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : CString(QFileInfo(m_strPathName.ToQString()).fileName());
    if (name.IsEmpty()) name = CString("Unbenannt");
    CString prompt("Änderungen in %1 speichern?");
    prompt.Replace(CString("%1"), name);
    // No returns TRUE and leaves the modified flag set. Yes passes on the result of the save, so a
    // cancelled file dialog also stops the closing.
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
    }
}

BOOL CDocument::DoFileSave()
{
    const bool exists = !m_strPathName.IsEmpty() && QFileInfo::exists(m_strPathName.ToQString());
    const bool readOnly = exists && !QFileInfo(m_strPathName.ToQString()).isWritable();
    // A missing or read-only file gives null here, which makes DoSave ask for a name.
    return DoSave(exists && !readOnly ? m_strPathName.GetString() : nullptr);
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString path(lpszPathName);
    if (path.IsEmpty()) {
        CString ext, filter;
        if (m_pDocTemplate) {
            m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt);
            m_pDocTemplate->GetDocString(filter, CDocTemplate::filterName);
        }
        if (ext.GetLength() && ext[0] == u'.') ext = ext.Mid(1);
        CString proposed = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        // The suggested name ends before the first character a file name cannot hold well.
        const int cut = proposed.FindOneOf(CString(" #%;/\\"));
        // An untitled "Bericht 1/2" is proposed as "Bericht". A match at index 0 keeps the title
        // whole, since cutting there would leave nothing; a known path is not cut because it
        // contains separators.
        if (m_strPathName.IsEmpty() && cut > 0) proposed = proposed.Left(cut);
        const CString filters = filter.IsEmpty() ? CString("Alle Dateien (*.*)|*.*||")
                                                 : filter + CString("|*.") + ext + CString("|Alle Dateien (*.*)|*.*||");
        CFileDialog dlg(FALSE, ext.IsEmpty() ? nullptr : ext.GetString(), proposed.GetString(),
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, filters.GetString());
        dlg.m_ofn.lpstrTitle = u"Speichern unter";
        if (dlg.DoModal() != IDOK) return FALSE;
        path = dlg.GetPathName();
    }
    if (!OnSaveDocument(path.GetString())) return FALSE;
    // The path is taken over after a successful write, so a failed save keeps the old name;
    // bReplace FALSE writes without renaming the document.
    if (bReplace) SetPathName(path.GetString());
    return TRUE;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}

void CDocument::OnFileClose()
{
    if (!SaveModified()) return;
    OnCloseDocument();
}
