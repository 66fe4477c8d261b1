#pragma once
// The button of a generator cell or strang: a symbol button that can also
// draw the strang's coloured pipes (the strang's own cells), act as a switch
// (the strang buttons, the selected strang's one is on) and carry a drag
// group (0: no drag; the generator gives its symbol cells and strang cells
// their groups). Dragging itself is the palette's and the drops' work.

#include "platform/designui/win/CSymbolButton.h"

#include <vector>

class CSgSymbolButton : public CSymbolButton {
    DECLARE_DYNAMIC(CSgSymbolButton)
public:
    CSgSymbolButton() = default;

    // Kept for the callers' sake: the button never becomes the dialog's default.
    void SetNoDefaultButton(BOOL noDefault) { m_noDefault = noDefault != FALSE; }
    void SetDrawRoundCorners(BOOL round) { SetSquareCorners(round ? FALSE : TRUE); }
    // A switch shows its on state sunk in.
    void SetActAsSwitch(BOOL actAsSwitch, BOOL on);
    void SetSwitchOn(BOOL on);
    BOOL IsSwitchOn() const { return m_switchOn ? TRUE : FALSE; }

    void SetDragGroup(int group) { m_dragGroup = group; }
    int GetDragGroup() const { return m_dragGroup; }

    // The pipes drawn upright through the face, 4 pixels apart, centred;
    // drawn only while the pipe flag is set.
    void SetPipeColours(const std::vector<COLORREF>& colours);
    const std::vector<COLORREF>& GetPipeColours() const { return m_pipeColours; }
    void SetPipeFlag(BOOL on);
    BOOL GetPipeFlag() const { return m_pipeFlag ? TRUE : FALSE; }

protected:
    void DrawContent(CDC& dc, const CRect& inner) override;

private:
    bool m_noDefault = false;
    bool m_switch = false;
    bool m_switchOn = false;
    int m_dragGroup = 0;
    bool m_pipeFlag = false;
    std::vector<COLORREF> m_pipeColours;
};
