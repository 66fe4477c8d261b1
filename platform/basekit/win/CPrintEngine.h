#pragma once
// CPrintEngine: results pages from a print template ("mask") filled with a
// data tree. The template is a UTF-8 text file of at most 1 MiB, one output
// line per template line:
//   {Path/To/Leaf}  the value of that leaf, found from the data tree's root
//                   (node names, then the leaf name); nothing when missing
//   [[Text]]        the German text, translated with the engine's module
//   "# " at the start makes the line a heading (bold)
//   a line "#page"  starts a new page; "#!" starts a comment line
// The filled page is an HTML document (lines as paragraphs, "# " lines as
// headings, "#page" as page breaks, every text escaped, so markup in a
// value shows as text), laid out by Qt's text engine at the output width and
// cut into pages of the output height; GetPageHeight is the laid-out height
// of all pages. Output units are the DC's logical units. PageLines keeps the
// filled lines of each template page (at most 60 lines a page) for text
// output.

#include "platform/basekit/Node.h"
#include "platform/mfc/CString.h"

#include <QStringList>

#include <memory>
#include <vector>

class CDC;
class CTranslationModule;
class QTextDocument;

// The data of a results page: nodes with leaves, as the calculation modules build them.
class CDataTree : public CNode {
public:
    explicit CDataTree(const CString& name = CString()) : CNode(name) {}
    // The value at "Node/Node/Leaf" below this root; FALSE when it does not exist.
    BOOL Lookup(const CString& path, CString& value) const;
};

class CPrintEngine {
public:
    static std::unique_ptr<CPrintEngine> newInstance(const CTranslationModule* module);

    // FALSE (the old template kept) when the file cannot be read or is too large.
    BOOL SetMaskFilePath(const CString& path);
    CString GetMaskFilePath() const { return m_maskPath; }
    void ResetEngine();
    // The data is not owned; the caller keeps it alive while it is shown.
    void SetDataPtr(const CDataTree* tree);
    // Fills the template and writes the text of the page (-1: all pages) to a
    // temporary file; FALSE when there is no template or the file cannot be written.
    BOOL WriteTempFile(int page);
    CString GetTempFilePath() const { return m_tempPath; }
    int GetPageCount() const;
    int GetPageHeight() const;
    void SetCurrentPage(int page) { m_currentPage = page; }
    int GetCurrentPage() const { return m_currentPage; }
    void SetDC(CDC* pDC) { m_pDC = pDC; }
    void SetOutputSize(int cx, int cy);
    void SetScrollSize(int cx, int cy) { m_scroll = {cx, cy}; }
    // Draws a page at its place in the document, (x, y + page x page height)
    // moved by the scroll size; FALSE without DC or page.
    BOOL RenderPage(int page, int x, int y);
    // Prints every page on a printer DC, one sheet each, laid out at the
    // output size as on screen and scaled to the sheet's width. FALSE when
    // there is nothing to print or the device refuses a page.
    BOOL PrintPages(CDC& printerDC, const CString& docName);
    // The filled document as HTML (what is laid out and drawn).
    CString GetHtml() const;
    // A filled line as the page shows it: control characters other than tab
    // and line feed become U+FFFD, so nothing invisible changes the layout.
    static CString ShownText(const CString& line);
    // The filled lines of a page (for tests and text output).
    std::vector<CString> PageLines(int page) const;

private:
    explicit CPrintEngine(const CTranslationModule* module);

public:
    ~CPrintEngine();

private:
    void layout() const;
    QTextDocument& document() const;
    CString fill(const QString& line) const;

    const CTranslationModule* m_module;
    CString m_maskPath;
    QStringList m_mask;
    const CDataTree* m_data = nullptr;
    mutable std::vector<std::vector<CString>> m_pages;
    mutable bool m_laidOut = false;
    mutable std::unique_ptr<QTextDocument> m_doc;
    mutable QString m_html;
    CString m_tempPath;
    int m_currentPage = 0;
    CDC* m_pDC = nullptr;
    int m_width = 900;
    int m_height = 900 * 297 / 210;
    struct { int cx; int cy; } m_scroll{0, 0};
};
