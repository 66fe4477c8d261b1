/*
 * Runs the open and save-as dialogs, either as a QFileDialog or from the answers of an active
 * CUiScript. DoModal reads m_ofn when it starts, so callers set its fields between construction
 * and that call. A single choice from either source passes through Accept, which may complete the
 * name and ask or warn; a refusal starts another round. The accepted paths stay in m_paths, from
 * which the getters derive their parts.
 */
#include "platform/mfc/win/CFileDialog.h"

#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WndDispatch.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : m_bOpen(bOpenFileDialog), m_defExt(lpszDefExt), m_fileName(lpszFileName), m_filter(lpszFilter)
{
    m_pParentWnd = pParentWnd;
    m_ofn.Flags = dwFlags;
}

QStringList CFileDialog::QtFilters(const CString& filter)
{
    QStringList out;
    // "Text (*.txt)|*.txt;*.log||" splits into the pair "Text (*.txt)" and "*.txt;*.log", then a
    // pair of empty strings that ends the loop; the result is "Text (*.txt *.log)".
    const QStringList parts = filter.ToQString().split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString display = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed();
        if (display.isEmpty() && patterns.isEmpty()) break;
        // Qt reads the patterns from the last parentheses; the display text keeps its own words.
        display.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)\\s*$")));
        QString qtPatterns = patterns;
        qtPatterns.replace(u';', u' ');
        // The two-argument arg() fills both places in one pass, so a %1 or %2 inside the display
        // text is not replaced.
        out << QStringLiteral("%1 (%2)").arg(display, qtPatterns);
    }
    return out;
}

BOOL CFileDialog::Accept(CString& path)
{
    QFileInfo info(path.ToQString());
    // With default extension txt, plan becomes plan.txt while plan.dat stays. This comes first so
    // that the checks below look at the final name, and path carries it back to DoModal.
    if (!m_defExt.IsEmpty() && info.suffix().isEmpty() && !path.IsEmpty()) {
        path += CString(".") + m_defExt;
        info = QFileInfo(path.ToQString());
    }
    const QString shown = info.fileName();
    if ((m_ofn.Flags & OFN_PATHMUSTEXIST) && !info.absoluteDir().exists()) {
        AfxMessageBox(CString(QStringLiteral("%1\nDer Pfad ist nicht vorhanden.\nÜberprüfen Sie den Pfad.").arg(info.absolutePath())),
                      MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    if (m_bOpen && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !info.isFile()) {
        AfxMessageBox(CString(QStringLiteral("%1\nDie Datei wurde nicht gefunden.\nÜberprüfen Sie den Dateinamen.").arg(shown)),
                      MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    if (!m_bOpen && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && info.exists()) {
        const CString question(QStringLiteral("%1 ist bereits vorhanden.\nMöchten Sie sie ersetzen?").arg(shown));
        if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES) return FALSE;
    }
    return TRUE;
}

INT_PTR CFileDialog::DoModal()
{
    // Cleared first, so that a cancelled run does not leave the paths of an earlier one.
    m_paths.clear();
    m_title = CString(m_ofn.lpstrTitle);
    m_initialDir = CString(m_ofn.lpstrInitialDir);
    if (m_ofn.lpstrDefExt) m_defExt = CString(m_ofn.lpstrDefExt);
    const QStringList filters = QtFilters(m_filter);

    CUiScript& script = CUiScript::Instance();
    for (;;) {
        CString chosen;
        if (script.IsActive()) {
            CUiScript::ShownFileDialog shown;
            shown.open = m_bOpen;
            shown.title = m_title;
            shown.proposedName = m_fileName;
            shown.folder = m_initialDir;
            shown.filter = m_filter;
            shown.scripted = script.TakeFileAnswer(chosen);
            // Recorded before Accept, so a default extension added there does not appear in the
            // record.
            shown.answer = chosen;
            script.Record(shown);
        } else {
            AfxEnsureQtApplication();
            // The QPointer turns null when Qt deletes the dialog along with its parent, so the
            // code after exec() can tell and does not delete it twice.
            QPointer<QFileDialog> holder = new QFileDialog(m_pParentWnd && IsWindow(m_pParentWnd->m_hWnd) ? m_pParentWnd->GetQWidget() : nullptr,
                                                          m_title.ToQString());
            QFileDialog& dialog = *holder;
            dialog.setAcceptMode(m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
            dialog.setFileMode(m_bOpen ? ((m_ofn.Flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles
                                          : (m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                               : QFileDialog::AnyFile)
                                       : QFileDialog::AnyFile);
            // The overwrite question is ours, in German.
            dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
            if (!filters.isEmpty()) {
                dialog.setNameFilters(filters);
                // nFilterIndex counts from one, so 1 selects filters[0]; 0 or a number past the
                // list keeps Qt's own choice.
                const int index = static_cast<int>(m_ofn.nFilterIndex) - 1;
                if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
            }
            if (!m_initialDir.IsEmpty()) dialog.setDirectory(m_initialDir.ToQString());
            if (!m_fileName.IsEmpty()) dialog.selectFile(m_fileName.ToQString());
            const int result = dialog.exec();
            if (!holder) return IDCANCEL; // its parent went away meanwhile
            const QStringList files = dialog.selectedFiles();
            delete holder.data();
            if (result != QDialog::Accepted || files.isEmpty()) return IDCANCEL;
            if (files.size() > 1) {
                // Several names can arise in ExistingFiles mode, where Qt lets the user pick
                // existing files, so they are stored without Accept.
                for (const QString& f : files) m_paths.emplace_back(f);
                return IDOK;
            }
            chosen = CString(files.front());
        }
        // An empty scripted answer counts as Cancel.
        if (chosen.IsEmpty()) return IDCANCEL;
        if (Accept(chosen)) {
            m_paths = {chosen};
            return IDOK;
        }
    }
}

CString CFileDialog::GetPathName() const
{
    return m_paths.empty() ? CString() : m_paths.front();
}

CString CFileDialog::GetFileName() const
{
    return CString(QFileInfo(GetPathName().ToQString()).fileName());
}

CString CFileDialog::GetFileExt() const
{
    return CString(QFileInfo(GetPathName().ToQString()).suffix());
}

CString CFileDialog::GetFileTitle() const
{
    // completeBaseName drops just the last suffix: archiv.tar.gz gives archiv.tar, and GetFileExt
    // gives gz.
    return CString(QFileInfo(GetPathName().ToQString()).completeBaseName());
}

CString CFileDialog::GetFolderPath() const
{
    return m_paths.empty() ? CString() : CString(QFileInfo(GetPathName().ToQString()).absolutePath());
}

POSITION CFileDialog::GetStartPosition() const
{
    return m_paths.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::intptr_t>(1));
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    // Positions are the index plus one: of two paths, 1 yields the first and moves to 2, 2 yields
    // the second and moves to null. Null wraps to a huge index and returns an empty string.
    const auto index = static_cast<size_t>(reinterpret_cast<std::intptr_t>(pos)) - 1;
    if (index >= m_paths.size()) {
        pos = nullptr;
        return CString();
    }
    pos = index + 1 < m_paths.size() ? reinterpret_cast<POSITION>(static_cast<std::intptr_t>(index + 2)) : nullptr;
    return m_paths[index];
}
