// The CT-e port's envelopes, documents, events, invoices and parties of the fiscal
// descriptions (src/services/fiscal/cte_*.contract), held against the service's tables
// (tests/services/tables/cte_types.txt): names, XML names, namespaces, properties, flags
// and item names; the classes the CT-e port takes over from the NF-e port checked against
// the NF-e tables with the two renames the service documents. They register with module WSCTe,
// after the library's cargo and NF-e modules.
#include "../platform/soap/soapxmltree.h"
#include "contracttables.h"
#include "contracttest.h"
#include "services/fiscal/wscte.h"

#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapxmlwriter.h"

#include <gtest/gtest.h>

namespace {
const QString CTe = QStringLiteral("WSCTe");
QString Ns(const char *Dotted)
{
    return QStringLiteral(KORVA_SOAP_ROOT_DATACONTRACT "/2004/07/") + QLatin1String(Dotted);
}

class CTeContracts : public ContractTest {
protected:
    static void SetUpTestSuite()
    {
        ContractTest::SetUpTestSuite();
        WSCTe::InitializeModule();
    }
};

// A class taken over from the NF-e port: the NF-e table's properties, with the NF-e
// company of the embarcador-people namespace named Empresa2 and the unit enumeration
// UnidadeMedida2 here.
QList<TableProp> TakenOver(const TypeTables &NFe, const QString &Name)
{
    const TableClass *From = NFe.Class(Name);
    EXPECT_NE(From, nullptr) << Name.toStdString();
    if (!From)
        return {};
    QList<TableProp> Props = From->Props;
    for (TableProp &P : Props) {
        if (P.Type == QLatin1String("Empresa3"))
            P.Type = QStringLiteral("Empresa2");
        else if (P.Type == QLatin1String("UnidadeMedida"))
            P.Type = QStringLiteral("UnidadeMedida2");
    }
    return Props;
}
} // namespace

TEST_F(CTeContracts, EveryTypeIsAsTheServicesTablesSay)
{
    const TypeTables T = ReadTypeTables(QStringLiteral("cte_types.txt"));
    const TypeTables NFe = ReadTypeTables(QStringLiteral("wsnfe_types.txt"));
    const auto Types = ModuleEntries(CTe);
    EXPECT_EQ(T.Families.size(), 19) << "thirteen envelopes, six pages";
    EXPECT_EQ(T.Classes.size(), 3 + 18 + 23);
    int Twins = 0;
    for (const TableClass &C : T.Classes) {
        Twins += !C.Like.isEmpty();
        ExpectClass(C, C.Like.isEmpty() ? C.Props : TakenOver(NFe, C.Like), Types);
    }
    EXPECT_EQ(Twins, 14 + 9);
    ExpectFamiliesArraysAndEnums(T, Types);
}

