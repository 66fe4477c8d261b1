#pragma once
// The project core's device configuration on a Qt printer, and back.

#include "platform/projectcore/KivDeviceConfig.h"

class QPrinter;

namespace PrinterDevice {
// An unknown printer keeps the printer's device; an unknown paper its paper.
void Apply(const KivDeviceConfig& config, QPrinter& printer);
KivDeviceConfig Of(const QPrinter& printer);
} // namespace PrinterDevice
