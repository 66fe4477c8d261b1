#pragma once
// Module file names: the program names its libraries as they are called on
// Windows ("basekit_140x64.dll", "Fenwor\\schemeui_2k7x64.dbx",
// "netheating_140x64.dll"). LinuxModuleFileName is the one rule that turns
// such a name into the file our build makes, so every other line keeps the
// program's names:
//  1. '\\' becomes '/'; the folder part stays as given.
//  2. The extension ".dll", ".dbx", ".arx" or ".crx" (any case) is removed;
//     a name with any other extension, or none, is returned unchanged except
//     for step 1 (it is no Windows module name).
//  3. A build suffix "_140x64" or "_2k7x64" at the end of the stem (any case)
//     is removed.
//  4. The calculation plug-ins, which the program opens by path and asks for
//     their export (stems "EnEV", "warmcalc", "warmcalcalt", "chillcalc",
//     "radsizing", "panelheatcool", "LUFT", "ventunit", "taskplan",
//     "Angebot", "netheating", "netdrinkwater", "netwastewater", "netgas",
//     "Vorwand", "partsview", "chillcalcdyn"; compared without case), are
//     built as modules without prefix: "<stem>.so". Every other library is
//     an ordinary shared library: "lib<stem>.so".
// So "basekit_140x64.dll" -> "libbasekit.so", "netheating_140x64.dll" and
// "netheating.dll" -> "netheating.so", "Fenwor\\schemeui_2k7x64.dbx" ->
// "Fenwor/libschemeui.so".

#include "platform/mfc/CString.h"

CString LinuxModuleFileName(const CString& windowsName);
