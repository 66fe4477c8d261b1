#pragma once
// OptionalMessages: hints the user may switch off. ShowMessage shows the
// text in a box with the check box "Hinweis nicht mehr anzeigen"; a key the
// user ticked is remembered below the registry path set at start-up (one
// value per key) and its box does not show again. Without a path set the
// box always shows and nothing is remembered.

#include "platform/mfc/CString.h"
#include "platform/mfc/win/WinStyles.h"

class CWnd;

class OptionalMessages {
public:
    static void SetRegistryPath(const CString& keyPath);
    static const CString& GetRegistryPath();
    // The box's answer (IDOK ...), or 0 when the user switched the hint off
    // before and nothing showed. nType gives the icon and buttons.
    static int ShowMessage(const CString& key, const CString& text, UINT nType = MB_OK | MB_ICONINFORMATION,
                           CWnd* pOwner = nullptr);
    // TRUE when the key's hint is switched off.
    static BOOL IsSuppressed(const CString& key);
    // The hint of the key shows again.
    static void Reset(const CString& key);
};
