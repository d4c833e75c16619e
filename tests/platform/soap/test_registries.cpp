// Resolution rules of the two SOAP registries, on classes made for the test.
#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapregistrationlog.h"

#include <gtest/gtest.h>

namespace {
// Reports no property for any index. The unnamed namespace gives it internal linkage, so another
// test source can define the same name without a clash at link time.
bool NoProps(const TRemotable *, int, TPropValue &)
{
    return false;
}
const TRemotableClass First{{TTypeKind::Class, "Primeiro"}, &TRemotable::ClassInfo, nullptr, nullptr, 0, &NoProps};
const TRemotableClass Second{{TTypeKind::Class, "Segundo"}, &TRemotable::ClassInfo, nullptr, nullptr, 0, &NoProps};
const TArrayInfo Array{{TTypeKind::Array, "ArrayOfPrimeiro"}, TPropKind::Object, &First};
const TInterfaceInfo Intf{{TTypeKind::Interface, "ITeste"}, "{11111111-2222-4333-8444-555555555555}"};
const QString Ns = QStringLiteral("urn:test:registries");

// Refused registrations are not counted: a call made twice with the same type and name adds 1
// here, while the log itself gets two rows.
int Accepted(const QString &Module, TSoapRegistrationKind Kind)
{
    return SoapRegistrationLog().Count(Module, Kind);
}
} // namespace

TEST(RemotableTypeRegistry, FirstRegistrationOfANameWinsAndRepeatsAreIgnored)
{
    TSoapModuleScope Scope(QStringLiteral("registry-test"));
    TRemotableTypeRegistry *Reg = RemClassRegistry();
    // The registry is shared by the whole program and may hold entries already, so the test
    // measures growth and not a total.
    const int Before = int(Reg->Entries().size());

    Reg->RegisterXSClass(&First, Ns, QStringLiteral("Primeiro"), QStringLiteral("Coisa"));
    // Accepted although "Coisa" is taken in this namespace, because the type and its registered
    // name are new. Only the lookup by "Coisa" stays with First.
    Reg->RegisterXSClass(&Second, Ns, QStringLiteral("Segundo"), QStringLiteral("Coisa"));
    // Same type, same registered name: ignored even with other arguments.
    Reg->RegisterXSClass(&Second, QStringLiteral("urn:other"), QStringLiteral("Segundo"));
    // Same type under another name stands beside the first.
    Reg->RegisterXSClass(&First, Ns, QStringLiteral("Outro"));

    // Four calls, one of them refused, make three new entries.
    EXPECT_EQ(Reg->Entries().size(), Before + 3);
    EXPECT_EQ(Reg->URIToClass(Ns, QStringLiteral("Coisa")), &First);
    EXPECT_EQ(Reg->URIToClass(Ns, QStringLiteral("Outro")), &First);
    // A refused registration must leave nothing behind, so its URI finds no type.
    EXPECT_EQ(Reg->URIToClass(QStringLiteral("urn:other"), QStringLiteral("Segundo")), nullptr);
    // A registered name without an external name is the XML name.
    EXPECT_EQ(Reg->URIToClass(Ns, QStringLiteral("Primeiro")), nullptr);

    QString URI, Name;
    // The way back is not symmetric: Second is still written as "Coisa", while reading "Coisa"
    // yields First.
    ASSERT_TRUE(Reg->TypeInfoToXSD(&Second, URI, Name));
    EXPECT_EQ(URI, Ns);
    EXPECT_EQ(Name, QStringLiteral("Coisa"));

    EXPECT_EQ(Accepted(QStringLiteral("registry-test"), TSoapRegistrationKind::XSClass), 3);
    const QList<TSoapRegistration> Log = SoapRegistrationLog().Entries(QStringLiteral("registry-test"));
    ASSERT_EQ(Log.size(), 4);
    // Index 2 is the third call, the one with "urn:other". The length asserted just above makes
    // the access valid.
    EXPECT_FALSE(Log[2].Accepted);
}

