/*
 * Shows one tip window, built from Qt labels, for one registered tool at a time. Create builds the
 * widgets once and leaves them hidden; the setters store text, description and parameters, and
 * show() copies that state into the labels, sizes the tip and places it near the cursor. Nothing
 * appears until the control is created, active and has a tool with text.
 */
#include "platform/mfc/win/CMFCToolTipCtrl.h"

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CWnd.h"

#include <QCursor>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

// QPointer turns null when Qt deletes the widget, which happens when the owner window takes its
// child widgets down first. The checks on tip before each use, and in the destructor, rest on
// this.
struct CMFCToolTipCtrl::Widgets {
    QPointer<QWidget> tip;
    QPointer<QLabel> icon;
    QPointer<QLabel> label;
    QPointer<QLabel> description;
};

CMFCToolTipCtrl::CMFCToolTipCtrl() : m_widgets(std::make_unique<Widgets>()) {}

CMFCToolTipCtrl::~CMFCToolTipCtrl()
{
    if (m_widgets->tip) delete m_widgets->tip;
}

BOOL CMFCToolTipCtrl::Create(CWnd* pParentWnd, DWORD)
{
    if (m_created) return TRUE;
    CWnd* top = pParentWnd ? pParentWnd->GetTopLevelParent() : nullptr;
    // Without any window the tip has no Qt parent, and then the destructor is what frees it.
    if (!top) top = pParentWnd;
    QWidget* owner = top ? top->GetQWidget() : nullptr;
    auto* tip = new QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint);
    tip->setObjectName(QStringLiteral("CMFCToolTipCtrl"));
    auto* row = new QHBoxLayout(tip);
    row->setContentsMargins(4, 3, 4, 3);
    auto* icon = new QLabel(tip);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    auto* label = new QLabel(tip);
    auto* description = new QLabel(tip);
    description->setWordWrap(true);
    column->addWidget(label);
    column->addWidget(description);
    row->addLayout(column);
    m_widgets->tip = tip;
    m_widgets->icon = icon;
    m_widgets->label = label;
    m_widgets->description = description;
    m_created = true;
    return TRUE;
}

void CMFCToolTipCtrl::Activate(BOOL bActivate)
{
    // Activating only sets the flag; the tip comes up with the next AddTool or UpdateTipText.
    m_active = bActivate;
    if (!m_active) hide();
}

void CMFCToolTipCtrl::SetParams(const CMFCToolTipInfo* pParams)
{
    // The parameters are copied, and null brings back the defaults. A tip already on the screen
    // keeps its look until the next show().
    m_params = pParams ? *pParams : CMFCToolTipInfo();
}

BOOL CMFCToolTipCtrl::AddTool(CWnd* pWnd, const CString& text)
{
    if (!pWnd) return FALSE;
    m_tool = pWnd;
    m_text = text;
    show();
    return TRUE;
}

void CMFCToolTipCtrl::DelTool(CWnd* pWnd)
{
    // Null removes whatever tool is registered; a window other than the current tool is ignored.
    if (pWnd && pWnd != m_tool) return;
    m_tool = nullptr;
    m_text.Empty();
    m_description.Empty();
    hide();
}

void CMFCToolTipCtrl::UpdateTipText(const CString& text, CWnd* pWnd)
{
    if (pWnd != m_tool) return;
    m_text = text;
    show();
}

void CMFCToolTipCtrl::SetDescription(const CString& description)
{
    m_description = description;
    if (IsVisible()) show();
}

BOOL CMFCToolTipCtrl::IsVisible() const { return m_widgets->tip && m_widgets->tip->isVisible() ? TRUE : FALSE; }

QWidget* CMFCToolTipCtrl::GetTipWidget() const { return m_widgets->tip; }

QImage CMFCToolTipCtrl::RenderIcon()
{
    const CSize size = GetIconSize();
    if (size.cx <= 0 || size.cy <= 0) return QImage();
    QImage image(size.cx, size.cy, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    CDC dc;
    dc.AttachDevice(&image, false);
    // The image starts out transparent, so whatever the hook leaves unpainted stays see-through. A
    // hook that answers FALSE yields a null image, and show() then hides the icon label.
    const BOOL drawn = OnDrawIcon(&dc, CRect(0, 0, size.cx, size.cy));
    dc.DeleteDC();
    return drawn ? image : QImage();
}

void CMFCToolTipCtrl::show()
{
    if (!m_created || !m_active || !m_tool || m_text.IsEmpty() || !m_widgets->tip) return;
    QFont bold = m_widgets->label->font();
    bold.setBold(m_params.m_bBoldLabel != FALSE);
    m_widgets->label->setFont(bold);
    m_widgets->label->setText(m_text.ToQString());
    const bool withDescription = m_params.m_bDrawDescription && !m_description.IsEmpty();
    m_widgets->description->setVisible(withDescription);
    m_widgets->description->setMaximumWidth(m_params.m_nMaxDescrWidth);
    m_widgets->description->setText(m_description.ToQString());
    const QImage icon = m_params.m_bDrawIcon ? RenderIcon() : QImage();
    m_widgets->icon->setVisible(!icon.isNull());
    m_widgets->icon->setPixmap(icon.isNull() ? QPixmap() : QPixmap::fromImage(icon));
    // Sizing comes after all labels have their content and visibility, since the layout's size
    // depends on both.
    m_widgets->tip->adjustSize();
    // Keeps the tip clear of the pointer: with the cursor at (100, 200) its corner goes to (112,
    // 218).
    m_widgets->tip->move(QCursor::pos() + QPoint(12, 18));
    m_widgets->tip->show();
}

void CMFCToolTipCtrl::hide()
{
    if (m_widgets->tip) m_widgets->tip->hide();
}
