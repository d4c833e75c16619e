/*
 * Implements the base of the SOAP objects, the date and decimal types that convert to and from XML
 * text, and the ownership marks on objects. A mark records which property or array storage holds
 * an object, so a second holder is refused before it could free the object again. Arrays mark
 * objects as they are stored, and FreeObjectArray empties the slots as it deletes.
 */
#include "platform/soap/remotable.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <unordered_set>

// A class counts as its own descendant; a null Other gives false.
bool TRemotableClass::InheritsFrom(const TRemotableClass *Other) const
{
    for (const TRemotableClass *C = this; C; C = C->Parent)
        if (C == Other)
            return true;
    return false;
}

namespace {
TRemotable *CreateRemotable()
{
    return new TRemotable;
}
TRemotable *CreateXSDateTime()
{
    return new TXSDateTime;
}
TRemotable *CreateXSDecimal()
{
    return new TXSDecimal;
}
// Stands in for a property reader in classes with PropCount 0, so Read is never null for them.
bool NoProps(const TRemotable *, int, TPropValue &)
{
    return false;
}
} // namespace

const TRemotableClass TRemotable::ClassInfo{
    {TTypeKind::Class, "TRemotable"}, nullptr, &CreateRemotable, nullptr, 0, &NoProps};
const TRemotableClass TXSDateTime::ClassInfo{
    {TTypeKind::Class, "TXSDateTime"}, &TRemotable::ClassInfo, &CreateXSDateTime, nullptr, 0, &NoProps};
const TRemotableClass TXSDecimal::ClassInfo{
    {TTypeKind::Class, "TXSDecimal"}, &TRemotable::ClassInfo, &CreateXSDecimal, nullptr, 0, &NoProps};

TRemotable::TDestroyHook TRemotable::OnDestroy = nullptr;

TRemotable::TRemotable() : FClassType(&ClassInfo) {}

TRemotable::~TRemotable()
{
    // FClassType is a plain field and still names the most derived class here, although the
    // derived parts of the object are already gone.
    if (OnDestroy)
        OnDestroy(this, FClassType);
}

TXSDateTime::TXSDateTime()
{
    FClassType = &ClassInfo;
}

TXSDateTime::TXSDateTime(const QDateTime &Value) : FValue(Value)
{
    FClassType = &ClassInfo;
}

// An invalid date gives a null string.
QString TXSDateTime::NativeToXS() const
{
    if (!FValue.isValid())
        return QString();
    // Milliseconds only when there are any; the zone always, as the schema allows.
    QString Text = FValue.toString(FValue.time().msec() != 0 ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                                             : QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (FValue.timeSpec() == Qt::UTC)
        return Text + QLatin1Char('Z');
    const int Offset = FValue.offsetFromUtc();
    // The sign is split off first so that hours and minutes both come out positive: -12600 seconds
    // gives 3 and 30, written -03:30.
    const int Abs = Offset < 0 ? -Offset : Offset;
    return Text +
        QStringLiteral("%1%2:%3")
            .arg(Offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
            .arg(Abs / 3600, 2, 10, QLatin1Char('0'))
            .arg((Abs % 3600) / 60, 2, 10, QLatin1Char('0'));
}

bool TXSDateTime::XSToNative(const QString &Text)
{
    QDateTime Value = QDateTime::fromString(Text.trimmed(), Qt::ISODateWithMs);
    if (!Value.isValid())
        return false;
    FValue = Value;
    return true;
}

// Accepts "5.", ".5" and "+3.20"; refuses an empty text, a lone point, "1e3" and "1,5".
bool IsXSDecimal(const QString &Text)
{
    static const QRegularExpression Re(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return Re.match(Text).hasMatch();
}

TXSDecimal::TXSDecimal()
{
    FClassType = &ClassInfo;
}

TXSDecimal::TXSDecimal(const QString &Text)
{
    FClassType = &ClassInfo;
    // The result is not looked at: a refused text leaves the value empty.
    XSToNative(Text);
}

bool TXSDecimal::XSToNative(const QString &Text)
{
    const QString T = Text.trimmed();
    if (!IsXSDecimal(T))
        return false;
    FText = T;
    return true;
}

// Resizing is seen by every array that shares the storage, whereas a length of zero or less only
// detaches this one. Marks survive a resize because they hold the vector object's address, not
// that of its elements.
void TObjectArrayBase::SetLength(int Length)
{
    if (Length <= 0)
        D.reset();
    else if (D)
        D->resize(size_t(Length), nullptr);
    else
        D = std::make_shared<std::vector<TRemotable *>>(size_t(Length), nullptr);
}

void TakePlace(TRemotable *Item, const void *Place)
{
    if (!Item || Item->FPlace == Place)
        return;
    if (Item->FPlace)
        throw ERemotablePlacement(
            QStringLiteral("O objeto %1 já pertence a outra propriedade ou lista.").arg(Item->ClassName()));
    Item->FPlace = Place;
}

void LeavePlace(TRemotable *Item, const void *Place)
{
    if (Item && Item->FPlace == Place)
        Item->FPlace = nullptr;
}

// Index must lie within a non-nil array. With one object in slots 0 and 1, replacing slot 0 keeps
// its mark; replacing slot 1 as well removes it.
void TObjectArrayBase::SetAt(int Index, TRemotable *Item)
{
    TRemotable *&Slot = (*D)[size_t(Index)];
    if (Slot == Item)
        return;
    // Comes before any change, so a refusal leaves the slot as it was.
    TakePlace(Item, D.get());
    TRemotable *Old = Slot;
    Slot = Item;
    // The same object may sit in another slot of this storage still.
    if (Old && std::find(D->begin(), D->end(), Old) == D->end())
        LeavePlace(Old, D.get());
}

TRemotable *TObjectArrayBase::TakeAt(int Index)
{
    TRemotable *Item = (*D)[size_t(Index)];
    (*D)[size_t(Index)] = nullptr;
    return Item;
}

void FreeObjectArray(TObjectArrayBase &Array)
{
    const int Count = Array.Length();
    std::unordered_set<TRemotable *> Freed;
    for (int I = 0; I < Count; ++I) {
        TRemotable *Item = Array.TakeAt(I);
        if (!Item)
            continue;
        // A repeated object was deleted at its first slot, so its address is only compared here. A
        // single slot cannot repeat and skips the set.
        if (Count > 1 && !Freed.insert(Item).second)
            continue;
        delete Item;
    }
    // Drops this holder only; arrays sharing the storage keep its length and see null slots.
    Array.Release();
}
