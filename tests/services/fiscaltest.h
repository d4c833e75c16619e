#pragma once
// What the fiscal-document contract tests read back from the live registries: a module's
// entries, the module whose type a name resolves to, and a class's properties as the
// registries and the class information give them.
#include "platform/soap/remotable.h"
#include "platform/soap/remotabletyperegistry.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QString>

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
inline QHash<const TTypeInfo *, TRemRegEntry> ModuleEntries(const QString &Module)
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
    const auto Own = ModuleEntries(Module);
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
    EXPECT_EQ(Differ, Renamed);
}

} // namespace fiscal
