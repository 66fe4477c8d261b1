#pragma once
// CDesktopButton: the program's push button that paints itself: a face
// colour of its own, a picture centred on the face, the caption (several
// lines at '\n') and square or rounded corners. The pressed look follows the
// mouse, and WaitForModalDialog holds it for a while (a drag, a dialog the
// button opened) without blocking.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/CButton.h"

#include <QImage>

class CDC;

class CDesktopButton : public CButton {
    DECLARE_DYNAMIC(CDesktopButton)
public:
    CDesktopButton() = default;

    // Colour 0 is the face, 1 the caption; the value 0 gives back the
    // system's colour. FALSE for any other index.
    BOOL SetColor(int index, COLORREF colour);
    COLORREF GetColor(int index) const;
    // The picture shown centred on the face (scaled down when larger); an
    // empty path clears it. FALSE, and no picture, when the file is missing
    // or no picture.
    BOOL SetBitmapFile(const CString& path);
    // The picture registered as a bitmap resource under the id; FALSE, and
    // no picture, when there is none.
    BOOL SetBitmapId(UINT id);
    BOOL HasBitmap() const { return m_picture.isNull() ? FALSE : TRUE; }
    void SetSquareCorners(BOOL square);
    // Shows the pressed look now and for `ms` milliseconds at most; a new
    // call starts the time again, 0 or less ends it now.
    void WaitForModalDialog(int ms);
    BOOL IsPressedShown() const { return m_holdPressed ? TRUE : FALSE; }

protected:
    // Paints what lies on the face inside `inner`: the picture, then the
    // caption. Derived buttons paint their own pictures here.
    virtual void DrawContent(CDC& dc, const CRect& inner);
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    COLORREF faceColor() const;
    COLORREF textColor() const;

private:
    static constexpr UINT_PTR kPressedTimer = 0x4445;
    COLORREF m_face = 0;
    COLORREF m_text = 0;
    QImage m_picture;
    bool m_square = false;
    bool m_holdPressed = false;
};
