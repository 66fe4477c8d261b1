#pragma once
// The hash MFC's maps give a wide string: h := h * 33 + unit over the
// UTF-16 units, from 0, modulo 2^32. Stored names are built from it, so it
// must not change.

#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"

inline UINT HashKey(const char16_t* key)
{
    UINT h = 0;
    if (key)
        for (; *key; ++key) h = h * 33u + static_cast<UINT>(*key);
    return h;
}

inline UINT HashKey(const CString& key) { return HashKey(key.GetString()); }
