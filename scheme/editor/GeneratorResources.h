#pragma once
// The scheme generator's resources, defined in code: the embedded dialog
// layout, the palette layout, the drag cursors and the new-strang picture.
// They are registered once, when the first editor window is made, under the
// editor's resource module, which is current while the window is created.

#include "platform/mfc/win/WinDef.h"

namespace GeneratorRes {

constexpr UINT IDD_SCHEME_GENERATOR = 4024; // embedded layout (child window)
constexpr UINT IDD_SYMBOL_PALETTE = 4025;   // the symbol palette

// Controls of the embedded layout.
constexpr UINT IDC_STRANG_NAME = 2531;
constexpr UINT IDC_HSCROLL = 2541;
constexpr UINT IDC_NEW_STRANG_LEFT = 2549;
constexpr UINT IDC_NEW_STRANG_RIGHT = 2550;
constexpr UINT IDC_GRID_FRAME = 2551;
constexpr UINT IDC_PALETTE_PAGES = 2682;   // the palette's page combo box
constexpr UINT IDC_PALETTE_PLACE = 2683;   // hidden placeholder of the palette
constexpr UINT IDC_VSCROLL = 2686;

// Commands of the generator without buttons in the embedded layout.
constexpr UINT IDC_CMD_IMPORT = 2530;
constexpr UINT IDC_CMD_LOAD = 2533;
constexpr UINT IDC_CMD_SAVE = 2534;
constexpr UINT IDC_CMD_NEW = 2535;
constexpr UINT IDC_CMD_DRAW = 2539;
constexpr UINT IDC_CMD_OPTIONS = 2546;
constexpr UINT IDC_UNDO = 2684;
constexpr UINT IDC_REDO = 2685;

// Cursors of a running drag.
constexpr UINT IDC_DRAG_NODROP = 2100;
constexpr UINT IDC_DRAG_COPY = 2101;
constexpr UINT IDC_DRAG_MOVE = 2102;
constexpr UINT IDC_DRAG_OUTSIDE = 2103;    // dropped beside the grid: removed

// The picture of the new-strang buttons.
constexpr UINT IDB_NEW_STRANG = 2012;

// The handle the editor's resources are registered under.
HINSTANCE ResourceModule();
// Registers the templates, cursors and picture; later calls do nothing.
void Register();

} // namespace GeneratorRes
