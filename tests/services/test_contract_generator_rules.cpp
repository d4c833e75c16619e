// Rules of the contract generator that the fiscal-document modules rely on, shown on two
// small test modules: twins copied from another description, parameters registered as
// their types say (enumerations and streams with their namespace and flags 0), numbered
// element classes and enumerations that are optional only (a namespace of their own,
// Teste.Gemeos, keeps the numbered classes clear of the library's modules).
#include "../platform/soap/soapxmltree.h"
#include "contracttest.h"
#include "gemeo_copia.h"
#include "gemeo_origem.h"

#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapxmlwriter.h"

#include <gtest/gtest.h>

namespace {
QString Ns(const char *Dotted)
{
    return QStringLiteral(KORVA_SOAP_ROOT_DATACONTRACT "/2004/07/") + QLatin1String(Dotted);
}
QString Attr(const QString &Namespace, const char *Item = nullptr)
{
    return Item ? QStringLiteral("[Namespace=\"%1\", ArrayItemName=\"%2\"]").arg(Namespace, QLatin1String(Item))
                : QStringLiteral("[Namespace=\"%1\"]").arg(Namespace);
}

class GeneratorRules : public ContractTest {
protected:
    static void SetUpTestSuite()
    {
        ContractTest::SetUpTestSuite();
        GemeoOrigem::InitializeModule();
        GemeoCopia::InitializeModule();
    }
};
} // namespace

// A twin has its source's properties in their order with their flags, but every class,
// array and enumeration type is the copy's own type of the same XML name and namespace:
// of the copy's two "Empresa" classes, the one of the source's namespace.
TEST_F(GeneratorRules, ATwinTakesItsSourcesPropertiesWithItsOwnModulesTypes)
{
    using namespace GemeoCopia;
    struct Want {
        const char *Name;
        TPropKind Kind;
        int Flags;
        const TTypeInfo *Type;
    };
    const Want Table[] = {
        {"Contatos", TPropKind::ObjectArray, pfOptional | pfNillable, &ArrayOfContato2_TypeInfo},
        {"Documentos", TPropKind::StringArray, pfOptional | pfNillable, &GemeoCopia::ArrayOfstring_TypeInfo},
        {"Saldo", TPropKind::Decimal, pfOptional, &TXSDecimal::ClassInfo},
        {"Tipo", TPropKind::Enumeration, pfOptional, &TipoContaBanco3_TypeInfo},
        {"Titular", TPropKind::Object, pfOptional | pfNillable, &Empresa2::ClassInfo},
        {"Vencimento", TPropKind::DateTime, pfOptional | pfNillable, &TXSDateTime::ClassInfo},
    };
    const TRemotableClass &C = Conta2::ClassInfo;
    ASSERT_EQ(C.PropCount, int(std::size(Table)));
    ASSERT_EQ(GemeoOrigem::Conta3::ClassInfo.PropCount, C.PropCount);
    for (int I = 0; I < C.PropCount; ++I) {
        SCOPED_TRACE(Table[I].Name);
        EXPECT_STREQ(C.Props[I].Name, Table[I].Name);
        EXPECT_EQ(C.Props[I].Kind, Table[I].Kind);
        EXPECT_EQ(C.Props[I].Flags, Table[I].Flags);
        EXPECT_EQ(C.Props[I].Type, Table[I].Type);
    }
    EXPECT_EQ(Empresa3::ClassInfo.Props[0].Flags, pfOptional | pfNillable);
    // A twin enumeration has its source's values, in their order, accents included.
    ASSERT_EQ(TipoContaBanco3_TypeInfo.Count, GemeoOrigem::TipoContaBanco_TypeInfo.Count);
    for (int I = 0; I < TipoContaBanco3_TypeInfo.Count; ++I)
        EXPECT_STREQ(TipoContaBanco3_TypeInfo.Values[I], GemeoOrigem::TipoContaBanco_TypeInfo.Values[I]);
    EXPECT_STREQ(TipoContaBanco3_TypeInfo.Values[int(TipoContaBanco3::Poupança)], "Poupança");
    EXPECT_EQ(RemClassRegistry()->ArrayItemName(&Conta2::ClassInfo, QStringLiteral("Contatos")),
              QStringLiteral("Contato"));
    EXPECT_EQ(RemClassRegistry()->ArrayItemName(&Conta::ClassInfo, QStringLiteral("Documentos")),
              QStringLiteral("string"));

    // The copy owns what its source would: arrays' items first, then objects in order.
    auto *Account = new Conta2;
    auto *Owner = new Empresa2;
    auto *One = new Contato2, *Two = new Contato2;
    auto *Balance = new TXSDecimal(QStringLiteral("10.5"));
    Account->SetTitular(Owner);
    Account->SetSaldo(Balance);
    Account->SetContatos(ArrayOfContato2{One, nullptr, Two});
    delete Account;
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({One, Two, Balance, Owner, Account}));
}

