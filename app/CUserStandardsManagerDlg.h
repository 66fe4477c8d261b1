#pragma once
// CUserStandardsManagerDlg: "Benutzeranpassungen verwalten": the user's own
// standards files (below the user standards folder) in a list; "Wieder-
// herstellen" puts the file the program ships back in place of the chosen
// one, after a question. With `onlyChanged` the list holds only the files
// that differ from the shipped ones. The window keeps its place
// ("UserStandardsManagerDlg_WndPos" in the application's settings key).

#include "platform/basekit/win/CDialogExt.h"

#include <QStringList>

class CUserStandardsManagerDlg : public CDialogExt {
public:
    enum { IDC_FILES = 1001, IDC_RESTORE = 1002, IDC_NOTE = 1003 };
    static constexpr const char* PositionValue = "UserStandardsManagerDlg_WndPos";

    // `shippedFolder`: the files of this program's revision that the user's replace.
    CUserStandardsManagerDlg(const CString& userFolder, const CString& shippedFolder, bool onlyChanged,
                             CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    const QStringList& Files() const { return m_files; }
    // Whether a shipped file was put back.
    bool Restored() const { return m_restored; }

protected:
    void OnSelChange();
    void OnRestore();
    DECLARE_MESSAGE_MAP()

private:
    void fill();
    CString m_user, m_shipped;
    bool m_onlyChanged;
    QStringList m_files;
    bool m_restored = false;
};
