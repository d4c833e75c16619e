/*
 * Keeps registered types and property names in flat vectors and answers look-ups from a type to
 * its XML name and from a namespace and name back to a type. Each type has one record that heads
 * two chains of vector indices, one through its entries and one through its properties. A
 * registration works under FLock: it appends unless the name repeats and then holds the accepted
 * texts. Once the lock is released, the outcome goes to the registration log, refusals included.
 * The index by XML name is filled by look-ups, so even const readers change state and need the
 * lock.
 */
#include "platform/soap/remotabletyperegistry.h"

#include "platform/data/sqlmemory.h"
#include "platform/soap/soapregistrationlog.h"

#include <algorithm>

namespace {
// The string borrows the registered characters, so it is good only while the texts held by the
// registry are.
QString Text(QStringView View)
{
    return TSoapTexts::Text(View);
}
size_t NameHash(QStringView Name)
{
    // The name alone: keys of one name in several namespaces are few, and the namespaces
    // are the long part of a key.
    return qHash(Name, 0);
}
} // namespace

TRemotableTypeRegistry::TRemotableTypeRegistry()
{
    // The runtime's own schema types.
    const quint16 Runtime = SoapRegistrationLog().ModuleNumber(QStringLiteral("runtime"));
    const QStringView Ns = FTexts.Keep(XMLSchemaNamespace());
    // These two go straight to AddType, so they get module numbers but leave no record in the
    // registration log.
    AddType(&TXSDateTime::ClassInfo, Ns, u"dateTime", QStringView(), true, ocDefault, Runtime);
    AddType(&TXSDecimal::ClassInfo, Ns, u"decimal", QStringView(), true, ocDefault, Runtime);
}

TRemotableTypeRegistry::TType &TRemotableTypeRegistry::TypeRecord(const TTypeInfo *Info)
{
    // A new record starts with both chains empty (-1). The returned reference points into FTypes
    // and is good only until another type is added; AddType and AddProp append to other vectors
    // while using it.
    const int T = FByType.FindOrInsert(
        TSoapIndex::Address(Info), [&](int T) { return FTypes[size_t(T)].Info == Info; },
        [&] {
            FTypes.push_back({Info, -1, -1});
            return int(FTypes.size()) - 1;
        });
    return FTypes[size_t(T)];
}

const TRemotableTypeRegistry::TType *TRemotableTypeRegistry::FindType(const TTypeInfo *Info) const
{
    const int Found = FByType.Find(TSoapIndex::Address(Info), [&](int T) { return FTypes[size_t(T)].Info == Info; });
    return Found < 0 ? nullptr : &FTypes[size_t(Found)];
}

// Repeats are judged by Name alone within one type: after "Order" in namespace "a", the same type
// as "Order" in "b" is refused, while another type may still take that name.
bool TRemotableTypeRegistry::AddType(const TTypeInfo *Info, QStringView URI, QStringView Name, QStringView ExtName,
                                     bool IsScalar, TObjMultiOptions MultiRefOpt, quint16 Module)
{
    // A repeat of one name for the type is refused.
    return AppendUnlessNamed(FEntries, TypeRecord(Info).FirstEntry,
                             {Info, URI, Name, ExtName, -1, Module, IsScalar, quint8(MultiRefOpt)});
}

bool TRemotableTypeRegistry::AddProp(const TTypeInfo *Info, QStringView Name, QStringView External)
{
    // The first text given a property stays.
    return AppendUnlessNamed(FProps, TypeRecord(Info).FirstProp, {Name, External, -1});
}

void TRemotableTypeRegistry::Reserve(int Types, int Props)
{
    QMutexLocker Lock(&FLock);
    // Exactly what is asked: the load asks once for every module together, and room left
    // over would be heap held for nothing.
    auto Grow = [](auto &Container, size_t Needed) {
        if (Needed > Container.capacity())
            Container.reserve(Needed);
    };
    // The entries are filled to the end by the registrations that follow: their pages are
    // mapped in one call rather than one fault each.
    Grow(FEntries, FEntries.size() + size_t(Types));
    // This must follow the growth of FEntries, which may move the block; only the unused tail is
    // touched. The index below takes a total, not an increase: 20 types need at least 40 slots, so
    // it goes 16, 32, 64.
    sqlmemory::Prefault(FEntries.data() + FEntries.size(), (FEntries.capacity() - FEntries.size()) * sizeof(TEntry));
    Grow(FTypes, FTypes.size() + size_t(Types));
    FByType.Reserve(FTypes.size() + size_t(Types));
    Grow(FProps, FProps.size() + size_t(Props));
}

