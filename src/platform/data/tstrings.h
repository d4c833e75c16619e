#pragma once
// A list of text lines with name=value access: the SQL text of a query, the
// connection parameters of a database, the statements of an update object.
#include <QString>
#include <QStringList>
#include <functional>

class TStrings {
public:
    TStrings() = default;
    TStrings(const TStrings &other) : lines_(other.lines_) {}
    TStrings &operator=(const TStrings &other)
    {
        Assign(other);
        return *this;
    }
    virtual ~TStrings() = default;

    int Count() const { return int(lines_.size()); }
    const QString &Strings(int index) const;
    const QString &operator[](int index) const { return Strings(index); }
    void SetStrings(int index, const QString &line);

    int Add(const QString &line);
    void AddStrings(const QStringList &lines);
    void Insert(int index, const QString &line);
    void Delete(int index);
    void Clear();
    int IndexOf(const QString &line) const; // without regard to case, as the system looks lines up
    void Assign(const TStrings &other);
    void Assign(const QStringList &lines);

    // Each line followed by a line break; setting splits on CR LF, LF or CR.
    QString Text() const;
    void SetText(const QString &text);
    // Lines joined by a line break, no break after the last: the form statements are sent in.
    // Kept until the next change: a query opened again and again joins its text once.
    QString Joined() const
    {
        if (!joinedValid_) {
            joined_ = lines_.join(QLatin1Char('\n'));
            joinedValid_ = true;
        }
        return joined_;
    }
    // Comma-separated, lines with blanks, commas or quotes in double quotes.
    QString CommaText() const;
    void SetCommaText(const QString &text);

    // name=value lines: the first line of a name wins; names match without regard to case.
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;
    int IndexOfName(const QString &name) const;
    QString Values(const QString &name) const;
    void SetValues(const QString &name, const QString &value); // empty value removes the line

    const QStringList &Lines() const { return lines_; }

    // Several changes as one: OnChange runs once at the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    // OnChanging runs before any change and may raise to refuse it; OnChange after.
    std::function<void()> OnChanging;
    std::function<void()> OnChange;

private:
    void changing();
    void changed();
    QStringList lines_;
    mutable QString joined_;
    mutable bool joinedValid_ = false;
    int updateCount_ = 0;
    bool changedInUpdate_ = false;
};

using TStringList = TStrings;
