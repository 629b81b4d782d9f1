#pragma once
// The small report dialogs are laid out narrower than their title bar needs:
// the window manager then cuts the title ("Select Report D..."). A dialog
// given to WidenForTitle is at least as wide as its title needs, also after
// its title changes.
#include <QString>

class QWidget;

namespace modReports {

// The width a title bar needs for `title`: the caption in a bold title
// font, with room for the window's icon and its three buttons.
int TitleBarWidth(const QString &title);
void WidenForTitle(QWidget *dialog);

} // namespace modReports
