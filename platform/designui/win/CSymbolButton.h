#pragma once
// CSymbolButton: a palette button that shows a symbol's slide, scaled into
// the face. A slide that is missing or cannot be read leaves the button
// without picture.

#include "platform/basekit/win/CDesktopButton.h"
#include "platform/designui/SlideFile.h"

class CSymbolButton : public CDesktopButton {
    DECLARE_DYNAMIC(CSymbolButton)
public:
    CSymbolButton() = default;

    // An empty path clears the slide. FALSE (no picture) when the file is
    // missing or not a slide.
    BOOL SetSlideFile(const CString& path);
    const CString& GetSlideFile() const { return m_slidePath; }
    BOOL HasSlide() const { return m_slide.IsEmpty() ? FALSE : TRUE; }

protected:
    void DrawContent(CDC& dc, const CRect& inner) override;

private:
    CString m_slidePath;
    SlideFile m_slide;
};