// Loaded after cargo and NF-e, each XML name of these classes resolves to the first
// module that registered it; the CT-e objects are still written under their own entry.
TEST_F(CTeContracts, SharedNamesResolveToTheModuleThatRegisteredFirst)
{
    const QStringList Order{QStringLiteral("WSCargas"), QStringLiteral("WSNFe"), CTe};
    QHash<QPair<QString, QString>, QString> First;
    for (const TRemRegEntry &E : RemClassRegistry()->Entries()) {
        const QPair<QString, QString> Key{E.URI, E.XMLName()};
        if (Order.contains(E.Module) && !First.contains(Key))
            First.insert(Key, E.Module);
    }
    QHash<QString, int> Resolved;
    for (const TRemRegEntry &E : RemClassRegistry()->Entries()) {
        if (E.Module != CTe)
            continue;
        const QPair<QString, QString> Key{E.URI, E.XMLName()};
        const TTypeInfo *Info = RemClassRegistry()->URIToInfo(E.URI, E.XMLName());
        ASSERT_NE(Info, nullptr);
        QString Module;
        for (const TRemRegEntry &R : RemClassRegistry()->Entries())
            if (R.Info == Info)
                Module = R.Module;
        EXPECT_EQ(Module, First.value(Key)) << E.Name.toStdString();
        ++Resolved[Module];
        QString URI, Name;
        ASSERT_TRUE(RemClassRegistry()->TypeInfoToXSD(E.Info, URI, Name));
        EXPECT_EQ(URI, E.URI);
        EXPECT_EQ(Name, E.XMLName());
    }
    EXPECT_GT(Resolved.value(QStringLiteral("WSCargas")), 0);
    EXPECT_GT(Resolved.value(CTe), 0);
    // Examples: a CT-e page and its item stay this port's; the company of the people
    // namespace is the cargo module's, as for the NF-e port.
    EXPECT_EQ(RemClassRegistry()->URIToClass(Ns("VUR.WebService"), QStringLiteral("PaginacaoOfCTepIzbOyUQ")),
              &WSCTe::PaginacaoOfCTepIzbOyUQ2::ClassInfo);
    EXPECT_EQ(RemClassRegistry()->URIToClass(Ns("Dominio.ObjetosDeValor.WebService.CTe"), QStringLiteral("CCe")),
              &WSCTe::CCe2::ClassInfo);
    const TTypeInfo *CargoCompany = ModuleEntries(QStringLiteral("WSCargas")).value(QStringLiteral("Empresa3")).Info;
    ASSERT_NE(CargoCompany, nullptr);
    EXPECT_EQ(RemClassRegistry()->URIToInfo(Ns("Dominio.ObjetosDeValor.Embarcador.Pessoas"), QStringLiteral("Empresa")),
              CargoCompany);
}

TEST_F(CTeContracts, TheTwoDriversAreToldApartByTheirNamespace)
{
    using namespace WSCTe;
    Motorista3 Road;
    Motorista4 Carrier;
    Motorista2 CarrierElement;
    const XNode A = ParseXml(SoapObjectToXml(&Road)), B = ParseXml(SoapObjectToXml(&Carrier)),
                C = ParseXml(SoapObjectToXml(&CarrierElement));
    EXPECT_EQ(A.Name, QStringLiteral("Motorista"));
    EXPECT_EQ(A.Ns, Ns("Dominio.ObjetosDeValor"));
    EXPECT_EQ(B.Name, QStringLiteral("Motorista"));
    EXPECT_EQ(B.Ns, Ns("Dominio.ObjetosDeValor.Embarcador.Carga"));
    EXPECT_EQ(C.Name, B.Name);
    EXPECT_EQ(C.Ns, B.Ns);
    EXPECT_EQ(Motorista3::ClassInfo.PropCount, 5);
    EXPECT_EQ(Motorista4::ClassInfo.PropCount, 30);
    // The port company of the CT-e is its Empresa2, of the people namespace.
    Porto2 Port;
    Port.SetEmpresa(new Empresa2);
    const XNode P = ParseXml(SoapObjectToXml(&Port));
    ASSERT_EQ(P.ChildNames(), QStringList({"Empresa"}));
    EXPECT_EQ(Porto2::ClassInfo.Props[9].Type, &Empresa2::ClassInfo);
}