TEST(RemotableTypeRegistry, ArraysAndItemNames)
{
    TSoapModuleScope Scope(QStringLiteral("registry-array-test"));
    TRemotableTypeRegistry *Reg = RemClassRegistry();
    Reg->RegisterXSInfo(&Array, Ns, QStringLiteral("ArrayOfPrimeiro"));
    // An exact repeat, refused by the same rule as for classes, which is why the count of XSInfo
    // below is 1 and not 2.
    Reg->RegisterXSInfo(&Array, Ns, QStringLiteral("ArrayOfPrimeiro"));
    Reg->RegisterExternalPropName(&First, QStringLiteral("Lista"), QStringLiteral("[ArrayItemName=\"Primeiro\"]"));
    Reg->RegisterExternalPropName(&First, QStringLiteral("Lista"), QStringLiteral("[ArrayItemName=\"Outro\"]"));

    EXPECT_EQ(Reg->URIToInfo(Ns, QStringLiteral("ArrayOfPrimeiro")), &Array);
    EXPECT_EQ(Reg->URIToClass(Ns, QStringLiteral("ArrayOfPrimeiro")), nullptr) << "an array is no class";
    // The first text is the one kept, and only the value between its quotes is returned.
    EXPECT_EQ(Reg->ArrayItemName(&First, QStringLiteral("Lista")), QStringLiteral("Primeiro"));
    EXPECT_EQ(Accepted(QStringLiteral("registry-array-test"), TSoapRegistrationKind::XSInfo), 1);
    EXPECT_EQ(Accepted(QStringLiteral("registry-array-test"), TSoapRegistrationKind::ExternalPropName), 1);
}

TEST(RemotableTypeRegistry, SchemaTypesAreTheRuntimesOwn)
{
    // Nothing is registered here: the schema types have to be in the registry already, and the
    // address compared is that of the runtime's own class info.
    EXPECT_EQ(RemClassRegistry()->URIToClass(XMLSchemaNamespace(), QStringLiteral("dateTime")),
              &TXSDateTime::ClassInfo);
    EXPECT_EQ(RemClassRegistry()->URIToClass(XMLSchemaNamespace(), QStringLiteral("decimal")), &TXSDecimal::ClassInfo);
}

TEST(SoapAttribute, ReadsOneAttributeOfABracketedText)
{
    const QString Text = QStringLiteral("[Namespace=\"urn:a\", ArrayItemName=\"Item\"]");
    EXPECT_EQ(SoapAttribute(Text, QStringLiteral("Namespace")), QStringLiteral("urn:a"));
    EXPECT_EQ(SoapAttribute(Text, QStringLiteral("ArrayItemName")), QStringLiteral("Item"));
    // "ItemName" is the tail of "ArrayItemName", so a plain substring search would wrongly return
    // "Item".
    EXPECT_EQ(SoapAttribute(Text, QStringLiteral("ItemName")), QString()) << "no match inside another name";
    EXPECT_EQ(SoapAttribute(QString(), QStringLiteral("Namespace")), QString());
}

