#pragma once
// Reports an exception of the class library that a pass caught and went on
// from: its text with the source path and line, to the program's log and
// the debug channel, so the failure is never silent.

class CException;
class CString;

// At most this many characters of the exception's message are reported.
constexpr int MaxReportedExceptionText = 128;

// To the program's log through the common error reporter ("<source
// path>(<line>)" and the message) and to the debug channel.
void ReportExceptionError(const CException& exception, const char* sourcePath, int line);
// The report's text: "<source path>(<line>): <message>".
CString ExceptionReportText(const CException& exception, const char* sourcePath, int line);
