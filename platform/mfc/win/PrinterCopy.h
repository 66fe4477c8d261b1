#pragma once
// A print run works on a printer of its own, set up like the application's,
// so that what its print dialog changes (another device, the PDF target)
// stays with that run.

class QPrinter;

// Device, output, resolution, page, copies, colour and duplex of `from` onto `to`.
void AfxCopyPrinterSetup(const QPrinter& from, QPrinter& to);
