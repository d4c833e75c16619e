#pragma once
// Reads the tables under tests/services/tables/, copied by hand from the service's
// documentation (not from the descriptions the build uses), and checks a module's live
// registrations and classes against them.
#include "platform/soap/remotable.h"
#include "platform/soap/remotabletyperegistry.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

struct TableProp {
    QString Name, Type, ItemName;
    bool Nillable = false;
};
struct TableClass {
    QString Name, Element, XmlName, Ns, Like;
    QList<TableProp> Props;
};
struct TableArray {
    QString Name, ItemType, XmlName, Ns;
};
struct TableEnum {
    QString Name, XmlName, Ns;
    QStringList Values;
};
struct TableFamily { // an envelope or a page
    QString Name, XmlName, Of, ItemName;
    bool IsPage = false, Nillable = false;
};
struct TypeTables {
    QList<TableClass> Classes;
    QList<TableFamily> Families;
    QList<TableArray> Arrays;
    QList<TableEnum> Enums;
    const TableClass *Class(const QString &Name) const
    {
        for (const TableClass &C : Classes)
            if (C.Name == Name)
                return &C;
        return nullptr;
    }
};

inline QStringList TableLines(const QString &File)
{
    QFile F(QStringLiteral(KORVA_TEST_DATA_DIR "/services/tables/") + File);
    EXPECT_TRUE(F.open(QIODevice::ReadOnly | QIODevice::Text)) << File.toStdString();
    QStringList Out;
    for (const QString &L : QString::fromUtf8(F.readAll()).split(QLatin1Char('\n')))
        if (!L.trimmed().isEmpty() && !L.startsWith(QLatin1Char('#')))
            Out << L;
    return Out;
}

inline QString Dash(const QString &S)
{
    return S == QLatin1String("-") ? QString() : S;
}

inline TypeTables ReadTypeTables(const QString &File)
{
    TypeTables T;
    for (const QString &L : TableLines(File)) {
        const QStringList W = L.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (L.startsWith(QLatin1Char(' '))) {
            T.Classes.last().Props.append({W[0], W[1], Dash(W[3]), W[2] == QLatin1String("nil")});
        } else if (W[0] == QLatin1String("class")) {
            T.Classes.append({W[1], W[2], W[3], W[4], W.size() > 6 ? W[6] : QString(), {}});
        } else if (W[0] == QLatin1String("envelope")) {
            T.Families.append({W[1], W[2], W[3], W.value(5), false, W[4] == QLatin1String("nil")});
        } else if (W[0] == QLatin1String("page")) {
            T.Families.append({W[1], W[2], W[3], W[4], true, true});
        } else if (W[0] == QLatin1String("array")) {
            T.Arrays.append({W[1], W[2], W[3], W[4]});
        } else if (W[0] == QLatin1String("enum")) {
            T.Enums.append({W[1], W[2], W[3], W.mid(5)});
        } else {
            ADD_FAILURE() << File.toStdString() << ": cannot read " << L.toStdString();
        }
    }
    return T;
}

// The namespace a table's path stands for.
inline QString TableNs(const QString &Path)
{
    if (Path == QLatin1String("/Message") || Path.startsWith(QLatin1String("/2003/")))
        return QStringLiteral(KORVA_SOAP_ROOT_SERIALIZATION) + Path;
    return QStringLiteral(KORVA_SOAP_ROOT_DATACONTRACT) + Path;
}

// A module's registry entries by registered name.
inline QHash<QString, TRemRegEntry> ModuleEntries(const QString &Module)
{
    QHash<QString, TRemRegEntry> E;
    for (const TRemRegEntry &R : RemClassRegistry()->Entries())
        if (R.Module == Module)
            E.insert(R.Name, R);
    return E;
}

// The kind a table's type name gives a property.
inline TPropKind TableKind(const QString &Type, const QHash<QString, TRemRegEntry> &Types)
{
    static const QHash<QString, TPropKind> Builtins{
        {QStringLiteral("string"), TPropKind::String},        {QStringLiteral("Boolean"), TPropKind::Boolean},
        {QStringLiteral("Integer"), TPropKind::Integer},      {QStringLiteral("TXSDecimal"), TPropKind::Decimal},
        {QStringLiteral("TXSDateTime"), TPropKind::DateTime}, {QStringLiteral("Byte"), TPropKind::Byte}};
    if (Builtins.contains(Type))
        return Builtins[Type];
    const TTypeInfo *Info = Types.value(Type).Info;
    if (!Info)
        return TPropKind::Variant; // unknown: never what a property has here
    if (Info->Kind == TTypeKind::Enumeration)
        return TPropKind::Enumeration;
    if (Info->Kind == TTypeKind::Class)
        return TPropKind::Object;
    const auto *A = static_cast<const TArrayInfo *>(Info);
    return A->ItemKind == TPropKind::Object ? TPropKind::ObjectArray
        : A->ItemKind == TPropKind::String  ? TPropKind::StringArray
                                            : TPropKind::IntegerArray;
}

