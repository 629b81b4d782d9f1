#include "platform/forms/Input.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMdiSubWindow>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace orl::forms::detail {
// What the mechanism keeps for a field: its check and whether it is due.
struct ValidatorBox {
    orl::forms::Validator fn;
    // Changed by the user since the last passing check, or refused at it.
    bool pending = false;
    // The text of the user's last edit of a line edit: a change to any other
    // text is the window's own.
    QString edited;
    bool hasEdited = false;
    // The index the user last chose in a combo box.
    int activated = -2;
    // For widgets whose changes cannot be told apart: the value last checked.
    bool bySnapshot = false;
    QVariant snapshot;
    QList<QPointer<QWidget>> lookups;
};
struct FilterBox { orl::forms::KeyFilter fn; };
} // namespace orl::forms::detail
Q_DECLARE_METATYPE(orl::forms::detail::ValidatorBox *)
Q_DECLARE_METATYPE(orl::forms::detail::FilterBox *)

namespace orl::forms {
using detail::ValidatorBox;
using detail::FilterBox;

namespace {
const char *kValidator = "orl_validator";
const char *kCauses = "orl_causesValidation";
const char *kEnter = "orl_enterNext";
const char *kDown = "orl_downNext";
const char *kFilter = "orl_keyFilter";

ValidatorBox *validatorOf(const QWidget *w)
{
    return w ? w->property(kValidator).value<ValidatorBox *>() : nullptr;
}

// The field that holds the focus, or held it last before a control outside
// every field.
QPointer<QWidget> g_current;
// Fields left with their check pending for a control that causes no
// validation: the next control that does runs their checks.
QList<QPointer<QWidget>> g_deferred;
bool g_inCheck = false;
int g_refusalsTold = 0;
// A click whose focus move was refused: Qt gives the focus before it
// delivers the press, so the press and release that follow are dropped.
QPointer<QWidget> g_swallow;
// The widget the user's input (a key, the mouse, the wheel, a spin box's
// repeat) is being delivered to; cleared once the event loop is back.
QPointer<QWidget> g_inputTo;
bool g_inputResetPosted = false;

QWidget *validatedAncestor(QWidget *w)
{
    // A field may be a composite; the check belongs to the widget that carries it.
    for (QWidget *p = w; p; p = p->parentWidget())
        if (validatorOf(p))
            return p;
    return nullptr;
}

bool isInside(const QWidget *w, const QWidget *container)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (p == container)
            return true;
    return false;
}

// The form a widget belongs to: its window, or its child window inside the
// main window's document area. Moving to another form leaves no field.
QWidget *formOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (p->isWindow())
            return p;
        if (qobject_cast<QMdiSubWindow *>(p->parentWidget()))
            return p;
    }
    return nullptr;
}

bool causesValidationHere(const QWidget *w)
{
    // A control inside one that causes no validation (the list of a
    // listing, a button's own parts) causes none either.
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (!causesValidation(p))
            return false;
        if (p->isWindow())
            break;
    }
    return true;
}

bool userInputInside(const QWidget *field)
{
    return g_inputTo && isInside(g_inputTo, field);
}

QVariant userValue(const QWidget *w)
{
    const QMetaProperty p = w->metaObject()->userProperty();
    return p.isValid() ? p.read(w) : QVariant();
}

bool pendingNow(const QWidget *field, const ValidatorBox *box)
{
    if (box->pending)
        return true;
    return box->bySnapshot && box->snapshot.isValid() && userValue(field) != box->snapshot;
}

void setChecked(QWidget *field, ValidatorBox *box)
{
    box->pending = false;
    if (box->bySnapshot)
        box->snapshot = userValue(field);
}

// A field the user can still change: shown (a page of a tab or stacked
// widget not on top counts as shown) and enabled.
bool reachable(const QWidget *field)
{
    if (!field->isEnabled())
        return false;
    for (const QWidget *p = field; p && !p->isWindow(); p = p->parentWidget()) {
        if (p->isHidden() && p->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
            !qobject_cast<const QStackedWidget *>(p->parentWidget()))
            return false;
    }
    return true;
}