TEST(InvokableClassRegistry, InterfaceActionOptionsAndParameters)
{
    TSoapModuleScope Scope(QStringLiteral("intf-test"));
    TInvokableClassRegistry *Inv = InvRegistry();
    Inv->RegisterInterface(&Intf, QStringLiteral("urn:svc/"), QStringLiteral("utf-8"));
    // A repeat for the same interface with another namespace. It is refused, which the namespace
    // and the count of 1 below both show.
    Inv->RegisterInterface(&Intf, QStringLiteral("urn:later/"), QStringLiteral("utf-8"));
    Inv->RegisterDefaultSOAPAction(&Intf, QStringLiteral("urn:svc/ITeste/%operationName%"));
    Inv->RegisterInvokeOptions(&Intf, ioDocument);
    Inv->RegisterMethodInfo(&Intf, QStringLiteral("Busca"), QString(), QStringLiteral("[ReturnName=\"BuscaResult\"]"),
                            5);
    Inv->RegisterParamInfo(&Intf, QStringLiteral("Busca"), QStringLiteral("filtro"), QString(),
                           QStringLiteral("[Namespace=\"urn:d\"]"), 4);
    Inv->RegisterParamInfo(&Intf, QStringLiteral("Busca"), QStringLiteral("filtro"), QString(), QString(), 0);

    TIntfRegEntry E;
    // Looks the interface up by the text of its GUID, where other calls use the address of the
    // type info.
    ASSERT_TRUE(Inv->GetInterfaceEntry(QStringLiteral("{11111111-2222-4333-8444-555555555555}"), E));
    EXPECT_EQ(E.Namespace, QStringLiteral("urn:svc/")) << "the first registration stays";
    // Tests the one bit and not equality, since registering a default action sets a flag of its
    // own among the options.
    EXPECT_TRUE(E.InvokeOptions & ioDocument);
    EXPECT_EQ(Inv->GetActionURIOfInfo(&Intf, QStringLiteral("Busca")), QStringLiteral("urn:svc/ITeste/Busca"));
    const TMethodRegEntry *M = E.Method(QStringLiteral("Busca"));
    ASSERT_NE(M, nullptr);
    EXPECT_EQ(M->XMLOptions, 5);
    ASSERT_EQ(M->Params.size(), 1);
    EXPECT_EQ(M->Params[0].Namespace, QStringLiteral("[Namespace=\"urn:d\"]"));
    EXPECT_EQ(Accepted(QStringLiteral("intf-test"), TSoapRegistrationKind::Interface), 1);
    EXPECT_EQ(Accepted(QStringLiteral("intf-test"), TSoapRegistrationKind::ParamInfo), 1);
}

TEST(XSTypes, DecimalKeepsItsTextAndRefusesOtherText)
{
    // Twenty digits before the point and ten after are more than a double can hold, so the value
    // only comes back whole if it is kept as text.
    TXSDecimal D(QStringLiteral("12345678901234567890.1234567890"));
    EXPECT_EQ(D.DecimalString(), QStringLiteral("12345678901234567890.1234567890"));
    for (const char *Bad : {"1,5", "1e3", "", "abc", "1.2.3", "--1"}) {
        // D is not reset between rounds, so each refused text, the empty one included, must leave
        // the earlier value in place.
        EXPECT_FALSE(D.XSToNative(QString::fromLatin1(Bad))) << Bad;
        EXPECT_EQ(D.DecimalString(), QStringLiteral("12345678901234567890.1234567890")) << Bad;
    }
    // A sign of either kind is allowed, and digits may be absent on one side of the point, as in
    // ".5" and "10.".
    for (const char *Good : {"0", "-0.50", "+7", ".5", "10."})
        EXPECT_TRUE(D.XSToNative(QString::fromLatin1(Good))) << Good;
}

TEST(XSTypes, DateTimeWritesTheSchemaFormWithItsZone)
{
    // An offset of zero is written as Z, and with no milliseconds the fraction is left out.
    TXSDateTime Utc(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9), Qt::UTC));
    EXPECT_EQ(Utc.NativeToXS(), QStringLiteral("2024-02-29T13:05:09Z"));
    // The offset is in seconds: -3 * 3600 is -10800, written as -03:00. The 60 milliseconds need a
    // leading zero, .060, or they would read as six tenths.
    TXSDateTime Local(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 60), Qt::OffsetFromUTC, -3 * 3600));
    EXPECT_EQ(Local.NativeToXS(), QStringLiteral("2024-01-02T03:04:05.060-03:00"));
    TXSDateTime Read;
    ASSERT_TRUE(Read.XSToNative(QStringLiteral("2024-01-02T03:04:05.060-03:00")));
    // Compares the instants, here 06:04:05.060 in UTC, so the check does not depend on how the
    // zone is represented.
    EXPECT_EQ(Read.AsDateTime().toMSecsSinceEpoch(), Local.AsDateTime().toMSecsSinceEpoch());
    EXPECT_FALSE(Read.XSToNative(QStringLiteral("02/01/2024")));
    // A value that was never set gives empty text, not a made-up date.
    EXPECT_EQ(TXSDateTime().NativeToXS(), QString());
}
