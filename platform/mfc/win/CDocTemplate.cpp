/*
 * Ties document, frame and view classes together and opens documents through them. CDocManager
 * passes file commands to its first template, whose OpenDocumentFile creates or reuses the
 * document, makes sure it has a frame, loads the contents and finally shows the frame.
 * CSingleDocTemplate tracks its document in m_pOnlyDoc, and the document points back through
 * m_pDocTemplate; AddDocument and RemoveDocument keep the two in step. Enumeration uses POSITION
 * values that each class encodes in its own way, so they must not be mixed.
 */
#include "platform/mfc/win/CDocTemplate.h"

#include "platform/mfc/win/CCreateContext.h"
#include "platform/mfc/win/CDocument.h"
#include "platform/mfc/win/CFileDialog.h"
#include "platform/mfc/win/CFrameWnd.h"
#include "platform/mfc/win/CView.h"
#include "platform/mfc/win/CWinApp.h"
#include "platform/mfc/win/DynamicCreation.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/Resources.h"
#include "platform/mfc/win/WaitCursor.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    // Called from a constructor, this runs CDocTemplate's own version even if a derived class
    // overrides LoadTemplate.
    LoadTemplate();
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    // A string that is already set is kept, so loading again does not overwrite one given through
    // SetDocString.
    if (m_strDocStrings.IsEmpty()) AfxLoadString(m_nIDResource, m_strDocStrings);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    const QStringList fields = m_strDocStrings.ToQString().split(u'\n');
    // The enum value is the field number: in "App\nText", docName is 1 and yields "Text". A number
    // past the last field yields an empty string and FALSE, the same answer as for an empty field.
    const auto i = static_cast<qsizetype>(index);
    rString = i < fields.size() ? CString(fields[i]) : CString();
    return !rString.IsEmpty();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    auto* doc = DYNAMIC_DOWNCAST(CDocument, AfxCreateObject(m_pDocClass));
    if (!doc) return nullptr;
    // The call is virtual, so a single-document template also records the new document as its only
    // one.
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*)
{
    // The context carries the document, the view class and this template to LoadFrame, which is
    // handed it as its last argument.
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* object = AfxCreateObject(m_pFrameClass);
    auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // A frame that had a window deleted itself with it; one that never had one is deleted here.
        if (CFrameWnd::IsLiveFrame(frame)) {
            if (frame->m_hWnd) frame->DestroyWindow();
            else delete frame;
        }
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString title;
    // A template without a document name falls back to a fixed title.
    if (!GetDocString(title, docName) || title.IsEmpty()) title = CString("Unbenannt");
    pDocument->SetTitle(title.GetString());
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = nullptr;
}

// --- single document -------------------------------------------------------------------------------

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc) {
        // The back pointer is cleared first, so the closing document no longer refers to a
        // template that is being destroyed.
        m_pOnlyDoc->m_pDocTemplate = nullptr;
        m_pOnlyDoc->OnCloseDocument();
    }
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // Removing some other document leaves the current one in place.
    if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // The position is the document pointer itself, and null means there is none.
    return m_pOnlyDoc ? reinterpret_cast<POSITION>(m_pOnlyDoc) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* doc = reinterpret_cast<CDocument*>(rPos);
    // One document means one step: the position becomes null at once, which ends the caller's
    // loop. The caller may therefore close the document it was given.
    rPos = nullptr;
    return doc;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* doc = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    bool created = false;
    // Read before SaveModified, which may change the flag, so that a failed open can put the
    // earlier state back.
    const BOOL wasModified = doc ? doc->IsModified() : FALSE;
    if (doc) {
        // The one document is reused: its changes are asked for first.
        if (!doc->SaveModified()) return nullptr;
        POSITION pos = doc->GetFirstViewPosition();
        // The existing frame is found through the first view. A document without a view leaves
        // frame null and gets a new frame below.
        if (CView* view = doc->GetNextView(pos)) frame = view->GetParentFrame();
    } else {
        doc = CreateNewDocument();
        if (!doc) {
            AfxMessageBox(CString("Das Dokument kann nicht erstellt werden."), MB_ICONERROR);
            return nullptr;
        }
        created = true;
    }
    if (!frame) {
        const BOOL autoDelete = doc->m_bAutoDelete;
        doc->m_bAutoDelete = FALSE; // a failed frame must not take the document with it here
        frame = CreateNewFrame(doc, nullptr);
        doc->m_bAutoDelete = autoDelete;
        if (!frame) {
            // At this point the flag still tells whether the document is new. A reused one
            // survives the failure, while a new one is unregistered before it is deleted, so that
            // m_pOnlyDoc does not dangle.
            if (created) {
                RemoveDocument(doc);
                delete doc;
            }
            AfxMessageBox(CString("Das Fenster kann nicht erstellt werden."), MB_ICONERROR);
            return nullptr;
        }
        // From here on the flag also covers a new frame around a reused document, so the failure
        // paths below destroy that frame.
        created = true;
    }
    if (!lpszPathName) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            if (created) frame->DestroyWindow();
            return nullptr;
        }
    } else {
        CWaitCursor wait;
        if (!doc->OnOpenDocument(lpszPathName)) {
            // The user was told what failed. A reused document either kept its contents
            // (its flag is put back) or lost them (it starts afresh).
            if (created) {
                frame->DestroyWindow();
            } else if (!doc->IsModified()) {
                doc->SetModifiedFlag(wasModified);
            } else {
                SetDefaultTitle(doc);
                doc->OnNewDocument();
            }
            return nullptr;
        }
        // The path is set only after a successful open, so a failed one does not rename the
        // document here.
        doc->SetPathName(lpszPathName);
    }
    CWinApp* app = AfxGetApp();
    // The first frame becomes the application's main window, and it does so before the frame is
    // updated and shown. Later frames do not replace it.
    if (app && !app->m_pMainWnd) app->m_pMainWnd = frame;
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

