#include "platform/forms/Input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

namespace orl::forms::detail {
struct ValidatorBox { orl::forms::Validator fn; };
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

// The field whose check is pending: the one that had the focus last.
QPointer<QWidget> g_lastFocus;
bool g_inCheck = false;
// A click whose focus move was refused: Qt gives the focus before it
// delivers the press, so the press and release that follow are dropped.
QPointer<QWidget> g_swallow;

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

// Runs the check of `field` for a move to `target`; true when the move may go on.
bool runCheck(QWidget *field, QWidget *target)
{
    if (!field || g_inCheck || !target || isInside(target, field))
        return true;
    // Only a move to another control of the same window leaves the field: a
    // message box or dialog taking the focus (often the field's own failure
    // message) does not, or each answer to the box would check again.
    if (target->window() != field->window())
        return true;
    if (!causesValidation(target))
        return true;
    ValidatorBox *box = validatorOf(field);
    if (!box || !box->fn)
        return true;
    bool cancel = false;
    g_inCheck = true;
    // A check may set the field's next check while it runs.
    const Validator check = box->fn;
    try {
        check(cancel);
    } catch (...) {
        g_inCheck = false;
        throw;
    }
    g_inCheck = false;
    return !cancel;
}

class Hooks final : public QObject {
public:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(obj);
        if (!w)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (g_swallow && isInside(w, g_swallow)) {
                g_swallow = nullptr;
                return true;
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            if (g_swallow && isInside(w, g_swallow))
                return true;
            QWidget *field = g_lastFocus ? validatedAncestor(g_lastFocus) : nullptr;
            if (field && w->isEnabled() && !isInside(w, field) && (w->focusPolicy() & Qt::ClickFocus)) {
                if (!runCheck(field, w)) {
                    refocus(field);
                    return true;   // the click does not happen
                }
            }
            return false;
        }
        case QEvent::FocusIn: {
            QWidget *field = g_lastFocus ? validatedAncestor(g_lastFocus) : nullptr;
            if (field && field != w && !isInside(w, field) && !g_inCheck) {
                if (!runCheck(field, w)) {
                    refocus(field);
                    g_swallow = w;
                    QTimer::singleShot(0, [] { g_swallow = nullptr; });
                    return false;
                }
            }
            g_lastFocus = w;
            return false;
        }
        case QEvent::KeyPress: {
            auto *ke = static_cast<QKeyEvent *>(event);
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

    static void refocus(QWidget *field)
    {
        QWidget *target = field->focusProxy() ? field->focusProxy() : field;
        g_inCheck = true;
        target->setFocus(Qt::OtherFocusReason);
        g_inCheck = false;
        g_lastFocus = target;
    }
};

Hooks *g_hooks = nullptr;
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
    auto *box = new ValidatorBox{std::move(check)};
    field->setProperty(kValidator, QVariant::fromValue(box));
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

bool validateFocusedFor(QWidget *target)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        focus = g_lastFocus;
    QWidget *field = focus ? validatedAncestor(focus) : nullptr;
    if (!field)
        return true;
    if (!runCheck(field, target)) {
        Hooks::refocus(field);
        return false;
    }
    return true;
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