void TRemotableTypeRegistry::RegisterType(TSoapRegistrationKind Kind, const TTypeInfo *Info, const QString &URI,
                                          const QString &Name, const QString &ExtName, bool IsScalar,
                                          TObjMultiOptions MultiRefOpt)
{
    // Without a name the type goes by its own. That string has its own text and dies with this
    // call, so it survives only through Hold.
    const QString N = Name.isEmpty() ? QString::fromUtf8(Info->Name) : Name;
    bool Accepted;
    {
        QMutexLocker Lock(&FLock);
        Accepted = AddType(Info, TSoapTexts::View(URI), TSoapTexts::View(N), TSoapTexts::View(ExtName), IsScalar,
                           MultiRefOpt, SoapRegistrationLog().CurrentModuleNumber());
        // The entry already refers to these characters. Holding shares the same buffer, so the
        // views stay valid after the caller's strings are gone; a refused registration leaves
        // nothing to hold.
        if (Accepted)
            FTexts.Hold(URI, N, ExtName);
    }
    SoapRegistrationLog().Add(Kind, Info->Name, N, Accepted);
}

void TRemotableTypeRegistry::RegisterXSClass(const TRemotableClass *AClass, const QString &URI, const QString &Name,
                                             const QString &ExtName, bool IsScalar, TObjMultiOptions MultiRefOpt)
{
    RegisterType(TSoapRegistrationKind::XSClass, AClass, URI, Name, ExtName, IsScalar, MultiRefOpt);
}

void TRemotableTypeRegistry::RegisterXSInfo(const TTypeInfo *Info, const QString &URI, const QString &Name,
                                            const QString &ExtName)
{
    RegisterType(TSoapRegistrationKind::XSInfo, Info, URI, Name, ExtName, false, ocDefault);
}

// The type need not be registered itself: its record then has a property chain but no entry.
void TRemotableTypeRegistry::RegisterExternalPropName(const TTypeInfo *Info, const QString &InternalName,
                                                      const QString &ExternalName)
{
    bool Accepted;
    {
        QMutexLocker Lock(&FLock);
        Accepted = AddProp(Info, TSoapTexts::View(InternalName), TSoapTexts::View(ExternalName));
        if (Accepted)
            FTexts.Hold(InternalName, ExternalName);
    }
    SoapRegistrationLog().Add(TSoapRegistrationKind::ExternalPropName, Info->Name, InternalName, Accepted);
}

// The caller holds FLock, since this may extend the index. Entries answer to their XML name: one
// with Name "TOrder" and ExtName "Order" is found as "Order", not as "TOrder".
const TTypeInfo *TRemotableTypeRegistry::FindName(const QString &URI, const QString &Name) const
{
    auto Matches = [this](QStringView U, QStringView N) {
        return [this, U, N](int I) {
            const TEntry &E = FEntries[size_t(I)];
            return E.XMLName() == N && E.URI == U;
        };
    };
    // Entries are filed by their XML names when first looked for, in their order, so the
    // first registered under a name stays its answer.
    if (FNamed < FEntries.size()) {
        FByXMLName.Reserve(FEntries.size());
        // FNamed carries on where the last look-up stopped: with 5 entries filed and 2 added
        // since, only numbers 5 and 6 are visited. An entry whose key is taken is passed over for
        // good.
        for (; FNamed < FEntries.size(); ++FNamed) {
            const TEntry &E = FEntries[FNamed];
            const size_t Hash = NameHash(E.XMLName());
            if (FByXMLName.Find(Hash, Matches(E.URI, E.XMLName())) < 0)
                FByXMLName.Insert(Hash, int(FNamed));
        }
    }
    const int Found = FByXMLName.Find(NameHash(Name), Matches(URI, Name));
    return Found < 0 ? nullptr : FEntries[size_t(Found)].Info;
}

