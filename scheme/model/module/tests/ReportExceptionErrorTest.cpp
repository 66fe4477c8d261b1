// A caught exception of the class library reaches the debug channel with
// its source path and line.
#include "scheme/model/module/ReportExceptionError.h"

#include "platform/mfc/CString.h"
#include "platform/mfc/Exceptions.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <vector>

namespace {
// Checks that the text built for a caught exception and the text sent to Qt's message channel are
// the same "path(line): message". The handler's lambda captures nothing, as a plain function
// pointer requires, so it collects into this global.
std::vector<QString> g_lines;
}

TEST(ReportExceptionError, TextNamesSourceLineAndMessage)
{
    const CInvalidArgException e;
    EXPECT_EQ(ExceptionReportText(e, "SchemeGenerator\\SgDrawing", 812),
              CString(u"SchemeGenerator\\SgDrawing(812): Ungültiges Argument."));
    g_lines.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { g_lines.push_back(text); });
    ReportExceptionError(e, "SchemeGenerator\\SgDrawing", 812);
    // Restored before the assertions, because a failing ASSERT_EQ leaves the test at once.
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_EQ(g_lines[0], QStringLiteral("SchemeGenerator\\SgDrawing(812): Ungültiges Argument."));
}
