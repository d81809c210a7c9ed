/*
 * Wraps Qt's menu actions in a tree of items. The root holds the bar, a submenu holds a QMenu with
 * its menu action, and a command holds an action alone. Qt's widgets own the actions and menus;
 * the tree owns only the items. A triggered action and click() both end in the item's guarded
 * handler.
 */
#include "platform/forms/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace forms {

MenuItem::MenuItem(QMenuBar* bar) : bar_(bar) {}

MenuItem::MenuItem(MenuItem* parent, QAction* action, QMenu* menu) : parent_(parent), action_(action), menu_(menu) {}

MenuItem::~MenuItem() = default;

QWidget* MenuItem::container() const {
    if (bar_) return bar_;
    // Null for a command, which makes addItem and addSubmenu throw.
    return menu_;
}

MenuItem& MenuItem::adopt(QAction* action, QMenu* menu) {
    // Items are held by pointer, so references to them, including the one captured below, survive
    // growth of the vector.
    children_.push_back(std::unique_ptr<MenuItem>(new MenuItem(this, action, menu)));
    MenuItem& child = *children_.back();
    if (!menu) {
        // The handler is read at each trigger, so it can be set or replaced after the connection
        // is made.
        QObject::connect(action, &QAction::triggered, action, [&child] { runGuarded(child.onClick_); });
    }
    return child;
}

MenuItem& MenuItem::addItem(const QString& caption, Handler onClick) {
    QWidget* owner = container();
    if (!owner) throw Error(QStringLiteral("menu command cannot hold items: ") + caption);
    // A separator is a line only: the styles draw a separator's text beside its line.
    const bool separator = caption == QStringLiteral("-");
    auto* action = new QAction(separator ? QString() : caption, owner);
    action->setSeparator(separator);
    owner->addAction(action);
    MenuItem& child = adopt(action, nullptr);
    child.onClick_ = std::move(onClick);
    return child;
}

MenuItem& MenuItem::addSubmenu(const QString& caption) {
    QWidget* owner = container();
    if (!owner) throw Error(QStringLiteral("menu command cannot hold items: ") + caption);
    auto* menu = new QMenu(caption, owner);
    owner->addAction(menu->menuAction());
    return adopt(menu->menuAction(), menu);
}

QString MenuItem::caption() const {
    // A separator's action has no text, so the caption it was made with is given back.
    if (isSeparator()) return QStringLiteral("-");
    return action_ ? action_->text() : QString();
}

void MenuItem::setCaption(const QString& caption) {
    if (action_) action_->setText(caption);
    if (menu_) menu_->setTitle(caption);
}

bool MenuItem::enabled() const {
    return action_ ? action_->isEnabled() : true;
}

void MenuItem::setEnabled(bool enabled) {
    if (action_) action_->setEnabled(enabled);
}

bool MenuItem::visible() const {
    return action_ ? action_->isVisible() : true;
}

void MenuItem::setVisible(bool visible) {
    if (action_) action_->setVisible(visible);
}

bool MenuItem::isSeparator() const {
    return action_ && action_->isSeparator();
}

MenuItem* MenuItem::find(const QString& caption) {
    for (const auto& child : children_) {
        if (child->caption() == caption) return child.get();
        // A child's whole subtree is searched before its next sibling. Captions must match
        // exactly, "&" included.
        if (MenuItem* found = child->find(caption)) return found;
    }
    return nullptr;
}

bool MenuItem::click() {
    if (!action_ || isSubmenu() || isSeparator()) return false;
    // The walk ends at the root, which has no action. A command that is itself enabled is still
    // refused when a submenu above it is disabled or hidden.
    for (const MenuItem* item = this; item && item->action_; item = item->parent_) {
        if (!item->enabled() || !item->visible()) return false;
    }
    runGuarded(onClick_);
    return true;
}

}  // namespace forms
