#include "platform/soap/remotabletyperegistry.h"

#include "platform/soap/soapregistrationlog.h"

namespace {
QString XMLKey(const QString &URI, const QString &Name)
{
    return URI + QLatin1Char('\n') + Name;
}
QString PropKey(const TTypeInfo *Info, const QString &Prop)
{
    return QString::number(quintptr(Info), 16) + QLatin1Char('\n') + Prop;
}
} // namespace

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
    QList<int> &OfType = FByType[Entry.Info];
    for (int I : OfType)
        if (FEntries[I].Name == Entry.Name)
            return false;
    const int Index = int(FEntries.size());
    FEntries.append(Entry);
    OfType.append(Index);
    const QString Key = XMLKey(Entry.URI, Entry.XMLName());
    if (!FByXMLName.contains(Key))
        FByXMLName.insert(Key, Index);
    return true;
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
    SoapRegistrationLog().Add(TSoapRegistrationKind::XSClass, QString::fromUtf8(AClass->Name), N, Accepted);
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
    SoapRegistrationLog().Add(TSoapRegistrationKind::XSInfo, QString::fromUtf8(Info->Name), N, Accepted);
}

void TRemotableTypeRegistry::RegisterExternalPropName(const TTypeInfo *Info, const QString &InternalName,
                                                      const QString &ExternalName)
{
    bool Accepted = false;
    {
        QMutexLocker Lock(&FLock);
        const QString Key = PropKey(Info, InternalName);
        if (!FPropNames.contains(Key)) {
            FPropNames.insert(Key, ExternalName);
            Accepted = true;
        }
    }
    SoapRegistrationLog().Add(TSoapRegistrationKind::ExternalPropName, QString::fromUtf8(Info->Name), InternalName,
                              Accepted);
}

const TTypeInfo *TRemotableTypeRegistry::URIToInfo(const QString &URI, const QString &Name) const
{
    QMutexLocker Lock(&FLock);
    const auto It = FByXMLName.constFind(XMLKey(URI, Name));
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
    const auto It = FByType.constFind(Info);
    if (It == FByType.constEnd() || It->isEmpty())
        return false;
    const TRemRegEntry &E = FEntries[It->first()];
    URI = E.URI;
    Name = E.XMLName();
    return true;
}

QString TRemotableTypeRegistry::GetExternalPropName(const TTypeInfo *Info, const QString &InternalName) const
{
    QMutexLocker Lock(&FLock);
    return FPropNames.value(PropKey(Info, InternalName));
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
