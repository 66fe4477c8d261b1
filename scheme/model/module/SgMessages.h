#pragma once
// The private window messages of the scheme editor's windows: what the
// plug-ins' views send to the hosted generator and settings windows, what
// the palette and cell buttons send while a symbol is dragged, and what the
// section dialog sends. One list, so the senders and the editor agree.

namespace SgMessages {

// From the plug-ins' scheme and settings views.
constexpr unsigned WM_SG_RELOAD = 0x933;              // -, -
constexpr unsigned WM_SG_REFRESH = 0x934;             // -, -
constexpr unsigned WM_SG_SELECT_STOREY = 0x935;       // storey index, -
constexpr unsigned WM_SG_SELECT_SYMBOLS = 0x936;      // count, SG::tSymbolPos array
constexpr unsigned WM_SG_OPTIONS_LOAD = 0x937;        // 0, 0
constexpr unsigned WM_SG_OPTIONS_SAVE = 0x938;        // 0, 0
constexpr unsigned WM_SG_STOREY_OPTIONS_SAVE = 0x939; // 0, 0; 0 answers a refused exchange
constexpr unsigned WM_SG_SAVE_SCHEME = 0x93A;         // 0 file, 1 drawing
constexpr unsigned WM_SG_SHOW_DRAW_ERRORS = 0x93B;    // -, -
constexpr unsigned WM_SG_IMPORT_SCHEME = 0x93C;       // source net type, scheme text

// From the section dialog.
constexpr unsigned WM_SG_SECTION_MARK = 0x978;
constexpr unsigned WM_SG_SECTION_UNMARK = 0x979;

// From the palette.
constexpr unsigned WM_SG_PALETTE_PAGE = 0xA68; // page index

// Drag and drop between the palette, the cell buttons and the generator.
// Drops carry (target control id << 16) | source control id and the copy flag.
constexpr unsigned WM_SG_DROP_QUERY = 0x9DC;         // drag group; TRUE accepts
constexpr unsigned WM_SG_DROP_RISER_CELL = 0x9DD;    // ids, copy flag
constexpr unsigned WM_SG_DROP_SYMBOL = 0x9DE;        // ids, copy flag
constexpr unsigned WM_SG_DROP_ELEMENT = 0x9DF;       // target id << 16, element
constexpr unsigned WM_SG_ELEMENT_DROP_QUERY = 0x9E0; // target id << 16, element

constexpr unsigned DropIds(unsigned targetId, unsigned sourceId) { return (targetId << 16) | (sourceId & 0xFFFF); }
constexpr unsigned DropTarget(unsigned ids) { return ids >> 16; }
constexpr unsigned DropSource(unsigned ids) { return ids & 0xFFFF; }

} // namespace SgMessages
