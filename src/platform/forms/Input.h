#pragma once
// Input behaviours the windows share: a field's check when the focus leaves
// it (validate on leave), Enter moving to the next field, key filters, and
// twips for the layout figures the windows are given in.
#include <QChar>
#include <QString>
#include <functional>

class QWidget;

namespace orl::forms {

// The check of a field. It runs when the focus moves from the field to a
// control that causes validation; setting `cancel` keeps the focus in the
// field, and the click that would have moved it does not happen.
using Validator = std::function<void(bool &cancel)>;
void setValidator(QWidget *field, Validator check);
// Controls cause validation unless told otherwise (Cancel, Close buttons...).
void setCausesValidation(QWidget *control, bool causes);
bool causesValidation(const QWidget *control);
// Runs the check of the field that has the focus, as a move to `target`
// would; true when the move may go on. For commands reached without a focus
// move (a shortcut key).
bool validateFocusedFor(QWidget *target);

// Enter (and Return) in the field moves to the next field, as Tab does.
void enterMovesNext(QWidget *field);
// The Down arrow moves to the next field (search boxes of the lists).
void downMovesNext(QWidget *field);
// Moves the focus from `from` to the next control in tab order.
void moveToNext(QWidget *from);

// A key filter for typed characters: return the character to insert, or a
// null QChar to drop it.
using KeyFilter = std::function<QChar(QChar)>;
void setKeyFilter(QWidget *field, KeyFilter filter);
QChar upperCaseKey(QChar c);

// 1440 twips to the inch.
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
// Short forms for laying out windows from their twips geometry.
inline int tx(int twips) { return twipsToPixelsX(twips); }
inline int ty(int twips) { return twipsToPixelsY(twips); }

// Installs the application-wide event filter; called once at start-up.
void installInputHooks();

} // namespace orl::forms
