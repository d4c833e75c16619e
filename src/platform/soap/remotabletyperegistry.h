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

class TRemotableTypeRegistry {
public:
    TRemotableTypeRegistry();

    void RegisterXSClass(const TRemotableClass *AClass, const QString &URI = QString(), const QString &Name = QString(),
                         const QString &ExtName = QString(), bool IsScalar = false,
                         TObjMultiOptions MultiRefOpt = ocDefault);
    void RegisterXSInfo(const TTypeInfo *Info, const QString &URI = QString(), const QString &Name = QString(),
                        const QString &ExtName = QString());
    void RegisterExternalPropName(const TTypeInfo *Info, const QString &InternalName, const QString &ExternalName);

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

private:
    mutable QMutex FLock;
    QList<TRemRegEntry> FEntries;
    QHash<QString, int> FByXMLName;               // URI + '\n' + XML name -> first entry
    QHash<const TTypeInfo *, QList<int>> FByType; // every entry of a type
    QHash<QString, QString> FPropNames;           // type address + '\n' + property -> attribute

    bool Add(TRemRegEntry Entry);
};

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