// Brings the pages that hold the field to the top, outermost first.
void showPagesOf(QWidget *field)
{
    QList<QWidget *> pages;
    for (QWidget *p = field; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<QStackedWidget *>(p->parentWidget()))
            pages.prepend(p);
    for (QWidget *page : pages) {
        auto *stack = static_cast<QStackedWidget *>(page->parentWidget());
        if (stack->currentWidget() == page)
            continue;
        auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget());
        if (tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
}

void refocus(QWidget *field)
{
    showPagesOf(field);
    QWidget *target = field->focusProxy() ? field->focusProxy() : field;
    const bool was = g_inCheck;
    g_inCheck = true;
    target->setFocus(Qt::OtherFocusReason);
    g_inCheck = was;
    g_current = field;
    g_deferred.removeAll(field);
}

// Runs the check of `field`; true when it passed.
bool runCheck(QWidget *field)
{
    ValidatorBox *box = validatorOf(field);
    if (!box || !box->fn)
        return true;
    bool cancel = false;
    // A check may set the field's next check while it runs.
    const Validator check = box->fn;
    const int told = g_refusalsTold;
    g_inCheck = true;
    try {
        check(cancel);
    } catch (...) {
        g_inCheck = false;
        throw;
    }
    g_inCheck = false;
    if (g_refusalsTold != told)
        cancel = true;
    // The check may have ended the field's window.
    if ((box = validatorOf(field)) != nullptr) {
        if (cancel)
            box->pending = true;
        else
            setChecked(field, box);
    }
    return !cancel;
}

bool isLookupOf(const QWidget *button, const QWidget *field)
{
    if (const ValidatorBox *box = validatorOf(field))
        for (const QPointer<QWidget> &b : box->lookups)
            if (b && isInside(button, b))
                return true;
    return false;
}

// The focus arrives at `w` (or a click is about to give it). Runs the check
// of the field left, and those still pending from earlier moves; false when
// one refused (the focus is back on that field).
bool leaveFor(QWidget *w, Qt::FocusReason reason)
{
    QWidget *form = formOf(w);
    QWidget *field = g_current;
    const bool byMouse = reason == Qt::MouseFocusReason;
    if (field && !isInside(w, field) && formOf(field) == form) {
        g_current = nullptr;
        bool due;
        if (isLookupOf(w, field))
            due = !byMouse;
        else
            due = causesValidationHere(w);
        // A field taken away (its page hidden, the box disabled by the very
        // command that moves the focus) is not being left by the user.
        if (due && reachable(field) && field->isVisible()) {
            if (!runCheck(field)) {
                refocus(field);
                return false;
            }
        } else if (ValidatorBox *box = validatorOf(field); box && pendingNow(field, box)) {
            if (!g_deferred.contains(field))
                g_deferred.append(field);
        }
    }
    // Checks left pending by moves onto controls that cause no validation.
    if (causesValidationHere(w)) {
        const QList<QPointer<QWidget>> deferred = g_deferred;
        for (const QPointer<QWidget> &d : deferred) {
            if (!d) {
                g_deferred.removeAll(d);
                continue;
            }
            if (formOf(d) != form || isInside(w, d) || (byMouse && isLookupOf(w, d)))
                continue;
            g_deferred.removeAll(d);
            ValidatorBox *box = validatorOf(d);
            if (!box || !pendingNow(d, box) || !reachable(d) || !d->isVisible())
                continue;
            if (!runCheck(d)) {
                refocus(d);
                return false;
            }
        }
    }
    return true;
}

// Every field of `scope` in tab order.
QList<QWidget *> fieldsOf(QWidget *scope)
{
    QList<QWidget *> out;
    QSet<QWidget *> seen;
    QWidget *w = scope;
    for (int guard = 0; w && guard < 100000; ++guard) {
        if (validatorOf(w) && isInside(w, scope) && !seen.contains(w)) {
            out.append(w);
            seen.insert(w);
        }
        w = w->nextInFocusChain();
        if (w == scope)
            break;
    }
    for (QWidget *c : scope->findChildren<QWidget *>())
        if (validatorOf(c) && !seen.contains(c)) {
            out.append(c);
            seen.insert(c);
        }
    return out;
}

void noteInput(QWidget *w)
{
    g_inputTo = w;
    if (!g_inputResetPosted) {
        g_inputResetPosted = true;
        QTimer::singleShot(0, qApp, [] {
            g_inputTo = nullptr;
            g_inputResetPosted = false;
        });
    }
}

// What a one-line box keeps of a pasted text: no control characters (a line
// break, a tab, an escape) and no marks that reorder the text shown after
// them (the bidirectional embeddings, overrides and isolates), so that a
// code or a TIN reads in every list as it was meant.
QString oneLineText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069))
            continue;
        out += c;
    }
    return out;
}

