/*
 * Shows owned property objects as rows of a two-column tree and takes the user's colour choices
 * back into them. Properties may be added before or after the window exists: Create attaches those
 * already held, later ones are attached as they arrive. Row and property point at each other, the
 * row through an address in its item data, the property through m_item and m_grid. A double click
 * runs through ChangeColor, which stores the value, redraws the row and then tells the parent
 * window.
 */
#include "platform/mfc/win/CMFCPropertyGridCtrl.h"

#include "platform/mfc/win/WindowClass.h"
#include "platform/mfc/win/WndRecord.h"

#include <QColorDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CMFCPropertyGridCtrl, CWnd)

namespace {
constexpr const char16_t* kGridClass = u"HvacPropertyGrid";
// The property's address lies under this role in column 0; writer and readers must agree on both.
constexpr int kPropRole = Qt::UserRole + 1;

QTreeWidget* treeOf(const CWnd* w)
{
    QWidget* c = w ? w->GetQWidget() : nullptr;
    return c ? c->findChild<QTreeWidget*>() : nullptr;
}

// A COLORREF keeps red in its lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor qcolor(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void registerGridClass()
{
    // The static's initialiser runs once, so further grids reuse the registered class.
    static const bool done = [] {
        WndClassInfo info;
        info.name = CString(kGridClass);
        info.create = [](const CREATESTRUCT&, QWidget* parent) -> QWidget* {
            auto* container = new QWidget(parent);
            auto* layout = new QVBoxLayout(container);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* tree = new QTreeWidget(container);
            tree->setColumnCount(2);
            tree->setHeaderHidden(true);
            tree->header()->setSectionResizeMode(QHeaderView::Stretch);
            auto* descr = new QLabel(container);
            // The label is found again by this name, both in connect and in EnableDescriptionArea.
            descr->setObjectName(QStringLiteral("description"));
            descr->setWordWrap(true);
            descr->hide();
            layout->addWidget(tree, 1);
            layout->addWidget(descr, 0);
            return container;
        };
        info.connect = [](WndRecord& rec) {
            auto* tree = rec.widget->findChild<QTreeWidget*>();
            auto* descr = rec.widget->findChild<QLabel*>(QStringLiteral("description"));
            // The handlers keep the handle and look the grid up at each double click, so no
            // pointer to the C++ object is held here.
            const HWND self = rec.hwnd;
            // Qt passes a null item when no row is current; the description is then emptied.
            QObject::connect(tree, &QTreeWidget::currentItemChanged, &rec, [descr](QTreeWidgetItem* item) {
                auto* prop = item ? reinterpret_cast<CMFCPropertyGridProperty*>(item->data(0, kPropRole).value<quintptr>()) : nullptr;
                descr->setText(prop ? (prop->GetName() + CString(": ") + prop->GetDescription()).ToQString() : QString());
            });
            QObject::connect(tree, &QTreeWidget::itemDoubleClicked, &rec, [self](QTreeWidgetItem* item) {
                auto* grid = dynamic_cast<CMFCPropertyGridCtrl*>(CWnd::FromHandle(self));
                // The address was stored from a base class pointer, so it must be read back as one
                // before the cast, which yields null for groups and other kinds.
                auto* prop = dynamic_cast<CMFCPropertyGridColorProperty*>(
                    reinterpret_cast<CMFCPropertyGridProperty*>(item->data(0, kPropRole).value<quintptr>()));
                if (!grid || !prop) return;
                const QColor chosen = QColorDialog::getColor(qcolor(prop->GetColor()), grid->GetQWidget());
                // A cancelled dialog returns an invalid colour, and the property stays as it was.
                if (chosen.isValid()) grid->ChangeColor(prop, RGB(chosen.red(), chosen.green(), chosen.blue()));
            });
        };
        AfxRegisterWindowClass(info);
        return true;
    }();
    (void)done;
}
} // namespace

// --- properties ------------------------------------------------------------------------------------

CMFCPropertyGridProperty::CMFCPropertyGridProperty(const CString& groupName, DWORD_PTR dwData)
    : CMFCPropertyGridProperty(groupName, TRUE, CString(), dwData)
{
}

CMFCPropertyGridProperty::CMFCPropertyGridProperty(const CString& name, BOOL group, const CString& descr, DWORD_PTR data)
    : m_name(name), m_group(group), m_descr(descr), m_data(data)
{
}

CMFCPropertyGridProperty::~CMFCPropertyGridProperty() = default;

BOOL CMFCPropertyGridProperty::AddSubItem(CMFCPropertyGridProperty* pProp)
{
    // On FALSE the caller still owns pProp; ownership passes with the next line.
    if (!pProp || !m_group) return FALSE;
    m_children.emplace_back(pProp);
    // Without a row of its own yet, the group just keeps the child; attach later walks the
    // children and makes their rows.
    if (m_grid && m_item) m_grid->attach(pProp, m_item);
    return TRUE;
}

CMFCPropertyGridProperty* CMFCPropertyGridProperty::GetSubItem(int index) const
{
    return index >= 0 && index < GetSubItemsCount() ? m_children[static_cast<size_t>(index)].get() : nullptr;
}

