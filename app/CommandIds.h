#pragma once
// Command and message ids the main program handles.

#include "platform/mfc/Types.h"
// The framework's command ids (ID_FILE_NEW 57600, ID_FILE_OPEN 57601,
// ID_FILE_SAVE 57603, ID_FILE_SAVE_AS 57604, ID_APP_EXIT 57665).
#include "platform/mfc/win/AfxIds.h"
// WM_KIV_SHOW_ELEMENT, which the workbench sends too.
#include "platform/projectcore/KivMessages.h"
constexpr UINT ID_FILE_SAVE_WITHOUT_COMMENTS = 32844;

constexpr UINT ID_VIEW_FULLSCREEN = 32833;
constexpr UINT ID_OPTIONS_CONFIGURATION = 12137;
constexpr UINT ID_HELP_MAIN = 32863;
constexpr UINT ID_VIEW_DEFAULT_SIZE = 12111;
constexpr UINT ID_VIEW_COLOR_DIALOG = 32830;
constexpr UINT ID_HELP_TUTORIALS = 32847;

// The application's own commands besides the framework's.
constexpr UINT ID_CONFIGURATION = 12137;
constexpr UINT ID_BUILDING_FROM_CAD = 32791;
constexpr UINT ID_BUILDING_UPDATE_FROM_CAD = 32789;
constexpr UINT ID_MANUFACTURER_NEWS = 32860;
// The main frame renames its menu's tree-view entries with the project's terms.
constexpr UINT ID_KIV_MENU_TERMS = 12324;

// Service commands the project core and the modules send to the application
// (OnCmdMsg with the id; the arguments in nCode, pExtra and pHandlerInfo).
constexpr UINT ID_KIV_RESERVED = 1725;
constexpr UINT ID_KIV_REMOVE_MODULE = 1726;
constexpr UINT ID_KIV_IS_INTERN_MODE = 1727;
constexpr UINT ID_KIV_GET_CURRENT_MODULE = 1729;
constexpr UINT ID_KIV_SET_MODULE_ACTIVE = 1730;
constexpr UINT ID_KIV_APPLY_MODULE_STATES = 1731;
constexpr UINT ID_KIV_GET_SUBVIEW_INDEX = 1732;
constexpr UINT ID_KIV_IS_INTERN_MODE2 = 1733;
constexpr UINT ID_KIV_DELETE_TREE_ITEM = 1735;
constexpr UINT ID_KIV_GET_TREE_OF_ELEMENT = 1736;
constexpr UINT ID_KIV_INSERT_ELEMENT_TREE = 1737;
constexpr UINT ID_KIV_RELAYOUT_SUBTABS = 1738;
constexpr UINT ID_KIV_GET_HAND_CURSOR = 1739;
constexpr UINT ID_KIV_GET_CURRENT_ELEMENT = 1740;
constexpr UINT ID_KIV_GOTO_HISTORY_STEP = 1741;
constexpr UINT ID_VIEW_HISTORY_BACK = 12147;
constexpr UINT ID_VIEW_HISTORY_FORWARD = 12148;
constexpr UINT ID_VIEW_WORKBENCH = 32777;
constexpr UINT ID_VIEW_OUTPUT = 32787;

// The private messages of the main window.
#include "platform/projectcore/KivMessages.h"
