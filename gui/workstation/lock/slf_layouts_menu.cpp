/*
 * Fills the Layouts menu and later marks the current layout. Each item stores its layout path as
 * action data, and TickLayoutItem compares that data with the chosen file. Separators are not
 * checkable, so the tick loop skips them. The click handler holds copies of `choose` and the path,
 * so it does not depend on the entries vector. The menu is the connection's context, so the
 * handler is dropped along with the menu.
 */
#include "gui/workstation/lock/slf_layouts_menu.h"

#include <QAction>
#include <QMenu>

#include "gui/workstation/lock/qt_font_colour.h"

namespace ostrel {

void LayoutsIntoMenu(QMenu& menu, const std::vector<LayoutMenuEntry>& entries,
                     const std::function<void(const std::string&)>& choose) {
    for (const LayoutMenuEntry& entry : entries) {
        if (entry.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* item = menu.addAction(ToQString(entry.caption));
        const QString path = QString::fromStdString(entry.path);
        item->setStatusTip(path);
        item->setToolTip(path);
        item->setData(path);
        item->setCheckable(true);
        QObject::connect(item, &QAction::triggered, &menu,
                         [choose, file = entry.path] { choose(file); });
    }
}

void TickLayoutItem(QMenu& menu, const std::string& layoutFile) {
    const QString path = QString::fromStdString(layoutFile);
    for (QAction* item : menu.actions()) {
        if (item->isCheckable()) item->setChecked(item->data().toString() == path);
    }
}

}  // namespace ostrel