const TTypeInfo *TRemotableTypeRegistry::URIToInfo(const QString &URI, const QString &Name) const
{
    QMutexLocker Lock(&FLock);
    return FindName(URI, Name);
}

// URIToInfo takes the lock, which is not recursive, so it must not be held here. The kind check
// guards the cast: a name that belongs to an enumeration gives null.
const TRemotableClass *TRemotableTypeRegistry::URIToClass(const QString &URI, const QString &Name) const
{
    const TTypeInfo *Info = URIToInfo(URI, Name);
    return Info && Info->Kind == TTypeKind::Class ? static_cast<const TRemotableClass *>(Info) : nullptr;
}

bool TRemotableTypeRegistry::TypeInfoToXSD(const TTypeInfo *Info, QString &URI, QString &Name) const
{
    QMutexLocker Lock(&FLock);
    const TType *T = FindType(Info);
    // A type known only through a property name has a record but no entry. URI and Name are left
    // untouched on failure.
    if (!T || T->FirstEntry < 0)
        return false;
    const TEntry &E = FEntries[size_t(T->FirstEntry)];
    URI = Text(E.URI);
    Name = Text(E.XMLName());
    return true;
}

QString TRemotableTypeRegistry::GetExternalPropName(const TTypeInfo *Info, const QString &InternalName) const
{
    QMutexLocker Lock(&FLock);
    if (const TType *T = FindType(Info))
        for (int I = T->FirstProp; I >= 0; I = FProps[size_t(I)].Next)
            if (FProps[size_t(I)].Name == InternalName)
                return Text(FProps[size_t(I)].External);
    return QString();
}

QString TRemotableTypeRegistry::ArrayItemName(const TRemotableClass *Class, const QString &PropName) const
{
    // The nearest class with a text for the property decides: if that text has no ArrayItemName,
    // the result is empty and the bases are not asked.
    for (const TRemotableClass *C = Class; C; C = C->Parent) {
        const QString Ext = GetExternalPropName(C, PropName);
        if (!Ext.isEmpty())
            return SoapAttribute(Ext, QStringLiteral("ArrayItemName"));
    }
    return QString();
}

QList<TRemRegEntry> TRemotableTypeRegistry::Entries() const
{
    QMutexLocker Lock(&FLock);
    QList<TRemRegEntry> Result;
    Result.reserve(qsizetype(FEntries.size()));
    // Module names are fetched under the log's own lock while FLock is held, so the log must not
    // call into the registry with its lock taken.
    for (const TEntry &E : FEntries)
        Result.append({E.Info, Text(E.URI), Text(E.Name), Text(E.ExtName), E.IsScalar, TObjMultiOptions(E.MultiRefOpt),
                       SoapRegistrationLog().ModuleName(E.Module)});
    return Result;
}

TRemotableTypeRegistry *RemClassRegistry()
{
    // The constructor calls the log, so the log is completed first and destroyed after the
    // registry.
    static TRemotableTypeRegistry Registry;
    return &Registry;
}

// With [Namespace="urn:a", ArrayItemName="Item"] and ArrayItemName, the 15-character key is found
// at 20, the value runs from 35 to the quote at 39, and "Item" is returned.
QString SoapAttribute(const QString &AttributeText, const QString &Attribute)
{
    const QString Key = Attribute + QStringLiteral("=\"");
    int From = 0;
    while ((From = AttributeText.indexOf(Key, From)) >= 0) {
        // Only at the start of an attribute, not inside another's name.
        const QChar Before = From > 0 ? AttributeText.at(From - 1) : QLatin1Char('[');
        // Looking for Name in ArrayItemName="Item" hits at 9 after an "m", so it is skipped. A hit
        // at 0 counts as following a bracket.
        if (Before == QLatin1Char('[') || Before == QLatin1Char(' ') || Before == QLatin1Char(',')) {
            const int Start = From + int(Key.size());
            // A value without its closing quote gives an empty result.
            const int End = AttributeText.indexOf(QLatin1Char('"'), Start);
            return End < 0 ? QString() : AttributeText.mid(Start, End - Start);
        }
        From += int(Key.size());
    }
    return QString();
}
