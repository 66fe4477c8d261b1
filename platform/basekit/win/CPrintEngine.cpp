/*
 * Fills a text template from a data tree and delivers the result as text pages, HTML, screen
 * drawing or print. Setting a template or data only marks the layout as stale; the next reader
 * calls layout, which fills the lines and builds m_pages and m_html together. document then makes
 * the Qt document from the HTML on demand, and RenderPage draws slices of it. PrintPages reuses
 * RenderPage with the printer's DC. Pages in m_pages are template pages for text output, whereas
 * GetPageCount counts the pages Qt laid out, so the two numbers can differ.
 */
#include "platform/basekit/win/CPrintEngine.h"

#include "platform/basekit/SafeFileWriter.h"
#include "platform/basekit/Translation.h"
#include "platform/mfc/win/CDC.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <QTextDocument>

namespace {
constexpr qint64 kMaxMask = 1024 * 1024;
constexpr int kLinesPerPage = 60;
} // namespace

BOOL CDataTree::Lookup(const CString& path, CString& value) const
{
    // "Room/Wall/Area" goes through the nodes Room and Wall to the leaf Area. Empty parts are
    // skipped, and value is left untouched on FALSE.
    const QStringList parts = path.ToQString().split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return FALSE;
    const CNode* node = this;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        node = node->FindChild(CString(parts[i]));
        if (!node) return FALSE;
    }
    const CLeaf* leaf = node->FindLeaf(CString(parts.back()));
    if (!leaf) return FALSE;
    value = leaf->GetValue();
    return TRUE;
}

CPrintEngine::CPrintEngine(const CTranslationModule* module) : m_module(module) {}

// The page file is the engine's own: it goes with the engine.
CPrintEngine::~CPrintEngine()
{
    if (!m_tempPath.IsEmpty()) QFile::remove(m_tempPath.ToQString());
}

std::unique_ptr<CPrintEngine> CPrintEngine::newInstance(const CTranslationModule* module)
{
    return std::unique_ptr<CPrintEngine>(new CPrintEngine(module));
}

BOOL CPrintEngine::SetMaskFilePath(const CString& path)
{
    QFile file(path.ToQString());
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxMask) return FALSE;
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_mask = text.split(u'\n');
    // A final line break leaves an empty last part: "a\nb\n" counts as two lines. An empty file
    // ends up with no lines, which the other methods treat as no template.
    if (!m_mask.isEmpty() && m_mask.back().isEmpty()) m_mask.removeLast();
    m_maskPath = path;
    m_laidOut = false;
    return TRUE;
}

// The template, output size, DC and scroll offset stay as they are.
void CPrintEngine::ResetEngine()
{
    m_data = nullptr;
    m_pages.clear();
    m_laidOut = false;
    m_currentPage = 0;
}

// Only the pointer is kept and values are read during layout. After changing the tree, call this
// again, even with the same pointer, to have the new values shown.
void CPrintEngine::SetDataPtr(const CDataTree* tree)
{
    m_data = tree;
    m_laidOut = false;
}

CString CPrintEngine::fill(const QString& line) const
{
    static const QRegularExpression field(QStringLiteral("\\{([^{}]*)\\}|\\[\\[(.*?)\\]\\]"));
    QString out;
    qsizetype last = 0;
    auto it = field.globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += line.mid(last, m.capturedStart() - last);
        // Group 1 is empty for "{}", so the opening brace decides that this is a field. With the
        // value 20, "T = {Room/T} K" becomes "T = 20 K". Inserted values are not scanned again, so
        // braces inside them stay text.
        if (m.capturedLength(1) || m.captured(0).startsWith(u'{')) {
            CString value;
            if (m_data && m_data->Lookup(CString(m.captured(1)), value)) out += value.ToQString();
        } else {
            const CString german(m.captured(2));
            out += (m_module ? m_module->TranslateText(german) : german).ToQString();
        }
        last = m.capturedEnd();
    }
    out += line.mid(last);
    return CString(out);
}

