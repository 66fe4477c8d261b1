#pragma once
// What the frame's command table needs of the windows, answered by the main
// frame: its view, trees, panes and placement, and the outside dialogs the
// commands open (their input through OutsideDialogs, which a test answers).

#include "app/FrameCommands.h"

#include <functional>

class CMainFrame;

class MainFrameCommandHost : public FrameCommands::Host {
public:
    explicit MainFrameCommandHost(CMainFrame& frame) : m_frame(frame) {}

    ShellUi& Ui() override;
    bool FocusInTree() override;
    CProElement* ViewSelectedElement() override;
    UINT CurrentModuleId() override;
    CString Translate(const char* text) override;
    bool CommitView() override;
    void ReloadView() override;
    void UpdateAllViews() override;
    bool ShowsModuleOverview() override;
    bool SwitchToEmptyView() override;
    CProElement* CurrentElement() override;
    int FocusedControlId() override;
    void RefreshTree(CProElement* element) override;
    void ClearOutputPage() override;
    void SelectOutputTab(int index) override;
    bool InternMode() override;
    std::vector<CString> StyleFiles() override;
    CString StyleFile() override;
    // Kept as the settings' choice (the visual manager takes its colours at the next start); the frame is redrawn.
    void SetStyleFile(const CString& file) override;
    bool ErrorSound() override;
    void SetErrorSound(bool on) override;
    QRect WorkArea() override;
    void PlaceFrame(const QRect& rect) override;
    bool PromptSaveFile(CString& path, const CString& title, const CString& filter) override;
    CString DocumentPath() override;
    bool RestoreTabShown() override;
    void ShowRestoreTab(bool show) override;
    void NewProject() override;
    void ResetWorkbenchTabs() override;
    void UpdateFrameTitle() override;
    bool ActivateModuleButton(UINT id) override;
    void RebuildCurrentView() override;
    bool FindReplaceDialog(CProElement* element) override;
    bool RoomCopyDialog() override;
    bool ComponentExchangeDialog(const CString& title, const std::vector<CProElement*>& surfaces) override;
    bool TableColourDialog() override;
    bool UserStandardsDialog(bool second) override;
    bool ColourDialog() override;
    void SetWaitCursor(bool on) override;
    void RenameMenuTerms(const CString& sections, const CString& apartments) override;

private:
    CMainFrame& m_frame;
};
