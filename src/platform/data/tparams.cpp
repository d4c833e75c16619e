/*
 * Holds the named parameters of a statement and turns them into the list a connection is given.
 * ParseSQL builds the entries from the text and carries over what was set for names that stay.
 * Setters and AssignField then fill value, type and the bound_ flag together, and ToSqlParams
 * refuses an entry whose flag is still false. The list owns its entries, so a pointer got from
 * Items, FindParam or CreateParam dangles after Clear, Assign or ParseSQL.
 */
#include "tparams.h"
#include "dbvalue.h"
#include "tfield.h"
#include "platform/exceptions.h"
#include <QHash>

void TParam::SetDataType(TFieldType type)
{
    if (type == dataType_)
        return;
    dataType_ = type;
    // A value that cannot be converted becomes null instead of raising, so the new type always
    // takes effect.
    try {
        value_ = dbvalue::Coerce(value_, type);
    } catch (const EConvertError &) {
        value_ = QVariant();
    }
    // A known type is enough to bind, which lets a null go out as a typed NULL. Going back to
    // ftUnknown does not unbind.
    bound_ = bound_ || type != ftUnknown;
}

QString TParam::AsString() const
{
    return dbvalue::ToString(value_, dataType_);
}
void TParam::SetAsString(const QString &v)
{
    dataType_ = ftString;
    value_ = v;
    bound_ = true;
}
int TParam::AsInteger() const
{
    return int(dbvalue::ToInt(value_));
}
void TParam::SetAsInteger(qint64 v)
{
    dataType_ = ftInteger;
    value_ = v;
    bound_ = true;
}
double TParam::AsFloat() const
{
    return dbvalue::ToFloat(value_);
}
void TParam::SetAsFloat(double v)
{
    dataType_ = ftFloat;
    value_ = v;
    bound_ = true;
}
void TParam::SetAsCurrency(double v)
{
    dataType_ = ftCurrency;
    value_ = v;
    bound_ = true;
}
QDateTime TParam::AsDateTime() const
{
    return dbvalue::ToDateTime(value_);
}
void TParam::SetAsDateTime(const QDateTime &v)
{
    dataType_ = ftDateTime;
    // An invalid date is stored as null, with the type kept and the parameter bound.
    value_ = v.isValid() ? QVariant(v) : QVariant();
    bound_ = true;
}
void TParam::SetAsDate(const QDateTime &v)
{
    dataType_ = ftDate;
    // Only the date part is passed on; the time of day in v is dropped.
    value_ = v.isValid() ? QVariant(dbvalue::MakeDateTime(v.date())) : QVariant();
    bound_ = true;
}
bool TParam::AsBoolean() const
{
    return dbvalue::ToBool(value_);
}
void TParam::SetAsBoolean(bool v)
{
    dataType_ = ftBoolean;
    value_ = v;
    bound_ = true;
}
QByteArray TParam::AsBlob() const
{
    return dbvalue::ToBytes(value_);
}
void TParam::SetAsBlob(const QByteArray &v)
{
    dataType_ = ftBlob;
    value_ = v;
    bound_ = true;
}

void TParam::SetValue(const QVariant &v)
{
    // The first value settles the type and later ones are converted to it: after SetAsInteger(5),
    // a string given here is coerced to ftInteger. A conversion error is not caught, unlike in
    // SetDataType, and leaves value_ and bound_ as they were.
    if (dataType_ == ftUnknown)
        dataType_ = dbvalue::TypeOf(v);
    value_ = dbvalue::Coerce(v, dataType_);
    bound_ = true;
}

void TParam::AssignField(const TField *field)
{
    if (!field)
        return;
    dataType_ = field->DataType();
    value_ = field->Value();
    bound_ = true;
}

void TParam::Assign(const TParam &other)
{
    name_ = other.name_;
    dataType_ = other.dataType_;
    paramType_ = other.paramType_;
    value_ = other.value_;
    bound_ = other.bound_;
}

TParam *TParams::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return items_[size_t(index)].get();
}

TParam *TParams::FindParam(const QString &name) const
{
    for (const auto &p : items_)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TParam *TParams::ParamByName(const QString &name) const
{
    if (TParam *p = FindParam(name))
        return p;
    // With OwnerName Q1 the message reads "Q1: Parameter 'ID' not found"; without an owner the
    // prefix is empty.
    const QString prefix = OwnerName.isEmpty() ? QString() : OwnerName + QStringLiteral(": ");
    throw EDatabaseError(prefix + QStringLiteral("Parameter '%1' not found").arg(name));
}

TParam *TParams::CreateParam(TFieldType type, const QString &name, TParamType paramType)
{
    // Entries are held by pointer, so growing the vector does not move a TParam a caller already
    // holds.
    items_.push_back(std::make_unique<TParam>(name, type, paramType));
    return items_.back().get();
}

void TParams::Assign(const TParams &other)
{
    // Clearing the list first would destroy the source when both are the same object.
    if (&other == this)
        return;
    items_.clear();
    for (const auto &p : other.items_) {
        auto copy = std::make_unique<TParam>();
        copy->Assign(*p);
        items_.push_back(std::move(copy));
    }
}

// Parameters with no namesake in other keep what they have, and nothing is added or removed.
void TParams::AssignValues(const TParams &other)
{
    auto assign = [](TParam &p, const TParam &o) {
        const QString name = p.Name(); // keep this statement's spelling
        p.Assign(o);
        p.SetName(name);
    };
    // With up to 16 source entries a scan per name does; from 17 on a hash avoids comparing each
    // name with the whole list.
    if (other.items_.size() <= 16) {
        for (const auto &p : items_)
            if (TParam *o = other.FindParam(p->Name()))
                assign(*p, *o);
        return;
    }
    // Many names: found through their case-folded spelling, the first of each as FindParam finds it.
    QHash<QString, const TParam *> byName;
    byName.reserve(qsizetype(other.items_.size()));
    for (const auto &o : other.items_) {
        const QString key = o->Name().toCaseFolded();
        if (!byName.contains(key))
            byName.insert(key, o.get());
    }
    for (const auto &p : items_)
        if (const TParam *o = byName.value(p->Name().toCaseFolded()))
            assign(*p, *o);
}

void TParams::ParseSQL(const QString &sql)
{
    TParams old;
    // The old entries are set aside so the list can be rebuilt in the order of the new text. If id
    // held 7 and the new text has :ID and :NAME, ID gets 7 with its type and flag, while NAME
    // starts unbound.
    old.items_ = std::move(items_);
    items_.clear();
    // Each name comes once already, whatever its case.
    for (const QString &name : SqlParamNames(sql))
        CreateParam(ftUnknown, name);
    if (!old.items_.empty())
        AssignValues(old);
}

QVector<SqlParam> TParams::ToSqlParams(const QString &owner) const
{
    QVector<SqlParam> out;
    out.reserve(Count());
    for (const auto &p : items_) {
        // The test is on the flag, not the value: a bound null passes and goes out with its data
        // type.
        if (!p->Bound()) {
            const QString prefix = owner.isEmpty() ? QString() : owner + QStringLiteral(": ");
            throw EDatabaseError(prefix + QStringLiteral("No value for parameter '%1'").arg(p->Name()));
        }
        out.append(SqlParam{p->Name(), p->DataType(), p->Value()});
    }
    return out;
}
