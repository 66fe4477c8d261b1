#pragma once
// The button of a generator cell, a strang button or a palette symbol: a
// symbol button that can also draw the strang's coloured pipes (the strang's
// own cells), act as a switch (the strang buttons, the selected strang's one
// is on) and carry symbols by drag and drop.
//
// Dragging: a button that went down and then moved 4 pixels or more in x or
// y starts a drag and takes the mouse. While dragging, the window under the
// cursor is asked WM_SG_DROP_QUERY with the button's drag group; on release
// the accepting window (never the button itself) gets WM_SG_DROP_SYMBOL
// (group 0) or WM_SG_DROP_RISER_CELL (group above 0) with the target's and
// this button's control ids and the copy flag. A button that receives a drop
// hands it on to its parent, the generator; so it does with the project's
// element drags, as the generator's element messages.

#include "platform/designui/win/CSymbolButton.h"

#include <vector>

class CSgSymbolButton : public CSymbolButton {
    DECLARE_DYNAMIC(CSgSymbolButton)
public:
    // The distance in x or y from the button-down that starts a drag.
    static constexpr int DragStartDistance = 4;

    CSgSymbolButton() = default;

    // Kept for the callers' sake: the button never becomes the dialog's default.
    void SetNoDefaultButton(BOOL noDefault) { m_noDefault = noDefault != FALSE; }
    void SetDrawRoundCorners(BOOL round) { SetSquareCorners(round ? FALSE : TRUE); }
    // A switch shows its on state sunk in.
    void SetActAsSwitch(BOOL actAsSwitch, BOOL on);
    void SetSwitchOn(BOOL on);
    BOOL IsSwitchOn() const { return m_switchOn ? TRUE : FALSE; }

    // 0 for symbol cells, strang buttons and palette buttons, 1 for strang
    // cells; a drop is taken only from a button of the same group.
    void SetDragGroup(int group) { m_dragGroup = group; }
    int GetDragGroup() const { return m_dragGroup; }
    // Strang buttons start no drag; palette buttons take no drop and always copy.
    void SetNoDrag(BOOL noDrag) { m_noDrag = noDrag != FALSE; }
    void SetNoDrop(BOOL noDrop) { m_noDrop = noDrop != FALSE; }
    void SetAlwaysCopy(BOOL alwaysCopy) { m_alwaysCopy = alwaysCopy != FALSE; }

    // Not dragging itself, not marked no drop, and the same drag group.
    BOOL AcceptsDrop(int group) const;
    // 1 for always-copy buttons, else while Ctrl is held.
    BOOL IsCopyDrag() const;
    BOOL IsDragging() const { return m_dragging ? TRUE : FALSE; }
    // Ends a running drag without a drop: cursor and mouse given back.
    void CancelDrag();

    // The pipes drawn upright through the face, 4 pixels apart, centred;
    // drawn only while the pipe flag is set.
    void SetPipeColours(const std::vector<COLORREF>& colours);
    const std::vector<COLORREF>& GetPipeColours() const { return m_pipeColours; }
    void SetPipeFlag(BOOL on);
    BOOL GetPipeFlag() const { return m_pipeFlag ? TRUE : FALSE; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawContent(CDC& dc, const CRect& inner) override;

private:
    void onButtonDown(LPARAM lParam);
    void onMouseMove(LPARAM lParam);
    void onButtonUp(LPARAM lParam);
    void startDrag();
    // Gives back cursor and capture and holds the pressed look briefly.
    void stopDrag();
    // The window under a point of this button's client area that accepts
    // this button's drag group, or null.
    CWnd* acceptingWindowAt(LPARAM lParam) const;
    void showDragCursor(CWnd* target) const;
    // The parent's answer; 0 when this button takes no symbol drops.
    LRESULT forwardElementMessage(UINT asMessage, LPARAM lParam);

    bool m_noDefault = false;
    bool m_switch = false;
    bool m_switchOn = false;
    int m_dragGroup = 0;
    bool m_noDrag = false;
    bool m_noDrop = false;
    bool m_alwaysCopy = false;
    bool m_dragging = false;
    bool m_buttonDown = false;
    bool m_ctrlHeld = false;
    CPoint m_downPoint;   // client point of the button-down
    CWnd* m_lastTarget = nullptr;
    HCURSOR m_savedCursor = nullptr;
    bool m_pipeFlag = false;
    std::vector<COLORREF> m_pipeColours;
};
