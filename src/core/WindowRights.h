#pragma once
// What the rights of the windows mean: the check the window registry asks
// on every opening (installed by orl::registerCore).
#include <QString>

class QWidget;

namespace module1 {

// The right of the two windows behind the administrator password (Program
// Settings, User Settings): they open only from the password dialog, which
// opens them only once the password has passed. No access id looks like it.
inline constexpr const char *AdminPasswordRight = "#ADMIN-PASSWORD";

// Any other right is an access id of the logged-in user, loaded at log-in
// and still stored: one removed at another workstation no longer opens.
bool UserMayOpen(const QString &right, QWidget *parent);

// Refuses a save made from a window (or from a window it was opened from)
// whose right the stored rights no longer grant. Every save writes its log
// line inside its transaction, and the log lines ask this.
void RequireWindowRights();

// The access id of a book by the code module1::BookCode holds for it ("AP",
// "CD", "AR", "CR", "JV", "GL").
QString BookRight(const QString &bookCode);

// The refusal of a save or cancel made under `right` when it was granted at
// log-in and the stored rights no longer grant it (User Settings at another
// workstation took it away); empty otherwise.
QString RemovedRightRefusal(const QString &right);

} // namespace module1
