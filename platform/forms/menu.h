// Menus: a menu bar of items that are commands or submenus, each enabled, hidden and renamed at run time.
//
//     forms::MenuItem& files = form.menuBar().addSubmenu("Файлы");
//     M_OpenData = &files.addItem("Ввести данные ...", [this] { M_OpenDataClick(); });
//     files.addItem("-");                       // a separator line
//     M_Series = &form.menuBar().addItem("Разложить в ряд", [this] { M_SeriesClick(); });
//     M_Grf->setEnabled(false);                 // a whole submenu
//
// Handlers run guarded (application.h). click() is what a user's click does: it runs the handler only
// when the item and every submenu above it are enabled and visible.
#pragma once

#include "platform/forms/application.h"

#include <QString>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace forms {

class MenuItem {
public:
    // The root item of a menu bar.
    explicit MenuItem(QMenuBar* bar);
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    // A command; the caption "-" makes a separator line.
    MenuItem& addItem(const QString& caption, Handler onClick = {});
    MenuItem& addSubmenu(const QString& caption);

    QString caption() const;
    void setCaption(const QString& caption);
    bool enabled() const;
    void setEnabled(bool enabled);
    bool visible() const;
    void setVisible(bool visible);
    void setOnClick(Handler onClick) { onClick_ = std::move(onClick); }

    bool isSubmenu() const { return menu_ != nullptr; }
    bool isSeparator() const;
    int count() const { return static_cast<int>(children_.size()); }
    MenuItem& item(int index) { return *children_.at(static_cast<std::size_t>(index)); }
    MenuItem* parent() const { return parent_; }
    // The first item below this one (at any depth) with that caption, or null.
    MenuItem* find(const QString& caption);

    bool click();

    QAction* action() const { return action_; }
    QMenu* menu() const { return menu_; }

private:
    MenuItem(MenuItem* parent, QAction* action, QMenu* menu);
    QWidget* container() const;
    MenuItem& adopt(QAction* action, QMenu* menu);

    MenuItem* parent_ = nullptr;
    QMenuBar* bar_ = nullptr;  // root only
    QAction* action_ = nullptr;
    QMenu* menu_ = nullptr;
    Handler onClick_;
    std::vector<std::unique_ptr<MenuItem>> children_;
};

}  // namespace forms
