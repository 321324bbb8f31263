/*
 * Builds a fresh tree of QMenu objects from the stored items each time TrackPopupMenu runs, shows
 * it, waits for a choice and deletes the tree again. A TrackState on that call's stack ties the
 * tree together: a triggered item writes its id there and closes the menus, which ends the wait.
 * Owner-drawn items become widgets that call back into MeasureItem and DrawItem of the CMenu they
 * came from. A menu takes items only between CreatePopupMenu and DestroyMenu, while it stands in
 * the set that FromHandle searches.
 */
#include "platform/win/Menu.h"

#include "platform/win/Wnd.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidgetAction>
#include <set>

namespace {

std::set<const CMenu*>& liveMenus() {
    static std::set<const CMenu*> menus;
    return menus;
}

// What one TrackPopupMenu call shares between its Qt menus.
struct TrackState {
    QPointer<QMenu> root;
    std::vector<QPointer<QMenu>> menus;
    // 0 means that nothing was chosen, so an item with id 0 cannot be told from a dismissed menu.
    UINT chosen = 0;

    void finish(UINT id) {
        chosen = id;
        for (auto& menu : menus)
            if (menu)
                menu->close();
    }
};

// One owner-drawn item: sized by MeasureItem, painted by DrawItem, opening
// its sub-menu on hover.
class OwnerDrawnItem : public QWidget {
public:
    OwnerDrawnItem(CMenu* owner, int position, QMenu* container, QWidgetAction* action, QMenu* sub)
        : m_owner(owner), m_position(position), m_container(container), m_action(action), m_sub(sub) {
        setMouseTracking(true);
        // Width and height go in as 0, so a MeasureItem that fills in nothing leaves the item
        // without any extent. It is asked once for each widget, and the size is fixed from then
        // on.
        MEASUREITEMSTRUCT measure{ODT_MENU, 0, item().id, 0, 0, item().data};
        m_owner->MeasureItem(&measure);
        setFixedSize(static_cast<int>(measure.itemWidth), static_cast<int>(measure.itemHeight));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemID = item().id;
        draw.itemAction = ODA_DRAWENTIRE;
        // Selection follows the active action of the QMenu, so it is right for the keyboard as
        // well as the mouse. Without a default item GetDefaultItem answers 0xFFFFFFFF, which
        // matches no position.
        draw.itemState =
            (m_container->activeAction() == m_action ? ODS_SELECTED : 0) |
            (m_owner->GetDefaultItem(0, TRUE) == static_cast<UINT>(m_position) ? ODS_DEFAULT : 0) |
            ((item().flags & MF_GRAYED) ? ODS_GRAYED : 0);
        draw.hDC = &painter;
        draw.rcItem = CRect(0, 0, width(), height());
        draw.itemData = item().data;
        m_owner->DrawItem(&draw);
    }
    void enterEvent(QEnterEvent*) override {
        m_container->setActiveAction(m_action);
        closeOtherSubMenus();
        if (m_sub && !m_sub->isVisible())
            m_sub->popup(mapToGlobal(QPoint(width(), 0)));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // An item with a sub-menu opens on hover and has no command of its own, so a click on it
        // does nothing.
        if (event->button() == Qt::LeftButton && !m_sub && m_action->isEnabled())
            m_action->trigger();
    }

private:
    // The sub-menu of a sibling item closes when the pointer moves on.
    void closeOtherSubMenus() {
        for (QAction* action : m_container->actions()) {
            auto* widgetAction = qobject_cast<QWidgetAction*>(action);
            auto* sibling =
                widgetAction ? dynamic_cast<OwnerDrawnItem*>(widgetAction->defaultWidget()) : nullptr;
            if (sibling && sibling != this && sibling->m_sub && sibling->m_sub->isVisible())
                sibling->m_sub->hide();
        }
    }
    const CMenu::Item& item() const { return m_owner->Items()[static_cast<size_t>(m_position)]; }

    CMenu* m_owner;
    int m_position;
    QMenu* m_container;
    QWidgetAction* m_action;
    QMenu* m_sub;
};

// addItem and buildMenu call each other, one level deeper for each sub-menu.
QMenu* buildMenu(CMenu* menu, QWidget* parent, TrackState& state, int depth);

void addItem(CMenu* menu, int position, QMenu* qmenu, TrackState& state, int depth) {
    const CMenu::Item& item = menu->Items()[static_cast<size_t>(position)];
    if (item.flags & MF_SEPARATOR) {
        qmenu->addSeparator();
        return;
    }
    QMenu* sub = nullptr;
    // The depth limit ends the recursion when menus contain each other in a ring, which append
    // does not detect beyond a menu added to itself. Each sub-menu gets the root as its parent, so
    // deleting the root deletes the whole tree.
    if (item.popup && depth < 16 && CMenu::FromHandle(item.popup->GetSafeHmenu()))
        sub = buildMenu(item.popup, state.root ? static_cast<QWidget*>(state.root) : qmenu, state, depth + 1);
    QAction* action = nullptr;
    if (item.flags & MF_OWNERDRAW) {
        auto* widgetAction = new QWidgetAction(qmenu);
        widgetAction->setDefaultWidget(new OwnerDrawnItem(menu, position, qmenu, widgetAction, sub));
        if (sub)
            widgetAction->setMenu(sub); // so Right and Return open it from the keyboard
        action = widgetAction;
        qmenu->addAction(action);
    } else {
        action = qmenu->addAction(item.text);
        if (sub)
            action->setMenu(sub);
        // Only a checked item is made checkable, so the others show no empty box. The menu is
        // rebuilt for each call, so a toggle by Qt does not last.
        action->setCheckable(item.flags & MF_CHECKED);
        action->setChecked(item.flags & MF_CHECKED);
    }
    action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    if (!sub) {
        // The id is copied because the handler runs later, while state is held by reference and
        // must outlive the menus.
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, [&state, id] { state.finish(id); });
    }
}

