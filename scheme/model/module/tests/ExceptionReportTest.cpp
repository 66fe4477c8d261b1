// A caught exception reaches the run log with its source path and line, its
// message cut to 128 characters; without a log nothing is reported.

#include "platform/basekit/CLogger.h"
#include "platform/mfc/Exceptions.h"
#include "scheme/model/module/ReportExceptionError.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(ExceptionReport, MessageCutAndSourceLineInTheLog)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CLogger::Stop();
    ReportExceptionError(CException(CString("ohne Log")), "SchemeGenerator\\DlgSchemeGenerator.cpp", 1);

    ASSERT_TRUE(CLogger::SetLogDir(CString(dir.path())));
    ASSERT_TRUE(CLogger::Start());
    const QString longText = QString(130, u'x');
    ReportExceptionError(CException(CString(longText)), "SchemeGenerator\\DlgSchemeGenerator.cpp", 812);
    const CString file = CLogger::GetLogFile();
    CLogger::Stop();

    QFile log(file.ToQString());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // One entry: where, then the message, in the log's own columns.
    EXPECT_TRUE(text.contains(QStringLiteral("\tSchemeGenerator\\DlgSchemeGenerator.cpp(812)\t") + QString(128, u'x') + "\n"))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QString(129, u'x')));
    EXPECT_FALSE(text.contains(QStringLiteral("ohne Log")));
}

} // namespace