void CPrintEngine::layout() const
{
    if (m_laidOut) return;
    m_pages.clear();
    m_pages.emplace_back();
    // Blanks and tabs stay as written: templates align their columns with them.
    QString html = QStringLiteral("<html><body style=\"white-space: pre-wrap\">");
    bool breakBefore = false;
    for (const QString& line : m_mask) {
        if (line.startsWith(QStringLiteral("#!"))) continue;
        // Tested on the raw template line, so a value from the data tree cannot start a page.
        if (line.trimmed() == QStringLiteral("#page")) {
            m_pages.emplace_back();
            breakBefore = true;
            continue;
        }
        // Splits the text pages only: 130 lines without "#page" give 60, 60 and 10, while the HTML
        // gets no break here.
        if (static_cast<int>(m_pages.back().size()) >= kLinesPerPage) m_pages.emplace_back();
        const CString filled = fill(line);
        m_pages.back().push_back(filled);
        const bool heading = filled.Left(2) == CString("# ");
        // Escaping follows the replacement of control characters and turns markup in a value into
        // plain text.
        const QString text = ShownText(heading ? filled.Mid(2) : filled).ToQString().toHtmlEscaped();
        const QString style = breakBefore ? QStringLiteral(" style=\"page-break-before: always\"") : QString();
        breakBefore = false;
        // An empty line (or heading) keeps its place as a paragraph of one blank.
        const QString shown = text.isEmpty() ? QStringLiteral("&nbsp;") : text;
        // The two-argument arg fills both places in one pass; with chained calls a "%2" inside the
        // text could be taken for a placeholder.
        html += heading ? QStringLiteral("<h3%1>%2</h3>").arg(style, shown) : QStringLiteral("<p%1>%2</p>").arg(style, shown);
    }
    m_html = html + QStringLiteral("</body></html>");
    // The old document was made from the previous HTML; document builds a new one when next asked.
    m_doc.reset();
    m_laidOut = true;
}

CString CPrintEngine::ShownText(const CString& line)
{
    QString text = line.ToQString();
    for (QChar& c : text)
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n') || c.unicode() == 0x7F || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = QChar(0xFFFD);
    return CString(text);
}

QTextDocument& CPrintEngine::document() const
{
    // Must come first, as a stale layout drops m_doc.
    layout();
    if (!m_doc) {
        m_doc = std::make_unique<QTextDocument>();
        QFont font(QStringLiteral("Arial"));
        // Font and margin follow the output width: at 900 the font is 15 pixels and the margin 45.
        font.setPixelSize(std::max(6, m_width / 60));
        m_doc->setDefaultFont(font);
        m_doc->setDocumentMargin(m_width / 20.0);
        m_doc->setHtml(m_html);
        m_doc->setPageSize(QSizeF(m_width, m_height));
    }
    return *m_doc;
}

CString CPrintEngine::GetHtml() const
{
    layout();
    return CString(m_html);
}

std::vector<CString> CPrintEngine::PageLines(int page) const
{
    layout();
    if (page < 0 || page >= static_cast<int>(m_pages.size())) return {};
    return m_pages[static_cast<size_t>(page)];
}

int CPrintEngine::GetPageCount() const
{
    if (m_mask.isEmpty()) return 0;
    return document().pageCount();
}

// Three pages at the default height of 900 * 297 / 210 = 1272 give 3816.
int CPrintEngine::GetPageHeight() const
{
    // The laid-out document in whole pages of the output height.
    return GetPageCount() * m_height;
}

void CPrintEngine::SetOutputSize(int cx, int cy)
{
    const int width = cx > 0 ? cx : m_width;
    const int height = cy > 0 ? cy : m_height;
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    // The filled lines and the HTML do not depend on the size, so only the document is dropped.
    m_doc.reset(); // laid out again at the new size
}

