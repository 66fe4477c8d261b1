/*
 * Carries a device configuration over to a QPrinter and reads one back. Apply and Of use the same
 * codes for orientation, colour and duplex, and the same page size keys for the paper, so a change
 * in one needs its counterpart in the other.
 */
#include "app/PrinterDevice.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace PrinterDevice {

void Apply(const KivDeviceConfig& config, QPrinter& printer)
{
    if (!config.printerName.IsEmpty() && QPrinterInfo::availablePrinterNames().contains(config.printerName.ToQString()))
        printer.setPrinterName(config.printerName.ToQString());
    // The paper is found by comparing its text with the key of each Qt page size; an empty paper
    // skips the search.
    for (int id = 0; id <= QPageSize::LastPageSize && !config.paper.IsEmpty(); ++id) {
        const auto size = static_cast<QPageSize::PageSizeId>(id);
        if (QPageSize::key(size) == config.paper.ToQString()) {
            printer.setPageSize(QPageSize(size));
            break;
        }
    }
    printer.setPageOrientation(config.orientation ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(config.copies);
    printer.setColorMode(config.color ? QPrinter::Color : QPrinter::GrayScale);
    printer.setDuplex(config.duplex == 1 ? QPrinter::DuplexLongSide
                      : config.duplex == 2 ? QPrinter::DuplexShortSide
                                           : QPrinter::DuplexNone);
}

KivDeviceConfig Of(const QPrinter& printer)
{
    KivDeviceConfig c;
    // Output to a file has no device, so the name stays empty, which Apply takes as no choice of
    // printer.
    c.printerName = CString(printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString());
    c.paper = CString(QPageSize::key(printer.pageLayout().pageSize().id()));
    c.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    c.copies = printer.copyCount();
    c.color = printer.colorMode() == QPrinter::Color ? 1 : 0;
    // Other modes, such as DuplexAuto, come back as 0, which Apply turns into DuplexNone.
    c.duplex = printer.duplex() == QPrinter::DuplexLongSide ? 1 : printer.duplex() == QPrinter::DuplexShortSide ? 2 : 0;
    return c;
}

} // namespace PrinterDevice
