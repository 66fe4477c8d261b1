#pragma once
// CCoolToolBar: the main toolbar, filled button by button from the image
// strips of the support folder. A standard command takes the desktop's
// themed icon when the desktop names an icon theme, else ours; a button
// whose image is missing shows its tooltip text instead. Every image also
// stands beside the command's menu entries.

#include "platform/mfc/win/CMFCBars.h"

#include <QImage>

class CCoolToolBar : public CMFCToolBar {
    DECLARE_DYNAMIC(CCoolToolBar)
public:
    // Appends a button for `id` with image `index` of `images` (a strip of
    // 20 x 20 images; null, or an index outside it: no image); id 0 is a
    // separator and takes no image. `flag` is kept with the button as
    // given (0 for the first row's separators, else 1).
    // The bar shows the added buttons after RecalcLayout.
    void addButton(const QImage* images, int index, UINT id, int flag);
    void RecalcLayout() { rebuild(); }
    int GetButtonFlag(int nIndex) const;

private:
    std::vector<int> m_flags;
};
