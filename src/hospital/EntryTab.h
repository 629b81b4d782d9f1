#pragma once
// The code windows with a list tab and an entry tab (the hospital's vendor
// links here, the links' windows above) open a listed row the same way.
#include <functional>

class QBoxLayout;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace hospital {

// Enter on the list and a double click on a row both show the entry tab (the
// second); when it shows already, `tabClick(1)` runs again so the row now
// selected is loaded.
void openEntryFromList(QTreeWidget *list, QTabWidget *tabs, std::function<void(int)> tabClick);

// The entry tab's Save and Cancel, to the right of a row under the fields.
void addSaveCancel(QBoxLayout *entry, QPushButton *&save, QPushButton *&cancel);

} // namespace hospital