// One class's properties against its table: names in wire order, kinds, element flags
// (optional, and nillable where the table says so), types and the items' names.
inline void ExpectProperties(const TRemotableClass *Class, const QList<TableProp> &Want,
                             const QHash<QString, TRemRegEntry> &Types)
{
    SCOPED_TRACE(Class->Name);
    ASSERT_EQ(Class->PropCount, Want.size());
    for (int I = 0; I < Want.size(); ++I) {
        const TPropInfo &P = Class->Props[I];
        const TableProp &W = Want[I];
        SCOPED_TRACE(W.Name.toStdString());
        EXPECT_EQ(QLatin1String(P.Name), W.Name);
        EXPECT_EQ(P.Kind, TableKind(W.Type, Types));
        EXPECT_EQ(P.Flags, W.Nillable ? pfOptional | pfNillable : pfOptional);
        if (Types.contains(W.Type)) {
            EXPECT_EQ(P.Type, Types.value(W.Type).Info) << (P.Type ? P.Type->Name : "no type");
        } else if (P.Type) {
            EXPECT_EQ(QLatin1String(P.Type->Name), W.Type); // TXSDecimal, TXSDateTime
        }
        EXPECT_EQ(RemClassRegistry()->ArrayItemName(Class, W.Name), W.ItemName);
    }
}

// A class and its element class against their table row: both registered in its
// namespace under its XML name, the element class derived from the class, and the
// class's properties as Props give them.
inline void ExpectClass(const TableClass &C, const QList<TableProp> &Props, const QHash<QString, TRemRegEntry> &Types)
{
    SCOPED_TRACE(C.Name.toStdString());
    ASSERT_TRUE(Types.contains(C.Name));
    ASSERT_TRUE(Types.contains(C.Element)) << C.Element.toStdString();
    const TRemRegEntry E = Types.value(C.Name), El = Types.value(C.Element);
    EXPECT_EQ(E.XMLName(), C.XmlName);
    EXPECT_EQ(El.XMLName(), C.XmlName);
    EXPECT_EQ(E.URI, TableNs(C.Ns));
    EXPECT_EQ(El.URI, TableNs(C.Ns));
    EXPECT_EQ(static_cast<const TRemotableClass *>(El.Info)->Parent, E.Info);
    ExpectProperties(static_cast<const TRemotableClass *>(E.Info), Props, Types);
}

// The envelopes and pages (the family's properties, with the Objeto's type and flags and
// the items' names of the tables), the arrays (XML names, namespaces, item types) and the
// enumerations (values in order, letter for letter) of a module against its tables.
inline void ExpectFamiliesArraysAndEnums(const TypeTables &T, const QHash<QString, TRemRegEntry> &Types)
{
    const QString Vur = QStringLiteral(KORVA_SOAP_ROOT_DATACONTRACT "/2004/07/VUR.WebService");
    for (const TableFamily &F : T.Families) {
        SCOPED_TRACE(F.Name.toStdString());
        ASSERT_TRUE(Types.contains(F.Name));
        EXPECT_EQ(Types.value(F.Name).XMLName(), F.XmlName);
        EXPECT_EQ(Types.value(F.Name).URI, Vur);
        EXPECT_TRUE(Types.contains(F.XmlName)) << "its element class";
        const auto *C = static_cast<const TRemotableClass *>(Types.value(F.Name).Info);
        if (F.IsPage)
            ExpectProperties(C, {{"Itens", F.Of, F.ItemName, true}, {"NumeroTotalDeRegistro", "Integer", {}, false}},
                             Types);
        else
            ExpectProperties(C,
                             {{"CodigoMensagem", "Integer", {}, false},
                              {"DataRetorno", "string", {}, true},
                              {"Mensagem", "string", {}, true},
                              {"Objeto", F.Of, F.ItemName, F.Nillable},
                              {"Status", "Boolean", {}, false}},
                             Types);
    }
    for (const TableArray &A : T.Arrays) {
        SCOPED_TRACE(A.Name.toStdString());
        ASSERT_TRUE(Types.contains(A.Name));
        EXPECT_EQ(Types.value(A.Name).XMLName(), A.XmlName);
        EXPECT_EQ(Types.value(A.Name).URI, TableNs(A.Ns));
        const auto *Info = static_cast<const TArrayInfo *>(Types.value(A.Name).Info);
        if (A.ItemType == QLatin1String("Integer"))
            EXPECT_EQ(Info->ItemKind, TPropKind::Integer);
        else
            EXPECT_EQ(Info->ItemType, Types.value(A.ItemType).Info);
    }
    for (const TableEnum &En : T.Enums) {
        SCOPED_TRACE(En.Name.toStdString());
        ASSERT_TRUE(Types.contains(En.Name));
        EXPECT_EQ(Types.value(En.Name).XMLName(), En.XmlName);
        EXPECT_EQ(Types.value(En.Name).URI, TableNs(En.Ns));
        const auto *Info = static_cast<const TEnumInfo *>(Types.value(En.Name).Info);
        QStringList Values;
        for (int I = 0; I < Info->Count; ++I)
            Values << QString::fromUtf8(Info->Values[I]);
        EXPECT_EQ(Values, En.Values);
    }
}
