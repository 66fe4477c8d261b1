#pragma once
// The words of a PDF with their boxes (pdftotext -bbox, Debian poppler-utils),
// its pages and the first page's size, for tests of what a print run wrote.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <map>

struct PdfWords {
    int pages = 0;
    double pageWidth = 0, pageHeight = 0; // points, the first page
    std::map<QString, double> heights;    // points
    static bool Available() { return QFile::exists(QStringLiteral("/usr/bin/pdftotext")); }
};

inline PdfWords readPdfWords(const QString& pdf)
{
    PdfWords words;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000)) return words;
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    words.pages = static_cast<int>(text.count(QStringLiteral("<page ")));
    static const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    if (const auto m = page.match(text); m.hasMatch()) {
        words.pageWidth = m.captured(1).toDouble();
        words.pageHeight = m.captured(2).toDouble();
    }
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        words.heights[m.captured(5)] = m.captured(4).toDouble() - m.captured(2).toDouble();
    }
    return words;
}
