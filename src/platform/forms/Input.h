#pragma once
// Input behaviours the windows share: a field's check when the focus leaves
// it (validate on leave), Enter moving to the next field, key filters, and
// twips for the layout figures the windows are given in.
#include <QChar>
#include <QString>
#include <functional>

class QWidget;

namespace orl::forms {

// The check of a field. Setting `cancel` refuses the value: the focus stays
// in (or comes back to) the field, and the click that would have moved it
// does not happen.
//
// A field's check runs when the focus moves from it to a control that causes
// validation, and again at every save (validateFields) while it is pending:
// the user changed the field since its last passing check, or its last check
// refused. Values a window sets itself (setText, setCurrentIndex, setDate...)
// count as checked; only the user's edits make a field pending. A move onto a
// control that causes no validation (Cancel, Close, a lookup by mouse) keeps
// the check pending for the next control that does. A field that is hidden
// or disabled is not checked on the move that takes the focus off it.
using Validator = std::function<void(bool &cancel)>;
// Registers the field's check; a later call replaces the check.
void setValidator(QWidget *field, Validator check);
// Controls cause validation unless told otherwise (Cancel, Close buttons...):
// they run no check and never show a refusal again.
void setCausesValidation(QWidget *control, bool causes);
bool causesValidation(const QWidget *control);
// The field's "..." button. A mouse click on it does not run the field's
// check (a partial text can be searched); reaching it from the field by Tab
// or Enter does. The field's check stays pending until it passes.
void setLookupButton(QWidget *field, QWidget *button);
// The field's current value counts as checked (a pick from a listing).
void markValidated(QWidget *field);
// True while the field's check is due: changed by the user since its last
// passing check, or refused at its last one.
bool isPending(const QWidget *field);
// Runs, in tab order, the check of every pending field inside `scope` and of
// the field holding the focus (a save leaves it, whether reached by a click
// or a key); the first refused field gets the focus (its tab page or stacked
// page shown) and false is returned. Every save, post or OK handler calls it first, so
// that a click, a second click, an access key and Enter all check alike.
bool validateFields(QWidget *scope);
// Counts a refusal told to the user (the error trail calls it). A refusal
// told while a field's check runs (a number too large for its reader, the
// books busy at its lookup) refuses the field: it keeps the focus, pending.
void noteRefusalTold();
// validateFields of the window `target` is in (of the focused field's window
// when `target` is null).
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