// Outside text put into a one-line box by whichever road (the paste key,
// the context menu's Paste, a middle click's selection, a drop): what the
// box keeps of it, inserted as the user's edit so that the box's check is
// due. False when the text keeps as it is, for the box's own handling.
bool insertedKept(QLineEdit *le, const QString &outside)
{
    if (le->isReadOnly())
        return false;
    const QString kept = oneLineText(outside);
    if (kept == outside)
        return false;
    le->insert(kept);
    return true;
}

// The Paste item of a one-line box's standard context menu, or null.
QAction *standardPasteAction(QMenu *menu)
{
    for (QAction *a : menu->actions())
        if (a->objectName() == u"edit-paste" || QString(a->text()).remove(u'&').startsWith(QStringLiteral("Paste")))
            return a;
    return nullptr;
}

// The box's context menu, its Paste through the same filter as the key's.
void showContextMenu(QLineEdit *le, const QPoint &at)
{
    QMenu *menu = le->createStandardContextMenu();
    if (QAction *paste = standardPasteAction(menu)) {
        QObject::disconnect(paste, nullptr, le, nullptr);
        QObject::connect(paste, &QAction::triggered, le, [le] {
            if (!insertedKept(le, QGuiApplication::clipboard()->text()))
                le->paste();
        });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
}

class Hooks final : public QObject {
public:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(obj);
        if (!w)
            return false;
        switch (event->type()) {
        case QEvent::Timer:
            // A spin box repeating its step while the user holds it.
            if (qobject_cast<QAbstractSpinBox *>(w))
                noteInput(w);
            return false;
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::Wheel:
            noteInput(w);
            return false;
        case QEvent::Drop: {
            noteInput(w);
            auto *de = static_cast<QDropEvent *>(event);
            auto *le = qobject_cast<QLineEdit *>(w);
            // A text moved within the box is already the box's own.
            if (!le || !de->mimeData()->hasText() || de->source() == le)
                return false;
            const QString dropped = de->mimeData()->text();
            if (le->isReadOnly() || oneLineText(dropped) == dropped)
                return false;
            le->setFocus(Qt::MouseFocusReason);
            le->deselect();
            le->setCursorPosition(le->cursorPositionAt(de->position().toPoint()));
            insertedKept(le, dropped);
            de->acceptProposedAction();
            return true;
        }
        case QEvent::ContextMenu:
            if (auto *le = qobject_cast<QLineEdit *>(w); le && !le->isReadOnly() &&
                                                        le->contextMenuPolicy() == Qt::DefaultContextMenu) {
                showContextMenu(le, static_cast<QContextMenuEvent *>(event)->globalPos());
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            noteInput(w);
            // The selection a middle click pastes, where the system keeps one.
            if (auto *le = qobject_cast<QLineEdit *>(w);
                le && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
                QGuiApplication::clipboard()->supportsSelection() &&
                insertedKept(le, QGuiApplication::clipboard()->text(QClipboard::Selection))) {
                return true;
            }
            if (g_swallow && isInside(w, g_swallow)) {
                g_swallow = nullptr;
                return true;
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            noteInput(w);
            if (g_swallow && isInside(w, g_swallow))
                return true;
            // A press that gave no focus first (its window not active, as
            // after a modal listing) leaves the field all the same.
            QWidget *field = g_current;
            if (field && !g_inCheck && w->isEnabled() && !isInside(w, field) && (w->focusPolicy() & Qt::ClickFocus)) {
                if (!leaveFor(w, Qt::MouseFocusReason))
                    return true;   // the click does not happen
            }
            return false;
        }
        case QEvent::FocusIn: {
            if (g_inCheck)
                return false;
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // The focus coming back with its window, or from a popup, is no move.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !leaveFor(w, reason)) {
                g_swallow = w;
                QTimer::singleShot(0, [] { g_swallow = nullptr; });
                return false;
            }
            // A check may have moved the focus on; the field is where it is now.
            QWidget *fw = QApplication::focusWidget();
            if (QWidget *field = validatedAncestor(fw ? fw : w)) {
                // A field of another form (a listing's) takes over: the one
                // left keeps its check pending for its own form.
                if (QWidget *old = g_current; old && old != field && formOf(old) != formOf(field) && isPending(old) &&
                                             !g_deferred.contains(old))
                    g_deferred.append(old);
                g_current = field;
                g_deferred.removeAll(field);
            }
            return false;
        }
        case QEvent::KeyPress: {
            noteInput(w);
            auto *ke = static_cast<QKeyEvent *>(event);
            if (auto *le = qobject_cast<QLineEdit *>(w); le && ke->matches(QKeySequence::Paste))
                return insertedKept(le, QGuiApplication::clipboard()->text());
            if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && w->property(kEnter).toBool() &&
                ke->modifiers() == Qt::NoModifier) {
                moveToNext(w);
                return true;
            }
            if (ke->key() == Qt::Key_Down && w->property(kDown).toBool() && ke->modifiers() == Qt::NoModifier) {
                moveToNext(w);
                return true;
            }
            if (auto *fb = w->property(kFilter).value<FilterBox *>(); fb && fb->fn && !ke->text().isEmpty() &&
                                                                      ke->text()[0].isPrint()) {
                QString out;
                for (QChar c : ke->text()) {
                    const QChar m = fb->fn(c);
                    if (!m.isNull())
                        out += m;
                }
                if (out == ke->text())
                    return false;
                if (auto *le = qobject_cast<QLineEdit *>(w)) {
                    if (!le->isReadOnly() && !out.isEmpty())
                        le->insert(out);
                } else if (auto *te = qobject_cast<QTextEdit *>(w)) {
                    if (!te->isReadOnly() && !out.isEmpty())
                        te->insertPlainText(out);
                } else if (auto *pe = qobject_cast<QPlainTextEdit *>(w)) {
                    if (!pe->isReadOnly() && !out.isEmpty())
                        pe->insertPlainText(out);
                } else if (!out.isEmpty()) {
                    QKeyEvent changed(QEvent::KeyPress, ke->key(), ke->modifiers(), out);
                    QCoreApplication::sendEvent(w, &changed);
                }
                return true;
            }
            return false;
        }
        default:
            return false;
        }
    }
};

