#pragma once
// CLogger: the program's run log. Each run writes one file in the log
// folder, named by the local date and time of its start:
// "Log_yyyyMMdd_HHmmss_zzz.log", with "_<n>" before ".log" when a file of
// that name exists already. Lines are UTF-8, "<date time>\t<text>\t<text>";
// line breaks and tabs inside a text are written as "\n", "\r" and "\t", so
// every line is one entry of fixed columns. The first entry is "Start" with
// the program's path, the last "Ende". Each line is flushed at once, so the
// log survives a crash; the file is appended to line by line, which is why
// it is not written through a temporary file.
// Safe to use from any thread.

#include "platform/mfc/CString.h"

class CLogger {
public:
    // The folder for the log files, created when missing. FALSE when it
    // cannot be created; then no log can be started until a folder is set.
    static BOOL SetLogDir(const CString& dir);
    static CString GetLogDir();

    // Deletes the oldest log files of our naming in the log folder so that at
    // most `keepNewest` remain (the running log always stays). Other files
    // are never touched. Answers the number of files deleted, or -1 when no
    // log folder is set or a file could not be deleted.
    static int PurgeLogFiles(int keepNewest);

    // Opens a new log file and writes the start line; a running log is
    // stopped first. FALSE when no log folder is set or the file cannot be
    // created.
    static BOOL Start();
    // The start-up text (the program's revision text) as its own entry.
    static BOOL WriteStartup(const CString& text);
    // One entry of two texts. FALSE when no log is running or the write failed.
    static BOOL Write(const CString& text1, const CString& text2);
    // Writes the closing line and closes the file; harmless when no log runs.
    static void Stop();

    static BOOL IsRunning();
    // The path of the running log file, empty when none runs.
    static CString GetLogFile();
    // Whether `fileName` (without folder) is of our log naming.
    static bool IsLogFileName(const CString& fileName);
};