QMenu* buildMenu(CMenu* menu, QWidget* parent, TrackState& state, int depth) {
    auto* qmenu = new QMenu(parent);
    if (!state.root)
        state.root = qmenu;
    state.menus.emplace_back(qmenu);
    // Qt does not know that the look of an owner-drawn widget depends on the active action, so
    // each move of the highlight repaints them all, the one losing it included.
    QObject::connect(qmenu, &QMenu::hovered, qmenu, [qmenu] {
        for (QAction* action : qmenu->actions())
            if (auto* widgetAction = qobject_cast<QWidgetAction*>(action))
                if (widgetAction->defaultWidget())
                    widgetAction->defaultWidget()->update();
    });
    for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i)
        addItem(menu, i, qmenu, state, depth);
    return qmenu;
}

} // namespace

CMenu::CMenu() = default;

CMenu::~CMenu() {
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU menu) {
    auto* object = reinterpret_cast<CMenu*>(menu);
    // The handle is the object's own address. It is only compared with the set and not
    // dereferenced, so a handle of a destroyed menu gives null.
    return liveMenus().count(object) ? object : nullptr;
}

BOOL CMenu::CreatePopupMenu() {
    if (m_hMenu)
        return FALSE;
    m_hMenu = reinterpret_cast<HMENU>(this);
    liveMenus().insert(this);
    return TRUE;
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu)
        return FALSE;
    liveMenus().erase(this);
    m_hMenu = nullptr;
    // Sub-menus are just forgotten here; DestroyMenu is not called on them.
    m_items.clear();
    m_default = -1;
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, const QString& text) {
    return append(flags, idOrPopup, text, 0);
}

BOOL CMenu::AppendMenuData(UINT flags, UINT_PTR idOrPopup, ULONG_PTR itemData) {
    return append(flags | MF_OWNERDRAW, idOrPopup, QString(), itemData);
}

BOOL CMenu::append(UINT flags, UINT_PTR idOrPopup, const QString& text, ULONG_PTR data) {
    if (!m_hMenu)
        return FALSE;
    Item item;
    item.flags = flags;
    item.text = text;
    item.data = data;
    if (flags & MF_POPUP) {
        // With MF_POPUP the value is a handle, and the sub-menu must already have been created.
        // Otherwise it is the command id, which a separator ignores.
        item.popup = FromHandle(reinterpret_cast<HMENU>(idOrPopup));
        if (!item.popup || item.popup == this)
            return FALSE;
    } else if (!(flags & MF_SEPARATOR)) {
        item.id = static_cast<UINT>(idOrPopup);
    }
    m_items.push_back(item);
    return TRUE;
}

UINT CMenu::GetMenuItemID(int position) const {
    if (position < 0 || position >= static_cast<int>(m_items.size()) ||
        m_items[static_cast<size_t>(position)].popup)
        return 0xFFFFFFFFU;
    return m_items[static_cast<size_t>(position)].id;
}

CMenu* CMenu::GetSubMenu(int position) const {
    if (position < 0 || position >= static_cast<int>(m_items.size()))
        return nullptr;
    return m_items[static_cast<size_t>(position)].popup;
}

int CMenu::positionOf(UINT item, BOOL byPosition) const {
    if (byPosition)
        return item < m_items.size() ? static_cast<int>(item) : -1;
    // Popups and separators are passed over, since they carry no command id. Of several items with
    // the same id the first wins, and sub-menus are not searched.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i].popup && !(m_items[i].flags & MF_SEPARATOR) && m_items[i].id == item)
            return static_cast<int>(i);
    return -1;
}

BOOL CMenu::SetDefaultItem(UINT item, BOOL byPosition) {
    if (item == 0xFFFFFFFFU) {
        m_default = -1;
        return TRUE;
    }
    const int position = positionOf(item, byPosition);
    if (position < 0)
        return FALSE;
    // Kept as a position even when given as an id; appending adds at the end, so it stays right.
    m_default = position;
    return TRUE;
}

UINT CMenu::GetDefaultItem(UINT, BOOL byPosition) const {
    if (m_default < 0)
        return 0xFFFFFFFFU;
    return byPosition ? static_cast<UINT>(m_default) : m_items[static_cast<size_t>(m_default)].id;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* window, const RECT*) {
    if (!m_hMenu || m_items.empty())
        return FALSE;
    TrackState state;
    QMenu* root = buildMenu(this, window, state, 0);
    root->exec(QPoint(x, y));
    // The menus must go before state leaves scope, as their handlers refer to it.
    delete root;
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(state.chosen);
    // Posted rather than sent, so the command is handled after this call has returned. The message
    // carries the low 16 bits of the id: 0x12345 would arrive as 0x2345.
    if (state.chosen != 0 && window && !(flags & TPM_NONOTIFY))
        window->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(state.chosen), 0), 0);
    return TRUE;
}

void CMenu::EndMenu() {
    // Closes the active popup again and again, so nested menus go one by one. The limit of 32
    // keeps a popup that refuses to close from hanging the loop.
    for (int guard = 0; guard < 32; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        popup->close();
    }
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
