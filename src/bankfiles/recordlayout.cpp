#include "bankfiles/recordlayout.h"
#include "bankfiles/fieldsteps.h"
#include <algorithm>
#include <functional>
#include <utility>

namespace Steps {
QString UpperAZ(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && (s.at(i).unicode() < u'a' || s.at(i).unicode() > u'z'))
        ++i;
    if (i == s.size())
        return s; // nothing to change: no copy
    QString r = s;
    for (QChar &c : r) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
    }
    return r;
}

QString TrimText(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 0x20)
        --e;
    return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

const FieldStep Upper = Via(&UpperAZ);
const FieldStep Trim = Via(&TrimText);
}

RecordLayout::RecordLayout(const char *name, int length, std::initializer_list<FieldDef> fields)
    : name_(QString::fromLatin1(name)), first_(1), last_(length)
{
    Build(std::vector<FieldDef>(fields));
}

RecordLayout::RecordLayout(const char *name, int first, int last, std::initializer_list<FieldDef> fields)
    : name_(QString::fromLatin1(name)), first_(first), last_(last)
{
    Build(std::vector<FieldDef>(fields));
}

RecordLayout::RecordLayout(const char *name, const RecordLayout &base, std::initializer_list<FieldDef> replaced)
    : name_(QString::fromLatin1(name)), first_(base.first_), last_(base.last_)
{
    std::vector<FieldDef> fields;
    for (const FieldDef &f : base.fields_) {
        bool touched = false, whole = false;
        for (const FieldDef &r : replaced) {
            if (r.Start <= f.End() && r.End() >= f.Start)
                touched = true;
        }
        if (!touched) {
            fields.push_back(f);
            continue;
        }
        // Every position of the base field must now belong to some replacement.
        whole = true;
        for (int p = f.Start; p <= f.End() && whole; ++p) {
            bool covered = false;
            for (const FieldDef &r : replaced)
                covered = covered || (r.Start <= p && p <= r.End());
            whole = covered;
        }
        if (!whole)
            throw ELayoutError(QStringLiteral("layout %1: field at %2 of %3 only partly replaced")
                                   .arg(name_)
                                   .arg(f.Start)
                                   .arg(base.name_)
                                   .toStdString());
    }
    fields.insert(fields.end(), replaced.begin(), replaced.end());
    std::stable_sort(fields.begin(), fields.end(),
                     [](const FieldDef &a, const FieldDef &b) { return a.Start < b.Start; });
    Build(std::move(fields));
}

void RecordLayout::Build(std::vector<FieldDef> fields)
{
    fields_ = std::move(fields);
    auto fail = [this](const QString &what) {
        throw ELayoutError(QStringLiteral("layout %1: %2").arg(name_, what).toStdString());
    };
    if (fields_.empty() || last_ < first_)
        fail(QStringLiteral("no fields"));
    int next = first_;
    for (const FieldDef &f : fields_) {
        if (f.Width <= 0)
            fail(QStringLiteral("field at %1 has width %2").arg(f.Start).arg(f.Width));
        if (f.Start != next)
            fail(QStringLiteral("field at %1 should start at %2").arg(f.Start).arg(next));
        if (f.Kind == FieldKind::AsIs && f.Source.literal && int(qstrlen(f.Source.text)) != f.Width)
            fail(QStringLiteral("constant at %1 is not %2 wide").arg(f.Start).arg(f.Width));
        for (const FieldStep &s : f.StepsInOrder)
            if ((s.op != FieldStep::Apply && s.count <= 0) || (s.op == FieldStep::Apply && !s.fn))
                fail(QStringLiteral("field at %1 has an empty step").arg(f.Start));
        next = f.End() + 1;
    }
    if (next != last_ + 1)
        fail(QStringLiteral("fields end at %1, the record at %2").arg(next - 1).arg(last_));

    fieldSlot_.reserve(fields_.size());
    literals_.reserve(fields_.size());
    for (const FieldDef &f : fields_) {
        if (f.Source.literal) {
            fieldSlot_.push_back(-1);
            literals_.push_back(QString::fromLatin1(f.Source.text));
            continue;
        }
        literals_.emplace_back();
        const QByteArray key(f.Source.text);
        if (key.isEmpty())
            fail(QStringLiteral("field at %1 has no source").arg(f.Start));
        auto it = slotByName_.constFind(key);
        if (it == slotByName_.constEnd()) {
            it = slotByName_.insert(key, int(keys_.size()));
            keys_.push_back(QString::fromLatin1(key));
            keyTexts_.push_back(f.Source.text);
        }
        fieldSlot_.push_back(*it);
        slotByAddress_.emplace_back(f.Source.text, *it);
    }
    std::sort(slotByAddress_.begin(), slotByAddress_.end(),
              [](const std::pair<const char *, int> &a, const std::pair<const char *, int> &b) {
                  return std::less<const char *>()(a.first, b.first);
              });
    slotByAddress_.erase(std::unique(slotByAddress_.begin(), slotByAddress_.end()), slotByAddress_.end());
}

