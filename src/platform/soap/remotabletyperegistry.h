#pragma once
// The remotable-type registry: ties classes, arrays and enumerations to their XML
// names and namespaces. A name in a namespace resolves to the first type registered
// under it; a repeated registration of one type under one name is ignored.
#include "platform/soap/remotable.h"
#include "platform/soap/soapindex.h"

#include "platform/soap/soapregistrationlog.h"

#include <QMutex>
#include <QStringView>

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

private:
    // An entry refers to its texts where they lie (FTexts).
    struct TEntry {
        const TTypeInfo *Info;
        QStringView URI;
        QStringView Name;
        QStringView ExtName;
        int Next; // the type's next entry, or -1
        quint16 Module;
        bool IsScalar;
        quint8 MultiRefOpt;
        QStringView XMLName() const { return ExtName.isEmpty() ? Name : ExtName; }
    };
    struct TProp {
        QStringView Name;
        QStringView External; // the attribute text
        int Next;             // the type's next property, or -1
    };
    struct TType {
        const TTypeInfo *Info;
        int FirstEntry;
        int FirstProp;
    };

    mutable QMutex FLock;
    std::vector<TEntry> FEntries;
    std::vector<TProp> FProps;
    std::vector<TType> FTypes;
    TSoapIndex FByType;            // type -> its record in FTypes
    mutable TSoapIndex FByXMLName; // namespace and XML name -> first entry, filed on look-up
    mutable size_t FNamed = 0;     // entries filed in FByXMLName so far
    TSoapTexts FTexts;

    TType &TypeRecord(const TTypeInfo *Info);
    const TType *FindType(const TTypeInfo *Info) const;
    // Under FLock, texts that outlive the registry: a type's registration, a property's name.
    bool AddType(const TTypeInfo *Info, QStringView URI, QStringView Name, QStringView ExtName, bool IsScalar,
                 TObjMultiOptions MultiRefOpt, quint16 Module);
    bool AddProp(const TTypeInfo *Info, QStringView Name, QStringView External);
    void RegisterType(TSoapRegistrationKind Kind, const TTypeInfo *Info, const QString &URI, const QString &Name,
                      const QString &ExtName, bool IsScalar, TObjMultiOptions MultiRefOpt);
    const TTypeInfo *FindName(const QString &URI, const QString &Name) const;
    friend void RunSoapRegistration(const TSoapRegStep *Steps, int Count);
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
