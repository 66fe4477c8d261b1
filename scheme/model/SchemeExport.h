#pragma once
// The scheme module is built with hidden symbols; only what the pipe-network
// plug-ins link against is marked with SCHEMEUI_EXPORT.

#if defined(__GNUC__)
#define SCHEMEUI_EXPORT __attribute__((visibility("default")))
#else
#define SCHEMEUI_EXPORT
#endif