BOOL CPrintEngine::WriteTempFile(int page)
{
    if (m_mask.isEmpty()) return FALSE;
    layout();
    QStringList lines;
    for (int p = 0; p < static_cast<int>(m_pages.size()); ++p) {
        if (page >= 0 && p != page) continue;
        for (const CString& l : m_pages[static_cast<size_t>(p)]) lines << l.ToQString();
        // A form feed on a line of its own separates the pages when all are written.
        if (page < 0 && p + 1 < static_cast<int>(m_pages.size())) lines << QStringLiteral("\f");
    }
    // The object's address keeps engines living at the same time in one process apart. The path is
    // chosen once, so later calls overwrite the same file.
    if (m_tempPath.IsEmpty())
        m_tempPath = CString(QDir(QDir::tempPath()).filePath(QStringLiteral("hvacdesk_print_%1.txt").arg(reinterpret_cast<quintptr>(this), 0, 16)));
    // Whole or not at all, also on a full disk.
    SafeFileWriter writer;
    CString error;
    return writer.WriteFile(m_tempPath, lines.join(u'\n').toUtf8(), error) ? TRUE : FALSE;
}

BOOL CPrintEngine::RenderPage(int page, int x, int y)
{
    if (!m_pDC || m_mask.isEmpty() || page < 0 || page >= GetPageCount()) return FALSE;
    QTextDocument& doc = document();
    // With a height of 1272, page 2 at y = 0 and a scroll offset of -1000 starts at 2544 - 1000 =
    // 1544.
    const int top = y + m_scroll.cy + page * m_height;
    const int left = x + m_scroll.cx;
    const CRect sheet(left, top, left + m_width, top + m_height);
    m_pDC->FillSolidRect(&sheet, RGB(255, 255, 255));
    m_pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = m_pDC->SetTextColor(RGB(0, 0, 0));
    // The last argument is the offset of this page's slice within the continuous document.
    m_pDC->DrawTextDocument(doc, &sheet, page * m_height);
    m_pDC->SetTextColor(oldColour);
    return TRUE;
}

BOOL CPrintEngine::PrintPages(CDC& printerDC, const CString& docName)
{
    const int pages = GetPageCount();
    if (pages <= 0) return FALSE;
    // RenderPage draws through these members, so they are lent to the printer and put back at the
    // end; the loop breaks rather than returns for that reason.
    CDC* screen = m_pDC;
    const auto scroll = m_scroll;
    m_pDC = &printerDC;
    m_scroll = {0, 0};
    BOOL ok = printerDC.StartDoc(docName.GetString()) > 0;
    for (int page = 0; ok && page < pages; ++page) {
        if (printerDC.StartPage() < 0) {
            ok = FALSE;
            break;
        }
        // The page as laid out on screen, scaled to the sheet's width.
        const int sheetWidth = printerDC.GetDeviceCaps(HORZRES);
        // The mapping mode comes before the extents, which Windows ignores in MM_TEXT.
        printerDC.SetMapMode(MM_ANISOTROPIC);
        printerDC.SetWindowExt(m_width, m_height);
        // A sheet 4800 wide gets the height 4800 * 1272 / 900 = 6784, which keeps the proportions.
        // The product is formed in 64 bits so that it cannot overflow an int.
        printerDC.SetViewportExt(sheetWidth, static_cast<int>(static_cast<qint64>(sheetWidth) * m_height / m_width));
        // The negative y cancels the page offset that RenderPage adds, so each page starts at the
        // top of its sheet.
        ok = RenderPage(page, 0, -page * m_height);
        printerDC.SetMapMode(MM_TEXT);
        if (printerDC.EndPage() < 0) ok = FALSE;
    }
    // The job counts as printed only when EndDoc succeeds too; after an earlier failure it is
    // aborted instead.
    if (ok) ok = printerDC.EndDoc() > 0;
    else printerDC.AbortDoc();
    m_pDC = screen;
    m_scroll = scroll;
    return ok;
}
