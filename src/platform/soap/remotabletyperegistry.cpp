#include "platform/soap/remotabletyperegistry.h"

#include "platform/data/sqlmemory.h"
#include "platform/soap/soapregistrationlog.h"

#include <algorithm>

// The name alone: keys of one name in several namespaces are few, and the namespaces are
// the long part of a key (hashing them took a third of the load's work).
size_t qHash(const TRemotableTypeRegistry::TNameKey &Key, size_t Seed) noexcept
{
    return qHash(Key.Name, Seed);
}

size_t qHash(const TRemotableTypeRegistry::TPropKey &Key, size_t Seed) noexcept
{
    return qHashMulti(Seed, Key.Info, Key.Prop);
}

TRemotableTypeRegistry::TRemotableTypeRegistry()
{
    // The runtime's own schema types.
    Add({&TXSDateTime::ClassInfo, XMLSchemaNamespace(), QStringLiteral("dateTime"), QString(), true, ocDefault,
         QStringLiteral("runtime")});
    Add({&TXSDecimal::ClassInfo, XMLSchemaNamespace(), QStringLiteral("decimal"), QString(), true, ocDefault,
         QStringLiteral("runtime")});
}

bool TRemotableTypeRegistry::Add(TRemRegEntry Entry)
{
    if (Entry.Module.isEmpty())
        Entry.Module = SoapRegistrationLog().CurrentModule();
    // The type's entries are chained through FNextOfType; a repeat of one name is refused.
    const auto First = FFirstOfType.constFind(Entry.Info);
    int Last = -1;
    if (First != FFirstOfType.constEnd())
        for (int I = *First; I >= 0; I = FNextOfType[I]) {
            if (FEntries[I].Name == Entry.Name)
                return false;
            Last = I;
        }
    const int Index = int(FEntries.size());
    if (Last < 0)
        FFirstOfType.insert(Entry.Info, Index);
    else
        FNextOfType[Last] = Index;
    TNameKey Key{Entry.URI, Entry.XMLName()};
    if (!FByXMLName.contains(Key))
        FByXMLName.insert(Key, Index);
    FEntries.append(std::move(Entry));
    FNextOfType.append(-1);
    return true;
}

void TRemotableTypeRegistry::Reserve(int Types, int Props)
{
    QMutexLocker Lock(&FLock);
    // Exactly what is asked: the load asks once for every module together, and room left
    // over would be heap held for nothing.
    auto Grow = [](auto &Container, qsizetype Needed) {
        if (Needed > Container.capacity())
            Container.reserve(Needed);
    };
    // The lists are filled to the end by the registrations that follow: their pages are
    // mapped in one call rather than one fault each.
    auto GrowMapped = [&Grow](auto &List, qsizetype Needed) {
        Grow(List, Needed);
        sqlmemory::Prefault(List.data() + List.size(), size_t(List.capacity() - List.size()) * sizeof(List[0]));
    };
    GrowMapped(FEntries, FEntries.size() + Types);
    GrowMapped(FNextOfType, FNextOfType.size() + Types);
    Grow(FByXMLName, FByXMLName.size() + Types);
    Grow(FFirstOfType, FFirstOfType.size() + Types);
    Grow(FPropNames, FPropNames.size() + Props);
}

void TRemotableTypeRegistry::RegisterXSClass(const TRemotableClass *AClass, const QString &URI, const QString &Name,
                                             const QString &ExtName, bool IsScalar, TObjMultiOptions MultiRefOpt)
{
    const QString N = Name.isEmpty() ? QString::fromUtf8(AClass->Name) : Name;
    bool Accepted;
    {
        QMutexLocker Lock(&FLock);
        Accepted = Add({AClass, URI, N, ExtName, IsScalar, MultiRefOpt, QString()});
    }
    SoapRegistrationLog().Add(TSoapRegistrationKind::XSClass, AClass->Name, N, Accepted);
}

void TRemotableTypeRegistry::RegisterXSInfo(const TTypeInfo *Info, const QString &URI, const QString &Name,
                                            const QString &ExtName)
{
    const QString N = Name.isEmpty() ? QString::fromUtf8(Info->Name) : Name;
    bool Accepted;
    {
        QMutexLocker Lock(&FLock);
        Accepted = Add({Info, URI, N, ExtName, false, ocDefault, QString()});
    }
    SoapRegistrationLog().Add(TSoapRegistrationKind::XSInfo, Info->Name, N, Accepted);
}

void TRemotableTypeRegistry::RegisterExternalPropName(const TTypeInfo *Info, const QString &InternalName,
                                                      const QString &ExternalName)
{
    bool Accepted = false;
    {
        QMutexLocker Lock(&FLock);
        TPropKey Key{Info, InternalName};
        if (!FPropNames.contains(Key)) {
            FPropNames.insert(Key, ExternalName);
            Accepted = true;
        }
    }
    SoapRegistrationLog().Add(TSoapRegistrationKind::ExternalPropName, Info->Name, InternalName, Accepted);
}

const TTypeInfo *TRemotableTypeRegistry::URIToInfo(const QString &URI, const QString &Name) const
{
    QMutexLocker Lock(&FLock);
    const auto It = FByXMLName.constFind(TNameKey{URI, Name});
    return It == FByXMLName.constEnd() ? nullptr : FEntries[*It].Info;
}

const TRemotableClass *TRemotableTypeRegistry::URIToClass(const QString &URI, const QString &Name) const
{
    const TTypeInfo *Info = URIToInfo(URI, Name);
    return Info && Info->Kind == TTypeKind::Class ? static_cast<const TRemotableClass *>(Info) : nullptr;
}

bool TRemotableTypeRegistry::TypeInfoToXSD(const TTypeInfo *Info, QString &URI, QString &Name) const
{
    QMutexLocker Lock(&FLock);
    const auto It = FFirstOfType.constFind(Info);
    if (It == FFirstOfType.constEnd())
        return false;
    const TRemRegEntry &E = FEntries[*It];
    URI = E.URI;
    Name = E.XMLName();
    return true;
}

QString TRemotableTypeRegistry::GetExternalPropName(const TTypeInfo *Info, const QString &InternalName) const
{
    QMutexLocker Lock(&FLock);
    return FPropNames.value(TPropKey{Info, InternalName});
}

QString TRemotableTypeRegistry::ArrayItemName(const TRemotableClass *Class, const QString &PropName) const
{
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
    return FEntries;
}

TRemotableTypeRegistry *RemClassRegistry()
{
    static TRemotableTypeRegistry Registry;
    return &Registry;
}

QString SoapAttribute(const QString &AttributeText, const QString &Attribute)
{
    const QString Key = Attribute + QStringLiteral("=\"");
    int From = 0;
    while ((From = AttributeText.indexOf(Key, From)) >= 0) {
        // Only at the start of an attribute, not inside another's name.
        const QChar Before = From > 0 ? AttributeText.at(From - 1) : QLatin1Char('[');
        if (Before == QLatin1Char('[') || Before == QLatin1Char(' ') || Before == QLatin1Char(',')) {
            const int Start = From + int(Key.size());
            const int End = AttributeText.indexOf(QLatin1Char('"'), Start);
            return End < 0 ? QString() : AttributeText.mid(Start, End - Start);
        }
        From += int(Key.size());
    }
    return QString();
}
