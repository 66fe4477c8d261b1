/*
 * Gives one printer the settings of another, with the output format first because it selects the
 * engine that the device or file name and the rest apply to.
 */
#include "platform/mfc/win/PrinterCopy.h"

#include <QPrinter>

void AfxCopyPrinterSetup(const QPrinter& from, QPrinter& to)
{
    to.setOutputFormat(from.outputFormat());
    if (from.outputFormat() == QPrinter::NativeFormat) to.setPrinterName(from.printerName());
    else to.setOutputFileName(from.outputFileName());
    to.setResolution(from.resolution());
    to.setPageLayout(from.pageLayout());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
}