Hooks *g_hooks = nullptr;

// The user's edits of a line edit make it pending; a text the window sets is checked.
void trackLineEdit(QLineEdit *le, QWidget *field, ValidatorBox *box)
{
    QObject::connect(le, &QLineEdit::textEdited, field, [box](const QString &t) {
        box->pending = true;
        box->edited = t;
        box->hasEdited = true;
    });
    // Whichever of the two signals comes first, only the user's text keeps it pending.
    QObject::connect(le, &QLineEdit::textChanged, field, [box](const QString &t) {
        if (!box->hasEdited || t != box->edited)
            box->pending = false;
    });
}

// Widgets whose own signals do not tell the user's change from the window's:
// a change while the user's input is delivered to the field is the user's.
template <typename Sender, typename Signal>
void trackByInput(Sender *sender, Signal signal, QWidget *field, ValidatorBox *box)
{
    QObject::connect(sender, signal, field, [field, box] { box->pending = userInputInside(field); });
}

void track(QWidget *field, ValidatorBox *box)
{
    if (auto *le = qobject_cast<QLineEdit *>(field)) {
        trackLineEdit(le, field, box);
    } else if (auto *cb = qobject_cast<QComboBox *>(field)) {
        QObject::connect(cb, &QComboBox::activated, field, [box](int i) {
            box->pending = true;
            box->activated = i;
        });
        QObject::connect(cb, &QComboBox::currentIndexChanged, field, [box](int i) {
            if (i != box->activated)
                box->pending = false;
        });
        // Typed into an editable box (made editable now or later).
        QObject::connect(cb, &QComboBox::editTextChanged, field,
                         [field, box] { box->pending = userInputInside(field); });
    } else if (auto *de = qobject_cast<QDateTimeEdit *>(field)) {
        trackByInput(de, &QDateTimeEdit::dateTimeChanged, field, box);
    } else if (auto *sb = qobject_cast<QSpinBox *>(field)) {
        trackByInput(sb, &QSpinBox::valueChanged, field, box);
    } else if (auto *ds = qobject_cast<QDoubleSpinBox *>(field)) {
        trackByInput(ds, &QDoubleSpinBox::valueChanged, field, box);
    } else if (auto *te = qobject_cast<QTextEdit *>(field)) {
        trackByInput(te, &QTextEdit::textChanged, field, box);
    } else if (auto *pe = qobject_cast<QPlainTextEdit *>(field)) {
        trackByInput(pe, &QPlainTextEdit::textChanged, field, box);
    } else if (auto *ab = qobject_cast<QAbstractButton *>(field)) {
        trackByInput(ab, &QAbstractButton::toggled, field, box);
    } else {
        // A composite: the boxes typed into inside it, and its value as a
        // snapshot where it has one.
        for (QLineEdit *inner : field->findChildren<QLineEdit *>())
            trackLineEdit(inner, field, box);
        box->bySnapshot = true;
        box->snapshot = userValue(field);
    }
}
} // namespace