// --- document manager ---------------------------------------------------------------------------------

CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The vector owns the template from here on and deletes it with the manager. Null is ignored.
    if (pTemplate) m_templates.emplace_back(pTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    // Positions are the index plus one, because index 0 would otherwise look like the null that
    // ends a loop.
    return m_templates.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::intptr_t>(1));
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    // With two templates, position 1 gives index 0 and moves on to 2, which gives index 1 and then
    // null. A null position wraps round to a huge index and is caught by the range check.
    const auto i = static_cast<size_t>(reinterpret_cast<std::intptr_t>(pos)) - 1;
    if (i >= m_templates.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = i + 1 < m_templates.size() ? reinterpret_cast<POSITION>(static_cast<std::intptr_t>(i + 2)) : nullptr;
    return m_templates[i].get();
}

int CDocManager::GetDocumentCount() const
{
    int n = 0;
    for (const auto& t : m_templates)
        for (POSITION p = t->GetFirstDocPosition(); p;) {
            // Called just to advance the position; the document itself is not needed.
            t->GetNextDoc(p);
            ++n;
        }
    return n;
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (m_templates.empty()) return nullptr;
    return m_templates.front()->OpenDocumentFile(lpszFileName);
}

void CDocManager::OnFileNew()
{
    if (!m_templates.empty()) m_templates.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    if (m_templates.empty()) return;
    CString name, ext;
    m_templates.front()->GetDocString(name, CDocTemplate::filterName);
    m_templates.front()->GetDocString(ext, CDocTemplate::filterExt);
    // Name and extension form the first filter pair: "Texte" and ".txt" give "Texte|*.txt|"
    // followed by the entry for all files. The double bar ends the list.
    const CString filter = name.IsEmpty() ? CString("Alle Dateien (*.*)|*.*||")
                                          : name + CString("|*") + ext + CString("|Alle Dateien (*.*)|*.*||");
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter.GetString());
    dlg.m_ofn.lpstrTitle = u"Öffnen";
    if (dlg.DoModal() == IDOK) OpenDocumentFile(dlg.GetPathName().GetString());
}

BOOL CDocManager::SaveAllModified()
{
    // The first document whose SaveModified answers FALSE stops the round, and the remaining ones
    // are not asked.
    for (const auto& t : m_templates)
        for (POSITION p = t->GetFirstDocPosition(); p;)
            if (CDocument* d = t->GetNextDoc(p); d && !d->SaveModified()) return FALSE;
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL)
{
    // GetNextDoc moves the position on before the document is closed, so the loop does not need
    // the document afterwards.
    for (const auto& t : m_templates)
        for (POSITION p = t->GetFirstDocPosition(); p;)
            if (CDocument* d = t->GetNextDoc(p)) d->OnCloseDocument();
}
