#pragma once
// The remotable-type registry: ties classes, arrays and enumerations to their XML
// names and namespaces. A name in a namespace resolves to the first type registered
// under it; a repeated registration of one type under one name is ignored.
#include "platform/soap/remotable.h"

#include <QHash>
#include <QMutex>

enum TObjMultiOptions {
    ocDefault,
    ocMultiRef,
    ocNoMultiRef
};

struct TRemRegEntry {
    const TTypeInfo *Info;
    QString URI;
    QString Name;
    QString ExtName;
    bool IsScalar;
    TObjMultiOptions MultiRefOpt;
    QString Module; // the module that registered it
    QString XMLName() const { return ExtName.isEmpty() ? Name : ExtName; }
};
Q_DECLARE_TYPEINFO(TRemRegEntry, Q_RELOCATABLE_TYPE);

class TRemotableTypeRegistry {
public:
    TRemotableTypeRegistry();

    void RegisterXSClass(const TRemotableClass *AClass, const QString &URI = QString(), const QString &Name = QString(),
                         const QString &ExtName = QString(), bool IsScalar = false,
                         TObjMultiOptions MultiRefOpt = ocDefault);
    void RegisterXSInfo(const TTypeInfo *Info, const QString &URI = QString(), const QString &Name = QString(),
                        const QString &ExtName = QString());
    void RegisterExternalPropName(const TTypeInfo *Info, const QString &InternalName, const QString &ExternalName);
    // Room for Types more type registrations and Props more property names.
    void Reserve(int Types, int Props);

    // The first type registered under Name in URI, or null.
    const TTypeInfo *URIToInfo(const QString &URI, const QString &Name) const;
    const TRemotableClass *URIToClass(const QString &URI, const QString &Name) const;
    // Namespace and XML name of a type (its first registration); false when unknown.
    bool TypeInfoToXSD(const TTypeInfo *Info, QString &URI, QString &Name) const;
    // The external name registered for a property (the attribute text), else empty.
    QString GetExternalPropName(const TTypeInfo *Info, const QString &InternalName) const;
    // The ArrayItemName attribute of a property of Class or of one of its bases.
    QString ArrayItemName(const TRemotableClass *Class, const QString &PropName) const;

    QList<TRemRegEntry> Entries() const;

    // Keys made of the strings they name: a look-up or an insert builds no text.
    struct TNameKey {
        QString URI;
        QString Name;
        bool operator==(const TNameKey &) const = default;
    };
    struct TPropKey {
        const TTypeInfo *Info;
        QString Prop;
        bool operator==(const TPropKey &) const = default;
    };

private:
    mutable QMutex FLock;
    QList<TRemRegEntry> FEntries;
    QList<int> FNextOfType;                     // per entry: the type's next entry, or -1
    QHash<TNameKey, int> FByXMLName;            // namespace and XML name -> first entry
    QHash<const TTypeInfo *, int> FFirstOfType; // a type's first entry
    QHash<TPropKey, QString> FPropNames;        // type and property -> attribute text

    bool Add(TRemRegEntry Entry);
};

size_t qHash(const TRemotableTypeRegistry::TNameKey &Key, size_t Seed = 0) noexcept;
size_t qHash(const TRemotableTypeRegistry::TPropKey &Key, size_t Seed = 0) noexcept;

TRemotableTypeRegistry *RemClassRegistry();

// Namespace of the XML Schema built-in types.
inline QString XMLSchemaNamespace()
{
    return QStringLiteral("http://www.w3.org/2001/XMLSchema");
}
inline QString XMLSchemaInstanceNamespace()
{
    return QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
}

// Value of one attribute (ArrayItemName, Namespace, ReturnName) in a bracketed
// attribute text such as [Namespace="...", ArrayItemName="Item"].
QString SoapAttribute(const QString &AttributeText, const QString &Attribute);
