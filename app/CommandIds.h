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

// Service commands the project core and the modules send to the application
// (OnCmdMsg with the id; the arguments in nCode, pExtra and pHandlerInfo).
constexpr UINT ID_KIV_RESERVED = 1725;
constexpr UINT ID_KIV_REMOVE_MODULE = 1726;
constexpr UINT ID_KIV_IS_INTERN_MODE = 1727;
constexpr UINT ID_KIV_GET_CURRENT_MODULE = 1729;
constexpr UINT ID_KIV_IS_INTERN_MODE2 = 1733;
constexpr UINT ID_KIV_GET_HAND_CURSOR = 1739;
constexpr UINT ID_KIV_GET_CURRENT_ELEMENT = 1740;
constexpr UINT ID_KIV_GOTO_HISTORY_STEP = 1741;
constexpr UINT ID_VIEW_HISTORY_BACK = 12147;
constexpr UINT ID_VIEW_HISTORY_FORWARD = 12148;
constexpr UINT ID_VIEW_WORKBENCH = 32777;
constexpr UINT ID_VIEW_OUTPUT = 32787;

// The private messages of the main window. The project core, the modules
// and the views send them; every sender uses these values.
constexpr UINT WM_KIV_SELECT_ELEMENT = 0x4D5;
constexpr UINT WM_KIV_REFRESH_TREE = 0x4D7;
constexpr UINT WM_KIV_REDRAW_MODULE_TABS = 0x4DE;
constexpr UINT WM_KIV_ADD_MODULE_BUTTON = 0x4E1;
constexpr UINT WM_KIV_GET_IMAGE_LIST = 0x592;
constexpr UINT WM_KIV_SHOW_HELP_PAGE = 0x598;
constexpr UINT WM_KIV_GET_HINT = 0x599;
constexpr UINT WM_KIV_FATAL_ERROR = 0x59A;
constexpr UINT WM_KIV_ADD_IMAGE = 0x59B;
constexpr UINT WM_KIV_ADD_WORKBENCH_TAB = 0x59C;
constexpr UINT WM_KIV_NOOP = 0x59D;
constexpr UINT WM_KIV_CHECK_BUTTON = 0x59F;
constexpr UINT WM_KIV_ADD_BUTTON = 0x5A0;
constexpr UINT WM_KIV_HIDE_BUTTON = 0x5A1;
constexpr UINT WM_KIV_JUMP_TO_ELEMENT = 0x5A2;
constexpr UINT WM_KIV_GET_SELECTED_ELEMENT = 0x5A4;
// Posted by the autosave counter to the main window.
constexpr UINT WM_KIV_AUTOSAVE = 0x5A6;
constexpr UINT WM_KIV_SHOW_IN_CAD = 0x5A8;
constexpr UINT WM_KIV_SHOW_EMPTY_VIEW = 0x5A9;
constexpr UINT WM_KIV_GET_ACTIVE_VIEW = 0x5AA;
constexpr UINT WM_KIV_PRINTER_SETUP = 0x5AC;
