/*
 * Turns an edit mask into a list of positions, each a literal or a place to type with its letter
 * case, and converts text through that list. The constructor does all the parsing; the other
 * methods walk the result to build Qt's own mask, to lay a stored value over the literals, or to
 * take the stored value back out of the shown text. With the keep flag at "0", "123" under
 * "00/00;0;_" shows as "12/3_" and is stored as "123" again.
 */
#include "platform/ui/editmask.h"

namespace {

bool IsMaskChar(QChar c)
{
    return QStringView(u"09LlAaCc#").contains(c);
}

// The mask character in Qt's notation (required and optional digits are the other way
// round there).
QChar QtChar(QChar c)
{
    switch (c.unicode()) {
    case u'0': return u'9';
    case u'9': return u'0';
    case u'L': return u'A';
    case u'l': return u'a';
    case u'A': return u'N';
    case u'a': return u'n';
    case u'C': return u'X';
    case u'c': return u'x';
    // Only # is left here, as literals are never passed in; Qt gives it the same meaning.
    default: return u'#';
    }
}

bool Accepts(QChar mask, QChar c)
{
    switch (mask.unicode()) {
    case u'0':
    case u'9': return c.isDigit();
    case u'#': return c.isDigit() || c == u'+' || c == u'-';
    case u'L':
    case u'l': return c.isLetter();
    case u'A':
    case u'a': return c.isLetterOrNumber();
    default: return true;
    }
}

} // namespace

TEditMask::TEditMask(const QString &EditMask) : FText(EditMask)
{
    // The last two ";"-parts are the keep flag and the blank; the mask may hold ";" escaped.
    QString mask = EditMask;
    const QStringList parts = EditMask.split(u';');
    // "00;0;_" gives the mask "00", literals dropped and the blank "_"; an empty last part leaves
    // the default blank.
    if (parts.size() >= 3 && !EditMask.endsWith(QLatin1String("\\;"))) {
        mask = parts.mid(0, parts.size() - 2).join(u';');
        FSaveLiterals = parts[parts.size() - 2].trimmed() != QLatin1String("0");
        if (!parts.last().isEmpty())
            FBlank = parts.last().at(0);
    } else if (parts.size() == 2) {
        mask = parts[0];
        FSaveLiterals = parts[1].trimmed() != QLatin1String("0");
    }
    int caso = 0;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'\\' && i + 1 < mask.size()) {
            FPositions.append({mask.at(++i), true, 0});
        } else if (c == u'>') {
            // "><" ends the case change: the comma expression steps over the "<" and yields 0.
            caso = i + 1 < mask.size() && mask.at(i + 1) == u'<' ? (++i, 0) : 1;
        } else if (c == u'<') {
            caso = -1;
        } else if (c == u'!') {
            continue;
        } else {
            FPositions.append({c, !IsMaskChar(c), caso});
        }
    }
}

QString TEditMask::QtInputMask() const
{
    if (IsEmpty())
        return QString();
    static const QString qtMeta = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\");
    QString s;
    int caso = 0;
    for (const Position &p : FPositions) {
        // Escaped literals carry case 0, so reacting to them would write a needless "!" and then a
        // second ">" inside a run of capitals.
        if (p.Case != caso && !p.Literal) {
            s += p.Case > 0 ? u'>' : p.Case < 0 ? u'<' : u'!';
            caso = p.Case;
        }
        if (p.Literal) {
            if (qtMeta.contains(p.Char))
                s += u'\\';
            s += p.Char;
        } else {
            s += QtChar(p.Char);
        }
    }
    // A space is already Qt's default blank.
    if (FBlank != u' ')
        s += u';' + QString(FBlank);
    return s;
}

QString TEditMask::Format(const QString &Value) const
{
    if (IsEmpty() || Value.isEmpty() || FSaveLiterals)
        return Value;
    qsizetype entradas = 0;
    for (const Position &p : FPositions)
        entradas += p.Literal ? 0 : 1;
    if (Value.size() > entradas)
        return Value;
    QString s;
    qsizetype v = 0;
    for (const Position &p : FPositions) {
        if (p.Literal) {
            s += p.Char;
            continue;
        }
        QChar c = v < Value.size() ? Value.at(v++) : FBlank;
        if (p.Case > 0)
            c = c.toUpper();
        else if (p.Case < 0)
            c = c.toLower();
        s += c;
    }
    return s;
}

QString TEditMask::Stored(const QString &Shown) const
{
    if (IsEmpty())
        return Shown;
    QString s;
    bool typed = false;
    for (qsizetype i = 0; i < FPositions.size() && i < Shown.size(); ++i) {
        const Position &p = FPositions[i];
        const QChar c = Shown.at(i);
        if (p.Literal) {
            if (FSaveLiterals)
                s += c;
        } else if (c != FBlank && Accepts(p.Char, c)) {
            // The blank is ruled out before Accepts is asked, because C and c accept any
            // character.
            s += c;
            typed = true;
        } else if (FSaveLiterals) {
            // A space holds the place so that later characters keep their columns.
            s += u' ';
        }
    }
    // Nothing typed is no value, not the bare literals.
    return typed ? s : QString();
}
