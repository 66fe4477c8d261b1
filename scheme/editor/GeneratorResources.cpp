/*
 * Supplies the dialogs, cursors and pictures of the generator from code instead of a resource
 * file. Register enters them into the resource tables under the handle that ResourceModule
 * returns, except the cursors, which are entered by id alone. The generator's and the palette's
 * templates are laid out here, while the other dialogs deliver theirs through their Layout
 * functions. The pictures are painted with QPainter into transparent images. Register has to run
 * before a dialog, cursor or menu picture is looked up by its id.
 */
#include "scheme/editor/GeneratorResources.h"

#include "scheme/editor/CDlgConsumerArmaturesHeating.h"
#include "scheme/editor/CDlgRadiatorZeq.h"
#include "scheme/editor/CDlgSgCatalogSelection.h"
#include "scheme/editor/CDlgSgCopyStorey.h"
#include "scheme/editor/CDlgSgCopyStrang.h"
#include "scheme/editor/CDlgSgSection.h"
#include "scheme/editor/CDlgSgStrangSection.h"
#include "scheme/editor/CDlgSgGasMeterOptions.h"
#include "scheme/editor/CDlgSgHotWaterTank.h"
#include "scheme/editor/CDlgSgHouseConnection.h"
#include "scheme/editor/CDlgSgOptionsGas.h"
#include "scheme/editor/CDlgSgOptionsHeating.h"
#include "scheme/editor/CDlgSgOptionsSanitary.h"
#include "scheme/editor/CDlgSgOptionsSanitaryZeq.h"
#include "scheme/editor/CDlgSgOptionsSewerage.h"
#include "scheme/editor/CDlgSgStoreyOptions.h"
#include "scheme/editor/CDlgSgWaterHeater.h"
#include "scheme/editor/CDlgSgStrangOptionsGas.h"
#include "scheme/editor/CDlgSgStrangOptionsHeating.h"
#include "scheme/editor/CDlgSgStrangOptionsSanitary.h"
#include "scheme/editor/CDlgSgStrangOptionsSewerage.h"
#include "scheme/editor/GeneratorMenuEntries.h"

#include "platform/mfc/win/Cursors.h"
#include "platform/mfc/win/DialogTemplate.h"
#include "platform/mfc/win/Resources.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace GeneratorRes {

