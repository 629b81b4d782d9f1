/*
 * Recognises a procedure call written as text and takes it apart into a name and values.
 * looksLikeCall tests only how the text starts; parseCallText reads it once from left to right
 * with a single index that its two helpers also move. Input that does not fit ends the read with
 * nullopt, so no partly read call is returned.
 */
#include "platform/db/CallText.h"

#include <QRegularExpression>

namespace orl::db {

namespace {
// Dots and brackets count as name characters so that a qualified name is read in one piece; nameRe
// checks its shape afterwards.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'[' || c == u']';
}
} // namespace

bool looksLikeCall(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(exec(ute)?\\s+)?([A-Za-z_][A-Za-z0-9_]*\\.\\.)?(dbo\\.)?\\[?((sp|fn|usp)_|sp[a-z]+_)"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

std::optional<CallText> parseCallText(const QString &input)
{
    const QString t = input.trimmed();
    int i = 0;
    const int n = t.size();
    auto skipBlanks = [&] {
        while (i < n && t[i].isSpace())
            ++i;
    };
    auto readName = [&]() -> QString {
        const int start = i;
        while (i < n && isNameChar(t[i]))
            ++i;
        return t.mid(start, i - start);
    };

    skipBlanks();
    QString name = readName();
    if (name.compare(u"exec", Qt::CaseInsensitive) == 0 || name.compare(u"execute", Qt::CaseInsensitive) == 0) {
        skipBlanks();
        name = readName();
    }
    static const QRegularExpression nameRe(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*\\.\\.)?(dbo\\.)?\\[?[A-Za-z_][A-Za-z0-9_]*\\]?$"),
        QRegularExpression::CaseInsensitiveOption);
    if (name.isEmpty() || !nameRe.match(name).hasMatch())
        return std::nullopt;

    CallText call;
    call.procedure = name;
    skipBlanks();
    if (i < n && t[i] == u';') {
        ++i;
        skipBlanks();
    }
    if (i >= n)
        return call;

    while (true) {
        skipBlanks();
        // A comma must be followed by another literal, so a text ending in one is refused.
        if (i >= n)
            return std::nullopt;
        // The N is skipped only before a quote, so that NULL is still read as a word.
        if ((t[i] == u'N' || t[i] == u'n') && i + 1 < n && t[i + 1] == u'\'')
            ++i;
        if (t[i] == u'\'') {
            ++i;
            QString value;
            bool closed = false;
            while (i < n) {
                if (t[i] == u'\'') {
                    // Two quotes in a row stand for one: 'it''s' gives it's.
                    if (i + 1 < n && t[i + 1] == u'\'') {
                        value += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += t[i++];
            }
            if (!closed)
                return std::nullopt;
            call.args.append(value);
        } else {
            const int start = i;
            while (i < n && t[i] != u',' && !t[i].isSpace() && t[i] != u';')
                ++i;
            const QString word = t.mid(start, i - start);
            static const QRegularExpression numRe(QStringLiteral("^[-+]?[0-9]+(\\.[0-9]+)?$"));
            // Bare NULL becomes an empty QVariant, while a quoted 'NULL' is ordinary text. A
            // number with a point stays text, so 0.10 keeps its digits. An empty word, as between
            // two commas, matches neither form and is refused.
            if (word.compare(u"NULL", Qt::CaseInsensitive) == 0)
                call.args.append(QVariant());
            else if (numRe.match(word).hasMatch())
                call.args.append(word.contains(u'.') ? QVariant(word) : QVariant(word.toLongLong()));
            else
                return std::nullopt;
        }
        skipBlanks();
        if (i >= n)
            break;
        if (t[i] == u';') {
            ++i;
            skipBlanks();
            // Nothing but blanks may follow the closing semicolon; a second statement there makes
            // the whole text refused.
            if (i < n)
                return std::nullopt;
            break;
        }
        if (t[i] != u',')
            return std::nullopt;
        ++i;
    }
    return call;
}

} // namespace orl::db
