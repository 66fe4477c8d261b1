#pragma once
// The main frame's menu and toolbar commands as a table: for each command
// id its state in the menu (enabled, checked, removed) and its effect. The
// logic is plain; what only windows know or do (the view, the trees, the
// panes, dialogs) the frame gives through FrameCommands::Host. The frame
// asks the table before its own message map (Update for the command-UI
// pass, Execute for the command itself).

#include "app/CadCommands.h"
#include "app/ShellUi.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"

#include <QRect>

#include <optional>

class CProElement;
class CProjekt;

struct CommandUi {
    bool enabled = true;
    int check = -1; // -1: no check mark of its own, else 0 or 1
    bool removed = false;
};

class FrameCommands {
public:
    class Host : public CadCommands::Host {
    public:
        // The module view's commit (UpdateData(TRUE)); false: it keeps its data.
        virtual bool CommitView() = 0;
        virtual void ReloadView() = 0;
        virtual void UpdateAllViews() = 0;
        // Whether the module area shows the module overview.
        virtual bool ShowsModuleOverview() = 0;
        virtual bool SwitchToEmptyView() = 0;
        virtual CProElement* CurrentElement() = 0;
        // The focused control's id, 0 without one.
        virtual int FocusedControlId() = 0;
        virtual void RefreshTree(CProElement* element) = 0;
        virtual void ClearOutputPage() = 0;
        virtual void SelectOutputTab(int index) = 0;
        virtual bool InternMode() = 0;
        // The application styles of the support folder's "Styles" list, and the chosen one (a file name).
        virtual std::vector<CString> StyleFiles() = 0;
        virtual CString StyleFile() = 0;
        virtual void SetStyleFile(const CString& file) = 0;
        virtual bool ErrorSound() = 0;
        virtual void SetErrorSound(bool on) = 0;
        // The work area of the screen the frame is on, and the normal placement of the frame.
        virtual QRect WorkArea() = 0;
        virtual void PlaceFrame(const QRect& rect) = 0;
        // The file the user names for saving; false when cancelled.
        virtual bool PromptSaveFile(CString& path, const CString& title, const CString& filter) = 0;
        virtual CString DocumentPath() = 0;
        // The workbench's project-restore tab: shown, and showing or hiding it.
        virtual bool RestoreTabShown() = 0;
        virtual void ShowRestoreTab(bool show) = 0;
        // The application's new-file command; the workbench tab set to none and then to the first.
        virtual void NewProject() = 0;
        virtual void ResetWorkbenchTabs() = 0;
        virtual void UpdateFrameTitle() = 0;
        // The workbench module whose button carries the command id; false when none does.
        virtual bool ActivateModuleButton(UINT id) = 0;
        // The current element's view made anew: the cached views go, the element is shown again.
        virtual void RebuildCurrentView() = 0;
        // The outside dialogs; each answers whether it changed project data.
        // The project core's element-data dialog (showEdmDialog): finds and
        // replaces text in names and text properties below the element.
        virtual bool FindReplaceDialog(CProElement* element) = 0;
        // kivDialogRoomCopy: the current storey's or apartment's rooms to a chosen storey.
        virtual bool RoomCopyDialog() = 0;
        // CProjekt::DialogUWertTausch: a component for the listed heating surfaces.
        virtual bool ComponentExchangeDialog(const CString& title, const std::vector<CProElement*>& surfaces) = 0;
        // COptColorDlg: the table colours.
        virtual bool TableColourDialog() = 0;
        // CUserStandardsManagerDlg: the user standards' files (only those that
        // differ from the shipped ones), a shipped one put back after a question.
        virtual bool UserStandardsDialog(bool onlyChanged) = 0;
        // CColorPropertyDlg: the program's colours (intern mode).
        virtual bool ColourDialog() = 0;
        // The wait cursor on (calls nest) or off again.
        virtual void SetWaitCursor(bool on) = 0;
        // The menu's tree-view entries (12105, 12106) take these texts.
        virtual void RenameMenuTerms(const CString& sections, const CString& apartments) = 0;
    };

    static constexpr const char* ExportUnavailableText = "Dieser Export ist in dieser Ausgabe nicht verfügbar.";
    static constexpr const char* RemoteSupportMissingText = "Das Fernwartungsprogramm %s wurde nicht gefunden.";
    static constexpr const char* OnlineUpdateFailedText = "Online-Update konnte nicht gestartet werden.";
    // The standard size's rectangle before it is fitted to the screen.
    static constexpr int StandardLeft = 10, StandardTop = 10, StandardRight = 1600, StandardBottom = 1000;

    FrameCommands(CProjekt& prj, Host& host) : m_prj(prj), m_host(host), m_cad(prj, host) {}

    // The command's state; nothing for a command not in the table.
    std::optional<CommandUi> Update(UINT id);
    // Runs the command; false for a command not in the table (it goes on to the message map).
    bool Execute(UINT id);

    // 12111's rectangle fitted into the work area (moved in, then cut to it).
    static QRect StandardRect(const QRect& workArea);
    // 1433: every heating surface from `element` down, breadth-first, without a component reference.
    static std::vector<CProElement*> SurfacesWithoutComponent(CProElement* element);
    // 32857: the remote-support tool's path, empty when no candidate exists.
    static CString RemoteSupportPath(const CString& name);

private:
    void runMessages(bool allErrors);
    void toggleRestoreTab();
    void startRemoteSupport();
    void startOnlineUpdate();
    void startProjectManager();
    void writeMaterialFile();
    void exchangeComponents();
    bool afterDialog(bool changed, bool calculateAll);

    CProjekt& m_prj;
    Host& m_host;
    CadCommands m_cad;
};