namespace {

// Any unique address serves as the module's handle for the resource chain.
char g_resourceModuleTag;

// The parts share edges: the horizontal scroll bar spans the grid frame from x 142 to 600, the
// vertical one from y 5 to 389. Whoever resizes the frame here has to move both bars with it.
CDialogTemplate generatorLayout()
{
    // Child of the scheme view, 621 x 438 dialog units; the grid's buttons
    // are made at run time.
    CDialogTemplate t(CString(), CRect(0, 0, 621, 438), WS_CHILD | DS_SETFONT);
    t.AddClass(u"STATIC", IDC_PALETTE_PLACE, CRect(6, 5, 138, 389), CString(), SS_LEFT);
    t.Add(CtlKind::Static, IDC_GRID_FRAME, CRect(142, 5, 600, 389));
    t.Add(CtlKind::ScrollBar, IDC_HSCROLL, CRect(142, 391, 600, 403), CString(), SBS_HORZ);
    t.Add(CtlKind::ScrollBar, IDC_VSCROLL, CRect(602, 5, 615, 389), CString(), SBS_VERT);
    t.Add(CtlKind::Edit, IDC_STRANG_NAME, CRect(283, 405, 459, 417), CString(), ES_CENTER | ES_AUTOHSCROLL);
    // Placed beside the strang buttons at run time.
    t.Add(CtlKind::PushButton, IDC_NEW_STRANG_LEFT, CRect(263, 420, 279, 434));
    t.Add(CtlKind::PushButton, IDC_NEW_STRANG_RIGHT, CRect(463, 420, 479, 434));
    return t;
}

// The size matches the placeholder in generatorLayout: 138 - 6 = 132 wide and 389 - 5 = 384 high.
// PlacePalette later moves the window onto that placeholder.
CDialogTemplate paletteLayout()
{
    CDialogTemplate t(CString(), CRect(0, 0, 132, 384), WS_CHILD | DS_SETFONT);
    // For a drop-down combo box the height includes the opened list, so the 118 units are not the
    // height of the closed control.
    t.Add(CtlKind::ComboBox, IDC_PALETTE_PAGES, CRect(2, 2, 130, 120), CString(), CBS_DROPDOWNLIST | WS_VSCROLL);
    return t;
}

// QImage leaves the pixels of a new image uninitialised, so the fill is what makes the background
// transparent. The format needs an alpha channel for that.
QImage emptyImage(int cx, int cy)
{
    QImage image(cx, cy, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The arrow every drag cursor starts from, with its tip at (0, 0).
void drawArrow(QPainter& p)
{
    QPainterPath arrow;
    arrow.moveTo(0, 0);
    arrow.lineTo(0, 16);
    arrow.lineTo(4, 12);
    arrow.lineTo(7, 18);
    arrow.lineTo(9, 17);
    arrow.lineTo(6, 11);
    arrow.lineTo(11, 11);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

// The sign drawn beside the arrow; each value belongs to one of the four drag cursors in Register.
enum class Badge { NoDrop, Copy, Move, Outside };

// Paints the common arrow first and then the sign to its lower right. Antialiasing is off so that
// the edges stay hard at this small size.
QImage dragCursor(Badge badge)
{
    QImage image = emptyImage(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    drawArrow(p);
    // The arrow reaches to x 11, so the box starts just right of it. It covers x 12 to 25 and y 16
    // to 27, well inside the 32 pixels.
    const QRect box(12, 16, 14, 12);
    switch (badge) {
    case Badge::NoDrop:
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRect(13, 15, 12, 12));
        p.drawLine(15, 25, 23, 17);
        break;
    case Badge::Copy:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(box);
        // QRect counts its last pixel, so right is 25 and bottom 27, and the centre rounds down to
        // (18, 21). The plus therefore runs from y 19 to 24 and from x 15 to 22.
        p.drawLine(box.center().x(), box.top() + 3, box.center().x(), box.bottom() - 3);
        p.drawLine(box.left() + 3, box.center().y(), box.right() - 3, box.center().y());
        break;
    case Badge::Move:
        // The dashed, unfilled box tells moving apart from copying, which has a solid white one.
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        break;
    case Badge::Outside:
        // A cross: the symbol leaves the scheme.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(box);
        // The pen changes after the box is drawn, so the frame stays thin and black while the
        // cross is thick and red.
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(box.left() + 3, box.top() + 3, box.right() - 3, box.bottom() - 3);
        p.drawLine(box.left() + 3, box.bottom() - 3, box.right() - 3, box.top() + 3);
        break;
    }
    return image;
}

// A green plus on the new-strang buttons.
QImage newStrangPicture()
{
    QImage image = emptyImage(12, 12);
    QPainter p(&image);
    // Two bars, 2 by 10 and 10 by 2 pixels, cross in the middle and leave a margin of one pixel on
    // each side.
    p.fillRect(QRect(5, 1, 2, 10), QColor(0, 128, 0));
    p.fillRect(QRect(1, 5, 10, 2), QColor(0, 128, 0));
    return image;
}

// The menu pictures, drawn at their menu sizes.
QPainter& penned(QPainter& p, const QColor& colour)
{
    // Hands the painter back so that a first line can be chained to the call. The pen stays set
    // for what is drawn afterwards.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(colour, 1));
    return p;
}

// A riser line and an arrow across it: the side that is mirrored to the other.
QImage mirrorPicture(bool left)
{
    QImage image = emptyImage(9, 13);
    QPainter p(&image);
    penned(p, Qt::black).drawLine(4, 0, 4, 12);
    p.setPen(QPen(QColor(0, 0, 160), 1));
    const int from = left ? 0 : 8, to = left ? 8 : 0, tip = left ? -1 : 1;
    p.drawLine(from, 6, to, 6);
    p.drawLine(to, 6, to - 2 * tip, 4);
    p.drawLine(to, 6, to - 2 * tip, 8);
    return image;
}

// A radiator with its supply and return: the last on the left, in series,
// the last on the right.
QImage radiatorPicture(int mode)
{
    // The mode has the same meaning as the ConnMode0 to ConnMode2 entries that show the picture.
    QImage image = emptyImage(19, 19);
    QPainter p(&image);
    penned(p, Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(5, 3, 8, 12);
    for (int x = 7; x <= 11; x += 2) p.drawLine(x, 5, x, 13);
    p.setPen(QPen(QColor(200, 0, 0), 1));
    // Red is the supply at y 5, blue the return at y 13. Mode 0 draws just the left stubs, mode 2
    // just the right ones and mode 1 both. The stubs end at x 4 and start at x 14, touching the
    // outline at 5 and 13.
    if (mode != 2) p.drawLine(0, 5, 4, 5);
    if (mode != 0) p.drawLine(14, 5, 18, 5);
    p.setPen(QPen(QColor(0, 0, 200), 1));
    if (mode != 2) p.drawLine(0, 13, 4, 13);
    if (mode != 0) p.drawLine(14, 13, 18, 13);
    return image;
}

// A branch off a line: to the left, against the flow, to the right.
QImage branchPicture(int mode)
{
    // Modes 0, 1 and 2 belong to the entries ConnMode3, ConnMode4 and ConnMode5, so the numbers
    // here are not the connection modes.
    QImage image = emptyImage(27, 10);
    QPainter p(&image);
    penned(p, Qt::black).drawLine(0, 8, 26, 8);
    const int x = mode == 0 ? 6 : mode == 1 ? 13 : 20;
    p.drawLine(x, 8, x, 1);
    // The side branches get one half of an arrow head, the middle one both. Mode 2, for example,
    // stands at x 20 and has a stroke from (20, 1) to (22, 3).
    const int tip = mode == 1 ? 0 : (mode == 0 ? -1 : 1);
    if (tip != 0) {
        p.drawLine(x, 1, x + 2 * tip, 3);
    } else {
        p.drawLine(x - 2, 3, x, 1);
        p.drawLine(x + 2, 3, x, 1);
    }
    return image;
}

// Two sheets, the front one over the back one.
QImage copyPicture()
{
    QImage image = emptyImage(16, 13);
    QPainter p(&image);
    penned(p, Qt::black);
    p.setBrush(Qt::white);
    // The back sheet has to come first, because the white fill of the second one hides the
    // overlap. With its outline the front sheet reaches x 14 and y 12, the last row of the image.
    p.drawRect(1, 0, 8, 9);
    p.drawRect(6, 3, 8, 9);
    return image;
}

// A red cross.
QImage removePicture()
{
    QImage image = emptyImage(12, 13);
    QPainter p(&image);
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawLine(2, 3, 9, 10);
    p.drawLine(2, 10, 9, 3);
    return image;
}

} // namespace

// The handle points at a single char, so it serves as a key for registering and finding resources
// and not as a loaded module. It stays the same for the whole run.
HINSTANCE ResourceModule() { return reinterpret_cast<HINSTANCE>(&g_resourceModuleTag); }

// The work sits in the initialiser of a static local, so it runs on the first call and later calls
// return at once. The language also makes a second thread wait until the first has finished.
void Register()
{
    static const bool registered = [] {
        const HINSTANCE module = ResourceModule();
        AfxRegisterDialogTemplate(module, IDD_SCHEME_GENERATOR, generatorLayout());
        AfxRegisterDialogTemplate(module, IDD_SYMBOL_PALETTE, paletteLayout());
        AfxRegisterDialogTemplate(module, CDlgSgCopyStorey::IDD, CDlgSgCopyStorey::Layout());
        AfxRegisterDialogTemplate(module, CDlgConsumerArmaturesHeating::IDD, CDlgConsumerArmaturesHeating::Layout());
        AfxRegisterDialogTemplate(module, CDlgSgGasMeterOptions::IDD, CDlgSgGasMeterOptions::Layout());
        AfxRegisterDialogTemplate(module, CDlgSgHouseConnection::IDD, CDlgSgHouseConnection::Layout());
        AfxRegisterDialogTemplate(module, CDlgSgHotWaterTank::IDD, CDlgSgHotWaterTank::Layout());
        AfxRegisterDialogTemplate(module, CDlgSgWaterHeater::IDD, CDlgSgWaterHeater::Layout());
        AfxRegisterDialogTemplate(module, CDlgSgCopyStrang::IDD, CDlgSgCopyStrang::Layout());
        AfxRegisterDialogTemplate(module, CDlgRadiatorZeq::IDD, CDlgRadiatorZeq::Layout());
        AfxRegisterDialogTemplate(module, CDlgSgCatalogSelection::IDD, CDlgSgCatalogSelection::Layout());
        // Where one class serves several templates, its Layout takes the id and returns the
        // matching one. A new variant must be added to the list here as well.
        for (UINT id : {CDlgSgSection::IDD, CDlgSgSection::IDD_SEWERAGE})
            AfxRegisterDialogTemplate(module, id, CDlgSgSection::Layout(id));
        AfxRegisterDialogTemplate(module, CDlgSgStrangSection::IDD, CDlgSgStrangSection::Layout());
        for (UINT id : {CDlgSgStoreyOptions::IDD, CDlgSgStoreyOptions::IDD_PARTNER, CDlgSgStoreyOptions::IDD_VIEW})
            AfxRegisterDialogTemplate(module, id, CDlgSgStoreyOptions::Layout(id));
        AfxRegisterDialogTemplate(module, CDlgSgStrangOptionsHeating::IDD, CDlgSgStrangOptionsHeating::Layout());
        AfxRegisterDialogTemplate(module, CDlgSgStrangOptionsSanitary::IDD, CDlgSgStrangOptionsSanitary::Layout());
        AfxRegisterDialogTemplate(module, CDlgSgStrangOptionsSewerage::IDD, CDlgSgStrangOptionsSewerage::Layout());
        AfxRegisterDialogTemplate(module, CDlgSgStrangOptionsGas::IDD, CDlgSgStrangOptionsGas::Layout());
        // These ids come from different option dialogs but share the Layout of the base class,
        // which tells them apart by id.
        for (UINT id : {CDlgSgOptionsSanitaryZeq::IDD, CDlgSgOptionsSanitaryZeq::IDD_PARTNER, CDlgSgOptionsHeating::IDD,
                        CDlgSgOptionsGas::IDD, CDlgSgOptionsSewerage::IDD})
            AfxRegisterDialogTemplate(module, id, CDlgSgOptionsBase::Layout(id));
        AfxRegisterDialogTemplate(module, CDlgSgOptionsSanitary::IDD, CDlgSgOptionsSanitary::Layout());
        // The hot spot (0, 0) is the tip of the arrow from drawArrow; if the arrow is moved within
        // the image, these numbers have to follow.
        AfxRegisterCursor(IDC_DRAG_NODROP, dragCursor(Badge::NoDrop), 0, 0);
        AfxRegisterCursor(IDC_DRAG_COPY, dragCursor(Badge::Copy), 0, 0);
        AfxRegisterCursor(IDC_DRAG_MOVE, dragCursor(Badge::Move), 0, 0);
        AfxRegisterCursor(IDC_DRAG_OUTSIDE, dragCursor(Badge::Outside), 0, 0);
        AfxRegisterBitmap(module, IDB_NEW_STRANG, newStrangPicture());
        // The ids are the ones the menu entries carry as their Bitmap, so an id added to
        // GeneratorMenuIcons needs a picture registered here. The image sizes agree with those
        // noted beside the ids.
        AfxRegisterBitmap(module, GeneratorMenuIcons::MirrorLeft, mirrorPicture(true));
        AfxRegisterBitmap(module, GeneratorMenuIcons::MirrorRight, mirrorPicture(false));
        AfxRegisterBitmap(module, GeneratorMenuIcons::RadiatorLastLeft, radiatorPicture(0));
        AfxRegisterBitmap(module, GeneratorMenuIcons::RadiatorInSeries, radiatorPicture(1));
        AfxRegisterBitmap(module, GeneratorMenuIcons::RadiatorLastRight, radiatorPicture(2));
        AfxRegisterBitmap(module, GeneratorMenuIcons::BranchLeft, branchPicture(0));
        AfxRegisterBitmap(module, GeneratorMenuIcons::BranchCounter, branchPicture(1));
        AfxRegisterBitmap(module, GeneratorMenuIcons::BranchRight, branchPicture(2));
        AfxRegisterBitmap(module, GeneratorMenuIcons::Copy, copyPicture());
        AfxRegisterBitmap(module, GeneratorMenuIcons::Remove, removePicture());
        // The value itself is unused; it exists so that the static has something to be initialised
        // with.
        return true;
    }();
    (void)registered;
}

} // namespace GeneratorRes
