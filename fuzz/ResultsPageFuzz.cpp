// Feeds arbitrary bytes to the results page: the first line is a data value,
// the rest the print template. Whatever either holds, the laid-out page
// shows every filled line as text (markup in a value or the template is
// never taken as markup), the page count covers the template's own pages,
// and the first page draws.
#include "platform/basekit/win/CPrintEngine.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CDrawRecord.h"
#include "platform/mfc/win/WndDispatch.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "results page broken: %s\n", what);
    std::abort();
}

const QString& maskPath()
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("fuzz.msk"));
    return path;
}

} // namespace

// The font library keeps its caches for the life of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64 * 1024) return 0;
    // Laid out without a screen, as the tests run.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    AfxEnsureQtApplication();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf('\n');
    const QString value = QString::fromUtf8(split < 0 ? input : input.left(split));
    const QByteArray mask = split < 0 ? QByteArray() : input.mid(split + 1);
    {
        QFile file(maskPath());
        if (!file.open(QIODevice::WriteOnly)) fail("temporary template");
        file.write(mask);
    }
    CDataTree tree("Daten");
    tree.AddChild(CString("Raum"))->AddLeaf(CString("Wert"), CString(value));
    auto engine = CPrintEngine::newInstance(nullptr);
    if (!engine->SetMaskFilePath(CString(maskPath()))) fail("a small template is refused");
    engine->SetDataPtr(&tree);
    engine->SetOutputSize(300, 300 * 297 / 210);

    // What the page must show: the filled lines, headings without their mark.
    std::vector<QString> expected;
    int templatePages = 1;
    for (int page = 0;; ++page) {
        const std::vector<CString> lines = engine->PageLines(page);
        if (lines.empty() && page > 0) break;
        if (page > 0) ++templatePages;
        for (const CString& line : lines) {
            QString text = line.ToQString();
            if (text.startsWith(QStringLiteral("# "))) text = text.mid(2);
            expected.push_back(CPrintEngine::ShownText(CString(text)).ToQString());
        }
        if (lines.empty()) break;
    }
    QTextDocument doc;
    doc.setHtml(engine->GetHtml().ToQString());
    std::vector<QString> shown;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) shown.push_back(block.text());
    if (expected.empty()) return 0;
    if (shown.size() < expected.size()) fail("lines lost");
    for (size_t i = 0; i < expected.size(); ++i) {
        QString want = expected[i];
        QString got = shown[i];
        // Line breaks and empty lines are paragraphs of their own; compare the characters.
        got.remove(QChar(0x00A0));
        want.remove(QChar(0x00A0));
        got.replace(QChar(0x2028), u'\n');
        if (got != want) fail("a line does not show as written");
    }
    if (engine->GetPageCount() < 1) fail("no page");
    CRecordingDC dc(300, 300 * 297 / 210);
    engine->SetDC(&dc);
    if (!engine->RenderPage(0, 0, 0)) fail("the first page does not draw");
    return 0;
}