TEST_F(GeneratorRules, ParametersAreRegisteredAsTheirTypesSay)
{
    TIntfRegEntry E;
    ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(&GemeoCopia::IPorTipo::InterfaceInfo, E));
    struct Param {
        const char *Name;
        QString Namespace;
        int Flags;
    };
    auto Check = [&](const char *Op, const QList<Param> &Want) {
        SCOPED_TRACE(Op);
        const TMethodRegEntry *M = E.Method(QLatin1String(Op));
        ASSERT_NE(M, nullptr);
        EXPECT_EQ(M->XMLOptions, 5);
        ASSERT_EQ(M->Params.size(), Want.size());
        for (int I = 0; I < Want.size(); ++I) {
            SCOPED_TRACE(Want[I].Name);
            EXPECT_EQ(M->Params[I].Name, QLatin1String(Want[I].Name));
            EXPECT_EQ(M->Params[I].Namespace, Want[I].Namespace);
            EXPECT_EQ(M->Params[I].XMLOptions, Want[I].Flags);
        }
    };
    const QString Arrays = QStringLiteral(KORVA_SOAP_ROOT_SERIALIZATION "/2003/10/Serialization/Arrays");
    const QString Message = QStringLiteral(KORVA_SOAP_ROOT_SERIALIZATION "/Message");
    const QString Enums = Ns("Dominio.ObjetosDeValor.Embarcador.Enumeradores");
    // Integer, TXSDecimal and Boolean parameters carry no entry of their own.
    Check("Enviar",
          {{"conta", Attr(Ns("Dominio.ObjetosDeValor.Embarcador.Pessoas")), 4},
           {"contatos", Attr(Ns("Dominio.ObjetosDeValor.Embarcador.Carga"), "Contato"), 4},
           {"chaves", Attr(Arrays, "string"), 4},
           {"tipo", Attr(Enums), 0},
           {"arquivo", Attr(Message), 0},
           {"quando", QString(), 4},
           {"texto", QString(), 4},
           {"EnviarResult", Attr(Ns("VUR.WebService")), 4}});
    // What a description writes itself stands; an enumeration's flags default to 0.
    Check("Buscar",
          {{"chave", QString(), 8},
           {"tipo", Attr(Enums), 0},
           {"conta", Attr(Ns("Dominio.ObjetosDeValor.Embarcador.Pessoas")), 4},
           {"BuscarResult", Attr(Ns("Dominio.ObjetosDeValor.Embarcador.Pessoas")), 4}});
    Check("Contar", {});
}

// A numbered element class is registered under its own name with the XML name as its
// external name, after its contract class.
TEST_F(GeneratorRules, NumberedElementClassesKeepTheirNameAndTravelUnderTheXmlName)
{
    using namespace GemeoCopia;
    int Seen = 0;
    for (const TRemRegEntry &R : RemClassRegistry()->Entries()) {
        if (R.Module != QLatin1String("GemeoCopia") || R.Info->Kind != TTypeKind::Class)
            continue;
        if (R.Info == &Empresa4::ClassInfo) {
            EXPECT_EQ(R.Name, QStringLiteral("Empresa4"));
            EXPECT_EQ(R.ExtName, QStringLiteral("Empresa"));
            EXPECT_EQ(R.URI, Ns("Teste.Gemeos"));
            ++Seen;
        } else if (R.Info == &Empresa::ClassInfo) {
            EXPECT_EQ(R.Name, QStringLiteral("Empresa"));
            EXPECT_TRUE(R.ExtName.isEmpty());
            ++Seen;
        }
    }
    EXPECT_EQ(Seen, 2);
    // The contract class first; the name stays the module's that registered it first.
    QStringList Order;
    for (const TSoapRegistration &R : SoapRegistrationLog().Entries(QStringLiteral("GemeoCopia")))
        if (R.Name == QLatin1String("Empresa3") || R.Name == QLatin1String("Empresa4"))
            Order << R.Name;
    EXPECT_EQ(Order, QStringList({"Empresa3", "Empresa4"}));
    EXPECT_EQ(RemClassRegistry()->URIToClass(Ns("Teste.Gemeos"), QStringLiteral("Empresa")),
              &GemeoOrigem::Empresa8::ClassInfo);
    const XNode Root = ParseXml(SoapObjectToXml(std::make_unique<Empresa4>().get()));
    EXPECT_EQ(Root.Name, QStringLiteral("Empresa"));
}

// An enumeration is a value held in place: never nillable, in a property or as an
// envelope's Objeto, and written only once set, its first value included.
TEST_F(GeneratorRules, EnumerationsAreOptionalOnly)
{
    using namespace GemeoCopia;
    EXPECT_EQ(RetornoOfTipoContaBanco2::ClassInfo.Props[3].Kind, TPropKind::Enumeration);
    EXPECT_EQ(RetornoOfTipoContaBanco2::ClassInfo.Props[3].Flags, pfOptional);
    RetornoOfTipoContaBanco2 Answer;
    EXPECT_TRUE(ParseXml(SoapObjectToXml(&Answer)).Children.isEmpty());
    Answer.SetObjeto(TipoContaBanco3::Nenhum);
    const XNode Root = ParseXml(SoapObjectToXml(&Answer));
    ASSERT_EQ(Root.ChildNames(), QStringList({"Objeto"}));
    EXPECT_EQ(Root.Children[0].Text, QStringLiteral("Nenhum"));
    EXPECT_FALSE(Root.Children[0].IsNil());

    Conta2 Account;
    Account.SetTipo(TipoContaBanco3::Poupança);
    const XNode A = ParseXml(SoapObjectToXml(&Account));
    ASSERT_EQ(A.ChildNames(), QStringList({"Tipo"}));
    EXPECT_EQ(A.Children[0].Text, QStringLiteral("Poupança"));
}
