/*
 * Fills the toolbar from fixed tables that pair an image index with a command id. Each row is
 * drawn from one image strip, and the base strip serves both the first and the last row. The
 * layout is calculated once, after all buttons are in.
 */
#include "app/MainToolBar.h"

#include "app/CCoolToolBar.h"
#include "app/ToolbarStrips.h"
#include "platform/basekit/CLogger.h"

#include <vector>

namespace {

struct Entry {
    int image; // -1 for a separator
    UINT id;   // 0 for a separator
};
constexpr Entry kSeparator{-1, 0};

const std::vector<Entry> kBaseRow = {
    {0, 57600}, {1, 57601}, {2, 57603}, {16, 12208}, kSeparator, {3, 57643}, {4, 57644}, kSeparator,
    {5, 57635}, {6, 57634}, {7, 57637}, {18, 12322}, kSeparator, {9, 57609}, kSeparator, {10, 12147},
    {11, 12148}, kSeparator, {12, 12107}, {13, 12139}, {17, 12116}, kSeparator, {14, 12137},
};
// Image indexes count within this row's own strip, so 0 here is a different picture from 0 in
// kBaseRow. The leading separator sets the row off from the one before.
const std::vector<Entry> kCadRow = {
    kSeparator, {0, 12109}, {1, 30201}, {2, 30203}, {3, 30209}, {4, 12141}, kSeparator, {5, 12110},
    {6, 30210}, kSeparator, {7, 30211}, {8, 12140}, {9, 30200}, kSeparator, {10, 12142},
};
const std::vector<Entry> kEndRow = {kSeparator, {15, 57664}};

QImage strip(const CString& folder, const char* name)
{
    CString error;
    QImage images = LoadToolbarStrip(folder, name, error);
    if (images.isNull()) CLogger::Write("Symbolleiste", error);
    return images;
}

// Id 0 decides what is a separator; the -1 image is not tested.
void addRow(CCoolToolBar& bar, const QImage& images, const std::vector<Entry>& row, bool firstRow)
{
    for (const Entry& e : row) {
        if (e.id == 0) bar.addButton(nullptr, -1, 0, firstRow ? 0 : 1);
        else bar.addButton(&images, e.image, e.id, 1);
    }
}

} // namespace

void FillMainToolBar(CCoolToolBar& bar, bool withCad, const CString& supportFolder)
{
    const QImage base = strip(supportFolder, "BaseToolbar.bmp");
    addRow(bar, base, kBaseRow, true);
    if (withCad) addRow(bar, strip(supportFolder, "AcadToolbar.bmp"), kCadRow, false);
    addRow(bar, base, kEndRow, false);
    bar.RecalcLayout();
}
