#include "platform/basekit/win/CPrintEngine.h"

#include "platform/basekit/Translation.h"
#include "platform/mfc/win/CDC.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
constexpr qint64 kMaxMask = 1024 * 1024;
constexpr int kLinesPerPage = 60;
} // namespace

BOOL CDataTree::Lookup(const CString& path, CString& value) const
{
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
    if (!m_mask.isEmpty() && m_mask.back().isEmpty()) m_mask.removeLast();
    m_maskPath = path;
    m_laidOut = false;
    return TRUE;
}

void CPrintEngine::ResetEngine()
{
    m_data = nullptr;
    m_pages.clear();
    m_laidOut = false;
    m_currentPage = 0;
}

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
    for (const QString& line : m_mask) {
        if (line.startsWith(QStringLiteral("#!"))) continue;
        if (line.trimmed() == QStringLiteral("#page")) {
            m_pages.emplace_back();
            continue;
        }
        if (static_cast<int>(m_pages.back().size()) >= kLinesPerPage) m_pages.emplace_back();
        m_pages.back().push_back(fill(line));
    }
    m_laidOut = true;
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
    layout();
    return static_cast<int>(m_pages.size());
}

int CPrintEngine::GetPageHeight() const
{
    return GetPageCount() * m_height;
}

void CPrintEngine::SetOutputSize(int cx, int cy)
{
    if (cx > 0) m_width = cx;
    if (cy > 0) m_height = cy;
}

BOOL CPrintEngine::WriteTempFile(int page)
{
    if (m_mask.isEmpty()) return FALSE;
    layout();
    QStringList lines;
    for (int p = 0; p < static_cast<int>(m_pages.size()); ++p) {
        if (page >= 0 && p != page) continue;
        for (const CString& l : m_pages[static_cast<size_t>(p)]) lines << l.ToQString();
        if (page < 0 && p + 1 < static_cast<int>(m_pages.size())) lines << QStringLiteral("\f");
    }
    if (m_tempPath.IsEmpty())
        m_tempPath = CString(QDir(QDir::tempPath()).filePath(QStringLiteral("hvacdesk_print_%1.txt").arg(reinterpret_cast<quintptr>(this), 0, 16)));
    QSaveFile file(m_tempPath.ToQString());
    if (!file.open(QIODevice::WriteOnly)) return FALSE;
    file.write(lines.join(u'\n').toUtf8());
    return file.commit();
}

BOOL CPrintEngine::RenderPage(int page, int x, int y)
{
    if (!m_pDC) return FALSE;
    const std::vector<CString> lines = PageLines(page);
    if (lines.empty() && (page < 0 || page >= GetPageCount())) return FALSE;
    const int lineHeight = std::max(8, m_height / (kLinesPerPage + 6));
    const int margin = m_width / 20;
    CFont regular, bold;
    regular.CreateFont(-lineHeight * 3 / 4, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
    bold.CreateFont(-lineHeight * 3 / 4, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
    CFont* old = m_pDC->SelectObject(&regular);
    const int top = y + m_scroll.cy + page * m_height;
    const int left = x + m_scroll.cx;
    CRect sheet(left, top, left + m_width, top + m_height);
    m_pDC->FillSolidRect(&sheet, RGB(255, 255, 255));
    m_pDC->SetBkMode(TRANSPARENT);
    m_pDC->SetTextColor(RGB(0, 0, 0));
    int row = 0;
    for (const CString& line : lines) {
        const bool heading = line.Left(2) == CString("# ");
        m_pDC->SelectObject(heading ? &bold : &regular);
        m_pDC->TextOut(left + margin, top + lineHeight * (row + 2), heading ? line.Mid(2) : line);
        ++row;
    }
    m_pDC->SelectObject(old);
    return TRUE;
}
