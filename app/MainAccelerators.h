#pragma once
// The program's keys: accelerator table 128, which the main frame loads with
// its resource id and translates before any window sees the key. The menus
// show the same keys after their tabs.

#include "platform/mfc/win/Accelerators.h"

#include <vector>

constexpr UINT MainAcceleratorResource = 128;

const std::vector<ACCEL>& MainAccelerators();
// Registers the table as the program's resource (before the frame loads).
void RegisterMainAccelerators();
