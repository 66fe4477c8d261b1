// The scheme is drawn for the application's printer: its page reaches the
// drawing, and nothing is printed or left behind.

#include "netmodules/win/PrinterPageScope.h"

#include "platform/mfc/win/CWinApp.h"
#include "platform/mfc/win/WndDispatch.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

TEST(PrinterPageScope, ThePrintersPageReachesTheDrawingAndNothingIsPrinted)
{
    AfxEnsureQtApplication();
    {
        // No application: no page, the sheet keeps its own size.
        PrinterPageScope scope;
        SG::tSchemeDrawParams params;
        scope.FillPage(params);
        EXPECT_FALSE(scope.IsOpen());
        EXPECT_EQ(params.PrintDevice, nullptr);
        EXPECT_EQ(params.DeviceHorzRes, 0);
    }
    CWinApp app;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Schema.pdf");
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();
    app.AppPrinter().setOutputFormat(QPrinter::PdfFormat);
    app.AppPrinter().setOutputFileName(pdf);
    app.AppPrinter().setPageSize(QPageSize(QPageSize::A4));
    app.AppPrinter().setPageOrientation(QPageLayout::Landscape);
    {
        PrinterPageScope scope;
        SG::tSchemeDrawParams params;
        scope.FillPage(params);
        ASSERT_TRUE(scope.IsOpen());
        EXPECT_NE(params.PrintDevice, nullptr);
        // The printable page in screen pixels, landscape: wider than high,
        // about the width of A4 at 96 per inch.
        EXPECT_EQ(params.DeviceLogPixelsX, 96);
        EXPECT_EQ(params.DeviceLogPixelsY, 96);
        EXPECT_GT(params.DeviceHorzRes, params.DeviceVertRes);
        EXPECT_NEAR(params.DeviceHorzRes * 25.4 / 96, 297.0, 25.0);
    }
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("alt")) << "the old file stays";
    EXPECT_FALSE(QFile::exists(pdf + ".part"));
}
