/*
 * Keeps a list of lines, converts it to and from plain and comma-separated text, and reads lines
 * as name=value pairs. Each edit calls changing(), alters lines_ and then calls changed(), so a
 * handler that raises in OnChanging stops the edit before anything is altered. BeginUpdate and
 * EndUpdate nest through a counter and hold back OnChange, but not OnChanging. The text setters
 * parse into a local list first and store it with one Assign, hence one notification.
 */
#include "tstrings.h"
#include "platform/exceptions.h"

static void checkIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
}

const QString &TStrings::Strings(int index) const
{
    checkIndex(index, Count());
    return lines_[index];
}

void TStrings::SetStrings(int index, const QString &line)
{
    // The index is checked before changing(), so a bad one raises without disturbing the owner;
    // for a query that would mean closing it.
    checkIndex(index, Count());
    changing();
    lines_[index] = line;
    changed();
}

int TStrings::Add(const QString &line)
{
    changing();
    lines_.append(line);
    changed();
    return Count() - 1;
}

void TStrings::AddStrings(const QStringList &lines)
{
    changing();
    lines_.append(lines);
    changed();
}

void TStrings::Insert(int index, const QString &line)
{
    // Index Count() is allowed and appends, though checkIndex would refuse it. With 3 lines, 0 to
    // 3 pass and 4 raises.
    if (index < 0 || index > Count())
        checkIndex(index, Count());
    changing();
    lines_.insert(index, line);
    changed();
}

void TStrings::Delete(int index)
{
    checkIndex(index, Count());
    changing();
    lines_.removeAt(index);
    changed();
}

void TStrings::Clear()
{
    // Clearing an empty list is no change, so neither handler runs.
    if (lines_.isEmpty())
        return;
    changing();
    lines_.clear();
    changed();
}

int TStrings::IndexOf(const QString &line) const
{
    for (int i = 0; i < Count(); ++i)
        if (lines_[i].compare(line, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TStrings::Assign(const TStrings &other)
{
    if (&other == this)
        return;
    Assign(other.lines_);
}

void TStrings::Assign(const QStringList &lines)
{
    changing();
    lines_ = lines;
    changed();
}

QString TStrings::Text() const
{
    QString out;
    for (const QString &l : lines_) {
        out += l;
        out += QLatin1Char('\n');
    }
    return out;
}

void TStrings::SetText(const QString &text)
{
    QStringList lines;
    QString cur;
    for (int i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(cur);
            cur.clear();
            // CR LF counts as one break; without the skip the LF would add an empty line.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            cur += c;
        }
    }
    // A break at the end adds no extra line: "a\n\nb\n" gives a, an empty line and b. This way
    // SetText restores what Text wrote.
    if (!cur.isEmpty())
        lines.append(cur);
    Assign(lines);
}

QString TStrings::CommaText() const
{
    QStringList parts;
    for (const QString &l : lines_) {
        // A single empty line is written as two quotes, to tell it from an empty list, which gives
        // an empty string.
        bool quote = l.isEmpty() && Count() == 1;
        for (QChar c : l)
            if (c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char('"'))
                quote = true;
        if (quote) {
            QString q = l;
            // Quotes inside a line are doubled, so 5" pipe is written as "5"" pipe".
            q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            parts.append(QLatin1Char('"') + q + QLatin1Char('"'));
        } else {
            parts.append(l);
        }
    }
    return parts.join(QLatin1Char(','));
}

void TStrings::SetCommaText(const QString &text)
{
    QStringList lines;
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    skipBlanks();
    // One item per round. Blanks separate items as commas do, so "a b,c" gives three lines, and
    // "a,,b" gives an empty one in the middle.
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            // A quoted item ends at a single quote mark, or at the end of the text when none
            // closes it.
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && text[i] != QLatin1Char(',') && !text[i].isSpace())
                item += text[i++];
        }
        lines.append(item);
        skipBlanks();
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            skipBlanks();
            // A comma at the very end stands for one more empty line: "a," gives a and an empty
            // line, matching what CommaText writes for them.
            if (i >= n)
                lines.append(QString());
        }
    }
    Assign(lines);
}

QString TStrings::Names(int index) const
{
    const QString &l = Strings(index);
    int eq = l.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : l.left(eq);
}

QString TStrings::ValueFromIndex(int index) const
{
    const QString &l = Strings(index);
    int eq = l.indexOf(QLatin1Char('='));
    // Split at the first equals sign: for "A=b=c" the name is A and the value b=c.
    return eq < 0 ? QString() : l.mid(eq + 1);
}

int TStrings::IndexOfName(const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString &l = lines_[i];
        int eq = l.indexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(l).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TStrings::Values(const QString &name) const
{
    int i = IndexOfName(name);
    // A missing name and a name with an empty value both read as an empty string here; IndexOfName
    // tells them apart.
    return i < 0 ? QString() : ValueFromIndex(i);
}

void TStrings::SetValues(const QString &name, const QString &value)
{
    int i = IndexOfName(name);
    // Only the first line of the name is removed, so a later line with the same name becomes the
    // one Values finds.
    if (value.isEmpty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    if (i < 0)
        Add(name + QLatin1Char('=') + value);
    else
        SetStrings(i, name + QLatin1Char('=') + value);
}

void TStrings::BeginUpdate()
{
    ++updateCount_;
}

void TStrings::EndUpdate()
{
    // An EndUpdate without a BeginUpdate is ignored, and a block without edits does not call
    // OnChange. The flag is reset before the call so that a handler making its own block of edits
    // starts afresh.
    if (updateCount_ > 0 && --updateCount_ == 0 && changedInUpdate_) {
        changedInUpdate_ = false;
        if (OnChange)
            OnChange();
    }
}

void TStrings::changing()
{
    if (OnChanging)
        OnChanging();
}

void TStrings::changed()
{
    // Dropped even inside an update block, and before OnChange runs, because the handler may call
    // Joined(), as TQuery does to parse its parameters.
    joinedValid_ = false;
    if (updateCount_ > 0) {
        changedInUpdate_ = true;
        return;
    }
    if (OnChange)
        OnChange();
}