// The user can open and close a row without m_expanded hearing of it, so an existing row's own
// state counts.
BOOL CMFCPropertyGridProperty::IsExpanded() const { return m_item ? m_item->isExpanded() : m_expanded; }

void CMFCPropertyGridProperty::Expand(BOOL bExpand)
{
    m_expanded = bExpand;
    if (m_item) m_item->setExpanded(bExpand != FALSE);
}

CMFCPropertyGridColorProperty::CMFCPropertyGridColorProperty(const CString& name, COLORREF color, CPalette*,
                                                             LPCTSTR lpszDescr, DWORD_PTR dwData)
    : CMFCPropertyGridProperty(name, FALSE, lpszDescr ? CString(lpszDescr) : CString(), dwData), m_color(color)
{
}

// Leaves m_modified alone and sends no message, unlike ChangeColor.
void CMFCPropertyGridColorProperty::SetColor(COLORREF color)
{
    m_color = color;
    if (m_grid) m_grid->RefreshProperty(this);
}

CString CMFCPropertyGridColorProperty::FormatProperty() const
{
    // Red, green, blue in decimal: 0x00FF8000 reads "0, 128, 255".
    return CString::Formatted("%d, %d, %d", static_cast<int>(m_color & 0xFF), static_cast<int>((m_color >> 8) & 0xFF),
                              static_cast<int>((m_color >> 16) & 0xFF));
}

// --- the grid --------------------------------------------------------------------------------------

CMFCPropertyGridCtrl::~CMFCPropertyGridCtrl()
{
    for (auto& p : m_props) removeItems(p.get());
}

LPCTSTR CMFCPropertyGridCtrl::GetDefaultClassName() const { return kGridClass; }

BOOL CMFCPropertyGridCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The class must be registered before the window is created by its name.
    registerGridClass();
    if (!CWnd::Create(kGridClass, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID)) return FALSE;
    for (auto& p : m_props) attach(p.get(), nullptr);
    return TRUE;
}

// Returns -1 for null. Before Create there is no tree, so the property is only stored.
int CMFCPropertyGridCtrl::AddProperty(CMFCPropertyGridProperty* pProp, BOOL)
{
    if (!pProp) return -1;
    m_props.emplace_back(pProp);
    if (m_hWnd) attach(pProp, nullptr);
    return GetPropertyCount() - 1;
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::GetProperty(int index) const
{
    return index >= 0 && index < GetPropertyCount() ? m_props[static_cast<size_t>(index)].get() : nullptr;
}

void CMFCPropertyGridCtrl::EnableDescriptionArea(BOOL bEnable)
{
    // Has no effect before Create, since the label does not exist and the wish is not remembered.
    if (QWidget* c = GetQWidget())
        if (auto* descr = c->findChild<QLabel*>(QStringLiteral("description"))) descr->setVisible(bEnable != FALSE);
}

// Makes the rows for a property and, by recursion, its whole subtree; a null parent puts the row
// at the top level.
void CMFCPropertyGridCtrl::attach(CMFCPropertyGridProperty* prop, QTreeWidgetItem* parent)
{
    QTreeWidget* tree = treeOf(this);
    if (!tree) return;
    prop->m_grid = this;
    prop->m_item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    prop->m_item->setText(0, prop->GetName().ToQString());
    prop->m_item->setData(0, kPropRole, QVariant::fromValue(reinterpret_cast<quintptr>(prop)));
    if (prop->IsGroup()) prop->m_item->setFirstColumnSpanned(true);
    RefreshProperty(prop);
    for (auto& child : prop->m_children) attach(child.get(), prop->m_item);
    // Applies the state that Expand recorded while there was no row; the default is open.
    prop->m_item->setExpanded(prop->m_expanded != FALSE);
}

// Clears the pointers to row and grid through the subtree; it deletes neither tree items nor
// properties.
void CMFCPropertyGridCtrl::removeItems(CMFCPropertyGridProperty* prop)
{
    prop->m_item = nullptr;
    prop->m_grid = nullptr;
    for (auto& child : prop->m_children) removeItems(child.get());
}

void CMFCPropertyGridCtrl::RefreshProperty(CMFCPropertyGridProperty* prop)
{
    // SetColor and ChangeColor may come here for a property that has no row yet.
    if (!prop || !prop->m_item) return;
    prop->m_item->setText(1, prop->FormatProperty().ToQString());
    if (auto* color = dynamic_cast<CMFCPropertyGridColorProperty*>(prop)) {
        QPixmap swatch(14, 14);
        swatch.fill(qcolor(color->GetColor()));
        prop->m_item->setIcon(1, QIcon(swatch));
    }
    // Bold is set both ways, so a refresh with marking off also takes the mark away.
    QFont font = prop->m_item->font(1);
    font.setBold(m_markModified && prop->IsModified());
    prop->m_item->setFont(1, font);
}

void CMFCPropertyGridCtrl::ChangeColor(CMFCPropertyGridColorProperty* pProp, COLORREF color)
{
    if (!pProp) return;
    // Value and flag are set before the message, so the owner reads the new colour from the
    // property in lParam.
    pProp->m_color = color;
    pProp->m_modified = TRUE;
    RefreshProperty(pProp);
    if (CWnd* owner = GetParent())
        owner->SendMessage(AFX_WM_PROPERTY_CHANGED, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(pProp));
}
