/*
 * Opens the application's printer for the lifetime of one object and copies its page metrics into
 * the drawing parameters.
 */
#include "netmodules/win/PrinterPageScope.h"

#include "platform/mfc/win/CWinApp.h"
#include "platform/projectcore/KivDeviceConfig.h"

PrinterPageScope::PrinterPageScope()
{
    kivReadDeviceConfig(FALSE);
    m_app = AfxGetApp();
    m_open = m_app && m_app->CreatePrinterDC(m_dc);
    kivReadDeviceConfig(TRUE);
}

PrinterPageScope::~PrinterPageScope()
{
    if (m_open) m_app->EndPrinterDC(m_dc, FALSE);
}

void PrinterPageScope::FillPage(SG::tSchemeDrawParams& params)
{
    if (!m_open) return;
    // Points into this object, so params must not be drawn with after the scope has ended.
    params.PrintDevice = &m_dc;
    params.DeviceHorzRes = m_dc.GetDeviceCaps(HORZRES);
    params.DeviceVertRes = m_dc.GetDeviceCaps(VERTRES);
    params.DeviceLogPixelsX = m_dc.GetDeviceCaps(LOGPIXELSX);
    params.DeviceLogPixelsY = m_dc.GetDeviceCaps(LOGPIXELSY);
}

const QPrinter* PrinterPageScope::Printer() const { return m_open ? &m_app->AppPrinter() : nullptr; }
