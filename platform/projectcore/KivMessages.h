#pragma once
// The private messages of the main window. The project core, the modules,
// the workbench and the views send them; every sender and receiver uses
// these values (plain numbers above WM_USER, not registered messages).

#include "platform/mfc/CString.h"

constexpr UINT WM_KIV_SELECT_ELEMENT = 0x4D5;
constexpr UINT WM_KIV_REFRESH_TREE = 0x4D7;
constexpr UINT WM_KIV_SHOW_ELEMENT = 0x4D8;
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

class CImageList;

// What WM_KIV_ADD_BUTTON points to: the images, the image index, the
// command and the flag (nonzero: visible), handed on unchanged.
struct KivToolButtonRecord {
    CImageList* images = nullptr;
    int imageIndex = 0;
    UINT commandId = 0;
    INT_PTR flag = 0;
};

// What WM_KIV_GET_HINT points to: the window asked fills it and answers
// nonzero. The texts arrive translated, so the record names no resources.
struct KivHintRecord {
    CString strHint;
    CString strDescription;
    void* hImageList = nullptr;
    int nImage = -1;
};
