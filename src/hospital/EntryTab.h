#pragma once
// The code windows with a list tab and an entry tab open a listed row the
// same way where Enter on the list opens it.
#include <functional>

class QTabWidget;
class QTreeWidget;

namespace hospital {

// Enter on the list and a double click on a row both show the entry tab (the
// second); when it shows already, `tabClick(1)` runs again so the row now
// selected is loaded.
void openEntryFromList(QTreeWidget *list, QTabWidget *tabs, std::function<void(int)> tabClick);

} // namespace hospital
