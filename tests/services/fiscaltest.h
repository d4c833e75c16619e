#pragma once
// What the fiscal-document contract tests read back from the live registries: a module's
// entries, the module whose type a name resolves to, and a class's properties as the
// registries and the class information give them.
#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/remotable.h"
#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapregistrationlog.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QString>

#include <type_traits>

// An operation of a port declared with its result and parameter types as the service's
// table gives them.
#define PORT_OPERATION(Intf, Op, Result, ...)                                                                          \
    static_assert(std::is_same_v<decltype(&Intf::Op), Result *(Intf::*)(__VA_ARGS__)>,                                 \
                  #Op " as the service declares it")

namespace fiscal {

inline QString Ns(const char *Dotted)
{
    return QStringLiteral(KORVA_SOAP_ROOT_DATACONTRACT "/2004/07/") + QLatin1String(Dotted);
}
inline const QString ArraysNs = QStringLiteral(KORVA_SOAP_ROOT_SERIALIZATION "/2003/10/Serialization/Arrays");
inline const QString MessageNs = QStringLiteral(KORVA_SOAP_ROOT_SERIALIZATION "/Message");
inline const QString ServiceRoot = QStringLiteral(KORVA_SOAP_ROOT_SERVICE);

// A namespace as the tables write it: a dotted data-contract name, "Arrays" or "Message".
inline QString NsOf(const char *Name)
{
    if (QLatin1String(Name) == QLatin1String("Arrays"))
        return ArraysNs;
    if (QLatin1String(Name) == QLatin1String("Message"))
        return MessageNs;
    return Ns(Name);
}

inline bool IsElementClass(const TTypeInfo *Info)
{
    return Info->Kind == TTypeKind::Class &&
        static_cast<const TRemotableClass *>(Info)->Parent != &TRemotable::ClassInfo;
}

// The module's registry entries by the type they register.
inline QHash<const TTypeInfo *, TRemRegEntry> EntriesByType(const QString &Module)
{
    QHash<const TTypeInfo *, TRemRegEntry> T;
    for (const TRemRegEntry &E : RemClassRegistry()->Entries())
        if (E.Module == Module && !T.contains(E.Info))
            T.insert(E.Info, E);
    return T;
}

// The module that registered a type first.
inline QHash<const TTypeInfo *, QString> OwningModules()
{
    QHash<const TTypeInfo *, QString> T;
    for (const TRemRegEntry &E : RemClassRegistry()->Entries())
        if (!T.contains(E.Info))
            T.insert(E.Info, E.Module);
    return T;
}

// For every class, array and enumeration registration of Module: the module whose type its
// namespace and XML name resolve to, counted; Names lists per module the XML names that
// resolve to it.
inline QHash<QString, int> ResolvedModules(const QString &Module, QHash<QString, QStringList> *Names = nullptr)
{
    const auto Owners = OwningModules();
    QHash<QString, int> Count;
    for (const TRemRegEntry &E : RemClassRegistry()->Entries()) {
        if (E.Module != Module)
            continue;
        const TTypeInfo *First = RemClassRegistry()->URIToInfo(E.URI, E.XMLName());
        const QString By = Owners.value(First);
        ++Count[By];
        if (Names && !(*Names)[By].contains(E.XMLName()))
            (*Names)[By].append(E.XMLName());
    }
    if (Names)
        for (QStringList &L : *Names)
            L.sort();
    return Count;
}

// Namespace and XML name of a property's type through its own registration, as "ns|name";
// empty for a built-in scalar.
inline QString XSDOf(const TTypeInfo *Type)
{
    if (!Type)
        return QString();
    QString URI, Name;
    if (!RemClassRegistry()->TypeInfoToXSD(Type, URI, Name))
        return QStringLiteral("(unregistered %1)").arg(QLatin1String(Type->Name));
    return URI + QLatin1Char('|') + Name;
}

// One property as a class table gives it.
struct PropRow {
    const char *Name;
    TPropKind Kind;
    int Flags;
    const TTypeInfo *Type; // null for a built-in scalar
    const char *Items;     // registered item name of an array, or null
};

inline void ExpectProperties(const TRemotableClass *Class, std::initializer_list<PropRow> Rows)
{
    SCOPED_TRACE(Class->Name);
    ASSERT_EQ(Class->PropCount, int(Rows.size()));
    int I = 0;
    for (const PropRow &R : Rows) {
        const TPropInfo &P = Class->Props[I++];
        SCOPED_TRACE(R.Name);
        EXPECT_STREQ(P.Name, R.Name);
        EXPECT_EQ(P.Kind, R.Kind);
        EXPECT_EQ(P.Flags, R.Flags);
        EXPECT_EQ(P.Type, R.Type);
        EXPECT_EQ(RemClassRegistry()->ArrayItemName(Class, QLatin1String(R.Name)),
                  R.Items ? QString::fromLatin1(R.Items) : QString());
    }
}

// A class that carries the property list of another module's class: the same names, order,
// kinds, flags and item names, each typed property with the same namespace and XML name but
// of its own module's type. Renamed lists "property=type" where the class names differ.
inline void ExpectTwin(const TRemotableClass *Class, const TRemotableClass *Of, const QString &Module,
                       const QStringList &Renamed = {})
{
    SCOPED_TRACE(std::string(Class->Name) + " as " + Of->Name);
    const auto Own = EntriesByType(Module);
    ASSERT_EQ(Class->PropCount, Of->PropCount);
    QStringList Differ;
    for (int I = 0; I < Class->PropCount; ++I) {
        const TPropInfo &P = Class->Props[I], &Q = Of->Props[I];
        SCOPED_TRACE(P.Name);
        EXPECT_STREQ(P.Name, Q.Name);
        EXPECT_EQ(P.Kind, Q.Kind);
        EXPECT_EQ(P.Flags, Q.Flags);
        EXPECT_EQ(RemClassRegistry()->ArrayItemName(Class, QLatin1String(P.Name)),
                  RemClassRegistry()->ArrayItemName(Of, QLatin1String(Q.Name)));
        EXPECT_EQ(P.Type == nullptr, Q.Type == nullptr);
        if (!P.Type || !Q.Type)
            continue;
        EXPECT_EQ(XSDOf(P.Type), XSDOf(Q.Type));
        const bool Builtin = P.Type == &TXSDateTime::ClassInfo || P.Type == &TXSDecimal::ClassInfo;
        EXPECT_TRUE(Builtin || Own.contains(P.Type)) << "the module's own type";
        if (!Builtin && qstrcmp(P.Type->Name, Q.Type->Name) != 0)
            Differ << QLatin1String(P.Name) + QLatin1Char('=') + QLatin1String(P.Type->Name);
    }
    QStringList Want = Renamed;
    Want.sort();
    Differ.sort();
    EXPECT_EQ(Differ, Want);
}

// One parameter entry of an operation: namespace (a dotted data-contract name, "Arrays",
// "Message", or null for none), item name of an array (or null) and flags.
struct ParamRow {
    const char *Name;
    const char *Ns;
    const char *Item;
    int Flags;
};
struct OperationRow {
    const char *Name;
    QList<ParamRow> Params; // besides the result's
};

// A transport-management port's operations in their order: the return name, flags 5 and
// an empty external name; the listed parameter entries, then the result element's
// (namespace VUR.WebService, nillable).
inline void ExpectOperations(const TIntfRegEntry &E, const QList<OperationRow> &Ops)
{
    ASSERT_EQ(E.Methods.size(), Ops.size());
    for (int I = 0; I < Ops.size(); ++I) {
        const TMethodRegEntry &M = E.Methods[I];
        SCOPED_TRACE(Ops[I].Name);
        EXPECT_EQ(M.Name, QLatin1String(Ops[I].Name));
        EXPECT_TRUE(M.ExternalName.isEmpty());
        EXPECT_EQ(M.ReturnName, QStringLiteral("[ReturnName=\"%1Result\"]").arg(M.Name));
        EXPECT_EQ(M.XMLOptions, 5);
        ASSERT_EQ(M.Params.size(), Ops[I].Params.size() + 1);
        for (int J = 0; J < Ops[I].Params.size(); ++J) {
            const ParamRow &Want = Ops[I].Params[J];
            SCOPED_TRACE(Want.Name);
            QString Attr;
            if (Want.Ns)
                Attr = QStringLiteral("[Namespace=\"%1\"%2]")
                           .arg(NsOf(Want.Ns),
                                Want.Item ? QStringLiteral(", ArrayItemName=\"%1\"").arg(QLatin1String(Want.Item))
                                          : QString());
            EXPECT_EQ(M.Params[J].Name, QLatin1String(Want.Name));
            EXPECT_TRUE(M.Params[J].ExternalName.isEmpty());
            EXPECT_EQ(M.Params[J].Namespace, Attr);
            EXPECT_EQ(M.Params[J].XMLOptions, Want.Flags);
        }
        EXPECT_EQ(M.Params.last().Name, M.Name + QStringLiteral("Result"));
        EXPECT_EQ(M.Params.last().Namespace, QStringLiteral("[Namespace=\"%1\"]").arg(Ns("VUR.WebService")));
        EXPECT_EQ(M.Params.last().XMLOptions, 4);
    }
}

// The port's interface entry as the transport-management ports register it.
inline void ExpectTransportPort(const TInterfaceInfo *Info, const char *Name, const char *GUID)
{
    TIntfRegEntry E;
    ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(Info, E));
    EXPECT_EQ(E.Name, QLatin1String(Name));
    EXPECT_EQ(E.GUID, QLatin1String(GUID));
    EXPECT_EQ(E.Namespace, ServiceRoot);
    EXPECT_EQ(E.WSDLEncoding, QStringLiteral("utf-8"));
    EXPECT_TRUE(E.Documentation.isEmpty());
    EXPECT_TRUE(E.ExtName.isEmpty());
    EXPECT_TRUE(E.InvokeOptions & ioDocument);
    EXPECT_TRUE(ServiceRoot.endsWith(QLatin1Char('/')));
    for (const TMethodRegEntry &M : E.Methods)
        EXPECT_EQ(InvRegistry()->GetActionURIOfInfo(Info, M.Name),
                  ServiceRoot + QLatin1String(Name) + QLatin1Char('/') + M.Name);
}

// A transport-management module's log: the interface, its SOAP action and invoke option,
// the operations' method and parameter entries, then the types; Total entries in all.
inline void ExpectPortBeforeTypes(const QString &Module, int Methods, int Params, int Total)
{
    using Kind = TSoapRegistrationKind;
    const QList<TSoapRegistration> E = SoapRegistrationLog().Entries(Module);
    ASSERT_EQ(E.size(), Total);
    EXPECT_EQ(E[0].Kind, Kind::Interface);
    EXPECT_EQ(E[1].Kind, Kind::SOAPAction);
    EXPECT_EQ(E[2].Kind, Kind::InvokeOptions);
    const int Port = 3 + Methods + Params;
    for (int I = 3; I < Port; ++I)
        EXPECT_TRUE(E[I].Kind == Kind::MethodInfo || E[I].Kind == Kind::ParamInfo) << I;
    ASSERT_LT(Port, Total);
    EXPECT_TRUE(E[Port].Kind == Kind::XSInfo || E[Port].Kind == Kind::XSClass) << "the types after the port";
}

} // namespace fiscal