TEST_F(CTeContracts, WireValuesAndSpecifiedFlags)
{
    using namespace WSCTe;
    CCe2 Letter;
    EXPECT_TRUE(ParseXml(SoapObjectToXml(&Letter)).Children.isEmpty());
    Letter.SetStatus(StatusCCe::EmDigitacao);
    XNode Root = ParseXml(SoapObjectToXml(&Letter));
    ASSERT_EQ(Root.ChildNames(), QStringList({"Status"}));
    EXPECT_EQ(Root.Children[0].Text, QStringLiteral("EmDigitacao"));

    Faturas2 Invoice;
    Invoice.SetSituacaoFatura(SituacaoFatura::EmAntamento);
    EXPECT_EQ(ParseXml(SoapObjectToXml(&Invoice)).Children[0].Text, QStringLiteral("EmAntamento"));
    Titulo2 Title;
    Title.SetStatusPagamento(StatusTitulo::Atrazada);
    EXPECT_EQ(ParseXml(SoapObjectToXml(&Title)).Children[0].Text, QStringLiteral("Atrazada"));
    UnidadeDeMedida2 Unit;
    Unit.SetUnidadeMedida(UnidadeMedida2::M3_ST);
    EXPECT_EQ(ParseXml(SoapObjectToXml(&Unit)).Children[0].Text, QStringLiteral("M3_ST"));

    // An empty array set is specified and written; a new one is left out.
    CamposCCe2 Fields;
    EXPECT_TRUE(ParseXml(SoapObjectToXml(&Fields)).Children.isEmpty());
    Fields.SetCampoCCe(ArrayOfCampoCCe{});
    EXPECT_TRUE(Fields.CampoCCe_Specified());
    EXPECT_EQ(ParseXml(SoapObjectToXml(&Fields)).ChildNames(), QStringList({"CampoCCe"}));

    // Integers of a page travel as "int" items; the misspelt element keeps its name.
    PaginacaoOfint2 Page;
    Page.SetItens(ArrayOfint{3, 5});
    Root = ParseXml(SoapObjectToXml(&Page));
    ASSERT_EQ(Root.ChildNames(), QStringList({"Itens"}));
    EXPECT_EQ(Root.Children[0].ChildNames(), QStringList({"int", "int"}));
    RetornoIntegracaoPagamento2 Payment;
    Payment.SetProtolocoIntegracao(9);
    EXPECT_EQ(ParseXml(SoapObjectToXml(&Payment)).ChildNames(), QStringList({"ProtolocoIntegracao"}));

    RetornoOfboolean2 Answer;
    Answer.SetObjeto(false);
    Root = ParseXml(SoapObjectToXml(&Answer));
    ASSERT_EQ(Root.ChildNames(), QStringList({"Objeto"}));
    EXPECT_EQ(Root.Children[0].Text, QStringLiteral("false"));
}

TEST_F(CTeContracts, DestroyingAnAnswerFreesItsTreeOnce)
{
    using namespace WSCTe;
    auto *Letter = new CCe2;
    auto *F1 = new CampoCCe2, *F2 = new CampoCCe2;
    auto *Issued = new TXSDateTime, *Back = new TXSDateTime;
    Letter->SetDataRetornoSefaz(Back);
    Letter->SetDataEmissao(Issued);
    Letter->SetCampoCCe(ArrayOfCampoCCe{F1, F2});
    delete Letter;
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({F1, F2, Issued, Back, Letter}));

    Destroyed.clear();
    auto *Answer = new RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2;
    auto *Page = new PaginacaoOfCTepIzbOyUQ2;
    auto *A = new CTe4, *B = new CTe4, *C = new CTe4;
    Page->SetItens(ArrayOfCTe{A, B, C});
    Answer->SetObjeto(Page);
    delete Answer;
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({A, B, C, Page, Answer}));

    // The invoices of one CT-e: the grouped invoices, then its objects in order.
    Destroyed.clear();
    auto *Bill = new FaturasCTe2;
    auto *Grouped = new Faturas2;
    auto *Company = new Empresa2;
    auto *Trip = new Viagem2;
    auto *Call = new Schedule2;
    Trip->SetSchedules(ArrayOfSchedule{Call});
    Bill->SetViagem(Trip);
    Bill->SetEmpresa(Company);
    Bill->SetFaturas(ArrayOfFaturas{Grouped});
    delete Bill;
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Grouped, Company, Call, Trip, Bill}));

    // A driver of the carrier namespace: contacts, then bank data lists, then objects.
    Destroyed.clear();
    auto *Driver = new Motorista4;
    auto *Contact = new MotoristaContato2;
    auto *Account = new DadosBancarios2, *Main = new DadosBancarios2;
    auto *Carrier = new Empresa2;
    Driver->SetTransportador(Carrier);
    Driver->SetDadosBancarios(Main);
    Driver->SetListaDadosBancarios(ArrayOfDadosBancarios{Account});
    Driver->SetListaContatos(ArrayOfMotoristaContato{Contact});
    delete Driver;
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Contact, Account, Main, Carrier, Driver}));
}

TEST_F(CTeContracts, ASecondInitializationRegistersNothing)
{
    const int Before = int(SoapRegistrationLog().Entries(CTe).size());
    WSCTe::InitializeModule();
    EXPECT_EQ(SoapRegistrationLog().Entries(CTe).size(), Before);
}