int RecordLayout::Slot(const char *key) const
{
    // Looked up for every value of every record: a writer names a value with the same
    // literal as its table, so its address finds it; any other text by its characters.
    const auto it = std::lower_bound(
        slotByAddress_.begin(), slotByAddress_.end(), key,
        [](const std::pair<const char *, int> &e, const char *k) { return std::less<const char *>()(e.first, k); });
    if (it != slotByAddress_.end() && it->first == key)
        return it->second;
    return slotByName_.value(QByteArray::fromRawData(key, qstrlen(key)), -1);
}

QString RecordLayout::Prepare(const FieldDef &f, const QString &value) const
{
    QString v = value;
    for (const FieldStep &s : f.StepsInOrder) {
        if (s.op == FieldStep::First) {
            if (v.size() > s.count)
                v.truncate(s.count);
        } else if (s.op == FieldStep::From) {
            v = v.mid(s.count - 1);
        } else {
            v = s.fn(v);
        }
    }
    return v;
}

QString RecordLayout::Render(const RecordValues &values) const
{
    QString out;
    out.reserve(Length());
    QString work; // what the last text routine gave
    for (size_t i = 0; i < fields_.size(); ++i) {
        const FieldDef &f = fields_[i];
        const int slot = fieldSlot_[i];
        if (slot >= 0 && !values.IsSet(slot))
            throw ELayoutError(QStringLiteral("layout %1: value %2 (position %3) not set")
                                   .arg(name_, keys_[size_t(slot)])
                                   .arg(f.Start)
                                   .toStdString());
        const QString &given = slot < 0 ? literals_[i] : values.Get(slot);
        // The steps as Prepare applies them; cuts are views, so only a text routine makes a
        // new text, and it is handed the whole text it reads without a copy.
        QStringView v = given;
        const QString *whole = &given;
        for (const FieldStep &st : f.StepsInOrder) {
            if (st.op == FieldStep::First) {
                if (v.size() > st.count) {
                    v = v.first(st.count);
                    whole = nullptr;
                }
            } else if (st.op == FieldStep::From) {
                const qsizetype from = st.count - 1;
                if (from > 0) {
                    v = from >= v.size() ? QStringView() : v.sliced(from);
                    whole = nullptr;
                }
            } else {
                work = st.fn(whole ? *whole : v.toString());
                v = work;
                whole = &work;
            }
        }
        // CompletaZerosEsquerda and CompletaBrancosDireita, filled in place: never cut.
        const qsizetype pad = f.Kind == FieldKind::AsIs ? 0 : qMax<qsizetype>(0, f.Width - v.size());
        if (f.Kind == FieldKind::N && pad > 0)
            out.resize(out.size() + pad, QLatin1Char('0'));
        out += v;
        if (f.Kind == FieldKind::A && pad > 0)
            out.resize(out.size() + pad, QLatin1Char(' '));
    }
    return out;
}

QStringView RecordLayout::Cut(QStringView line, const FieldDef &f) const
{
    const qsizetype from = f.Start - 1;
    if (from >= line.size())
        return {};
    return line.mid(from, qMin<qsizetype>(f.Width, line.size() - from));
}

QStringView RecordLayout::Cut(QStringView line, const char *key) const
{
    const int slot = Slot(key);
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fieldSlot_[i] == slot && slot >= 0)
            return Cut(line, fields_[i]);
    throw ELayoutError(QStringLiteral("layout %1: no field %2").arg(name_, QString::fromLatin1(key)).toStdString());
}

RecordValues::RecordValues(const RecordLayout &layout)
    : layout_(layout), values_(layout.SlotCount()), set_(layout.SlotCount(), false)
{}

RecordValues &RecordValues::Set(const char *key, const QString &value)
{
    const int slot = layout_.Slot(key);
    if (slot < 0)
        throw ELayoutError(
            QStringLiteral("layout %1 has no value %2").arg(layout_.Name(), QString::fromLatin1(key)).toStdString());
    return Set(slot, value);
}

RecordValues &RecordValues::Set(int slot, const QString &value)
{
    values_[slot] = value;
    set_[slot] = true;
    return *this;
}