void installInputHooks()
{
    if (!g_hooks && qApp) {
        g_hooks = new Hooks;
        g_hooks->setParent(qApp);
        qApp->installEventFilter(g_hooks);
    }
}

void setValidator(QWidget *field, Validator check)
{
    installInputHooks();
    // A field keeps one box for its life and a new check replaces the old
    // one inside it: the box is freed once, when the field goes.
    if (ValidatorBox *box = validatorOf(field)) {
        box->fn = std::move(check);
        return;
    }
    auto *box = new ValidatorBox;
    box->fn = std::move(check);
    field->setProperty(kValidator, QVariant::fromValue(box));
    track(field, box);
    QObject::connect(field, &QObject::destroyed, [box] { delete box; });
}

void setCausesValidation(QWidget *control, bool causes)
{
    control->setProperty(kCauses, causes);
}

bool causesValidation(const QWidget *control)
{
    const QVariant v = control->property(kCauses);
    return !v.isValid() || v.toBool();
}

void setLookupButton(QWidget *field, QWidget *button)
{
    ValidatorBox *box = validatorOf(field);
    if (!box) {
        setValidator(field, {});
        box = validatorOf(field);
    }
    if (!box->lookups.contains(button))
        box->lookups.append(button);
}

void markValidated(QWidget *field)
{
    if (ValidatorBox *box = validatorOf(field))
        setChecked(field, box);
    g_deferred.removeAll(field);
}

bool isPending(const QWidget *field)
{
    const ValidatorBox *box = validatorOf(field);
    return box && pendingNow(field, box);
}

void noteRefusalTold()
{
    ++g_refusalsTold;
}

bool validateFields(QWidget *scope)
{
    if (!scope || g_inCheck)
        return true;
    // The field that holds the focus is being left for the save, as a click
    // on a button that takes the focus would leave it: its check runs too.
    QWidget *fw = QApplication::focusWidget();
    if (!fw || !isInside(fw, scope))
        fw = scope->window()->focusWidget();
    QWidget *focused = fw && isInside(fw, scope) ? validatedAncestor(fw) : nullptr;
    for (QWidget *field : fieldsOf(scope)) {
        ValidatorBox *box = validatorOf(field);
        if (!box || !box->fn || !reachable(field) || (field != focused && !pendingNow(field, box)))
            continue;
        // The check may close the window or change its fields.
        QPointer<QWidget> alive(field);
        if (!runCheck(field)) {
            if (alive)
                refocus(field);
            return false;
        }
        if (!alive)
            return true;
        g_deferred.removeAll(field);
    }
    return true;
}

bool validateFocusedFor(QWidget *target)
{
    QWidget *w = target ? target : QApplication::focusWidget();
    if (!w)
        w = g_current;
    QWidget *form = w ? formOf(w) : nullptr;
    return form ? validateFields(form) : true;
}

void enterMovesNext(QWidget *field)
{
    installInputHooks();
    field->setProperty(kEnter, true);
}

void downMovesNext(QWidget *field)
{
    installInputHooks();
    field->setProperty(kDown, true);
}

void moveToNext(QWidget *from)
{
    QWidget *w = from;
    for (int guard = 0; guard < 1000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == from)
            return;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == from->window() &&
            !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void setKeyFilter(QWidget *field, KeyFilter filter)
{
    installInputHooks();
    auto *old = field->property(kFilter).value<FilterBox *>();
    auto *box = new FilterBox{std::move(filter)};
    field->setProperty(kFilter, QVariant::fromValue(box));
    delete old;
    QObject::connect(field, &QObject::destroyed, [box] { delete box; });
}

QChar upperCaseKey(QChar c)
{
    return c.toUpper();
}

int twipsToPixelsX(int twips)
{
    const qreal dpi = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchX() : 96;
    return qRound(twips * dpi / 1440.0);
}

int twipsToPixelsY(int twips)
{
    const qreal dpi = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchY() : 96;
    return qRound(twips * dpi / 1440.0);
}

} // namespace orl::forms
