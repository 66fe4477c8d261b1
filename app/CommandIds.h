#pragma once
// Command and message ids the main program handles.

#include "platform/mfc/Types.h"

constexpr UINT ID_FILE_NEW = 0xE100;     // 57600
constexpr UINT ID_FILE_OPEN = 0xE101;    // 57601
constexpr UINT ID_FILE_SAVE = 0xE103;    // 57603
constexpr UINT ID_FILE_SAVE_AS = 0xE104; // 57604
constexpr UINT ID_APP_EXIT = 0xE141;     // 57665
constexpr UINT ID_FILE_SAVE_WITHOUT_COMMENTS = 32844;

// Posted by the autosave counter to the main window.
constexpr UINT WM_KIV_AUTOSAVE = 0x5A6;
