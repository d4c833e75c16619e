// The MDF-e contract (module WSMDFe) as the library's load registers it, held against the
// service's own tables: the port's entries, every registration in its order, the catalogue
// of names and namespaces, the properties of each class, the names that earlier modules
// took first, and the ownership of message trees.
#include "../platform/soap/soapxmltree.h"
#include "contracttest.h"
#include "fiscaltest.h"

#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapregistrationlog.h"
#include "platform/soap/soapxmlwriter.h"
#include "services/cargo/wscargas.h"
#include "services/fiscal/wsmdfe.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace fiscal;

namespace {
// The registry and the registration log hold other modules' entries too, WSCargas among them, so
// the tests pick out this contract's entries by this string. It has to equal the module name
// stored with each registration; otherwise the filtered lists come back empty and the counts below
// fail.
const QString Module = QStringLiteral("WSMDFe");
using Kind = TSoapRegistrationKind;
using PK = TPropKind;

// The fixture shares its name with the contract's element class MDFe. Inside a test body the
// fixture's name is found first, even under using namespace WSMDFe, so the element class must be
// written WSMDFe::MDFe there.
class MDFe : public ContractTest {};

// Every operation with the service's types: dates as strings, the event's time as a
// date-time, the enumerations by value.
PORT_OPERATION(WSMDFe::IMDFe, BuscarMDFes, WSMDFe::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2, qint32,
               WSMDFe::TipoDocumentoRetorno, qint32, qint32);
// The result type comes first, then the parameter types in call order. This operation has the same
// signature as BuscarMDFes, so the types alone do not tell the two apart; the operation name does.
PORT_OPERATION(WSMDFe::IMDFe, BuscarMDFesPorCarga, WSMDFe::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2, qint32,
               WSMDFe::TipoDocumentoRetorno, qint32, qint32);
// The period is given by two strings where the neighbouring searches take one integer key. The
// remaining three parameters, the document type and two integers, are the same as theirs.
PORT_OPERATION(WSMDFe::IMDFe, BuscarMDFesPorPeriodo, WSMDFe::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2, const QString &,
               const QString &, WSMDFe::TipoDocumentoRetorno, qint32, qint32);
// A search by protocol yields one record, so the envelope holds an MDFe2 directly instead of a
// page, and the two trailing integers of the paged searches are absent.
PORT_OPERATION(WSMDFe::IMDFe, BuscarMDFePorProtocolo, WSMDFe::RetornoOfMDFeUBGeyIFJ2, qint32,
               WSMDFe::TipoDocumentoRetorno);
PORT_OPERATION(WSMDFe::IMDFe, SolicitarEncerramentoMDFePorChaveCTe, WSMDFe::RetornoOfboolean2, const QString &);
PORT_OPERATION(WSMDFe::IMDFe, EnviarArquivoXMLMDFe, WSMDFe::RetornoOfstring2, const WSMDFe::StreamBody &);
PORT_OPERATION(WSMDFe::IMDFe, ConsultaStatusMDFePorChaveCTe, WSMDFe::RetornoOfStatusMDFeCgwIm_SdB2, const QString &);
// Contract objects are passed as pointers to the numbered class, MDFeManual2, and not to its
// element class MDFeManual. The stream above goes by const reference because StreamBody is an
// array type, listed among the arrays in the catalogue test.
PORT_OPERATION(WSMDFe::IMDFe, SolicitarEmissaoMDFe, WSMDFe::RetornoOfProtocoloMDFeManualUBGeyIFJ2,
               WSMDFe::MDFeManual2 *);
PORT_OPERATION(WSMDFe::IMDFe, BuscarMDFesPorMDFeManual, WSMDFe::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2, qint32,
               WSMDFe::TipoDocumentoRetorno, qint32, qint32);
PORT_OPERATION(WSMDFe::IMDFe, EnviarMDFeAquaviario, WSMDFe::RetornoOfboolean2, WSMDFe::MDFeAquaviario2 *);
// Six parameters, but only five of them get a parameter entry in the registry: the TXSDateTime
// pointer has none, as the port test below shows.
PORT_OPERATION(WSMDFe::IMDFe, AtualizarSituacaoMDFeAquaviario, WSMDFe::RetornoOfboolean2, const QString &,
               WSMDFe::StatusMDFe, const QString &, TXSDateTime *, const QString &, const QString &);
// The numbering does not follow the hierarchy: Empresa2 derives from Empresa4, and Empresa from
// Empresa3. Both pairs are called Empresa in XML but lie in different namespaces, so picking the
// wrong pair changes the namespace in which the company's fields are written.
static_assert(std::is_base_of_v<WSMDFe::Empresa4, WSMDFe::Empresa2>, "Empresa2 is the element class of Empresa4");
static_assert(std::is_base_of_v<WSMDFe::Empresa3, WSMDFe::Empresa>);
} // namespace

// Counts alone are checked here, which makes this the first place to look after adding or dropping
// a type. Contents and order are left to the tests that follow.
TEST_F(MDFe, TheModuleMakesItsRegistrationsByKind)
{
    // The last five figures are 11 operations, 28 parameter entries, 49 enumerations and arrays,
    // 94 classes and 21 array item names. With the three single registrations at the front they
    // add up to 206, the total given in the next call.
    ExpectRegistrations(Module, {1, 1, 1, 11, 28, 49, 94, 21});
    ExpectPortBeforeTypes(Module, 11, 28, 206);
}

// A method entry must agree with the signatures asserted above, yet it lists fewer parameters than
// the C++ method has. An operation whose parameters change needs both places changed, and the
// total at the end of this test as well.
TEST_F(MDFe, ThePort)
{
    ExpectTransportPort(&WSMDFe::IMDFe::InterfaceInfo, "IMDFe", "{5C66A51F-2581-396D-29FE-2EF0CA825275}");
    // The action is looked up by operation name and is expected to be the service root, the
    // interface name, a slash and the operation name. One operation stands for the pattern here.
    EXPECT_EQ(InvRegistry()->GetActionURIOfInfo(&WSMDFe::IMDFe::InterfaceInfo,
                                                QStringLiteral("AtualizarSituacaoMDFeAquaviario")),
              ServiceRoot + QStringLiteral("IMDFe/AtualizarSituacaoMDFeAquaviario"));
    // Parameter entries besides the result's: the int32 parameters and the event's
    // date-time get none.
    const char *Enumeradores = "Dominio.ObjetosDeValor.Embarcador.Enumeradores";
    // The two object parameters, mdfeManual and mdfeAquaviario, belong to this namespace, the same
    // one the catalogue test expects for their classes.
    const char *WsMDFe = "Dominio.ObjetosDeValor.WebService.MDFe";
    TIntfRegEntry E;
    // An assertion that stops the test, because the method list read below would mean nothing if
    // the interface had no entry.
    ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(&WSMDFe::IMDFe::InterfaceInfo, E));
    // Each row gives an operation and its parameter entries as name, namespace, type name and flag
    // value. BuscarMDFes has four parameters, three of them integers, so just tipoDocumentoRetorno
    // remains. In these rows strings and object pointers carry 4, while enumerations and the
    // stream carry 0.
    ExpectOperations(E,
                     {
                         {"BuscarMDFes", {{"tipoDocumentoRetorno", Enumeradores, nullptr, 0}}},
                         {"BuscarMDFesPorCarga", {{"tipoDocumentoRetorno", Enumeradores, nullptr, 0}}},
                         {"BuscarMDFesPorPeriodo",
                          {{"dataInicial", nullptr, nullptr, 4},
                           {"dataFinal", nullptr, nullptr, 4},
                           {"tipoDocumentoRetorno", Enumeradores, nullptr, 0}}},
                         {"BuscarMDFePorProtocolo", {{"tipoDocumentoRetorno", Enumeradores, nullptr, 0}}},
                         {"SolicitarEncerramentoMDFePorChaveCTe", {{"chaveCTe", nullptr, nullptr, 4}}},
                         {"EnviarArquivoXMLMDFe", {{"arquivo", "Message", nullptr, 0}}},
                         {"ConsultaStatusMDFePorChaveCTe", {{"chaveCTe", nullptr, nullptr, 4}}},
                         {"SolicitarEmissaoMDFe", {{"mdfeManual", WsMDFe, nullptr, 4}}},
                         {"BuscarMDFesPorMDFeManual", {{"tipoDocumentoRetorno", Enumeradores, nullptr, 0}}},
                         {"EnviarMDFeAquaviario", {{"mdfeAquaviario", WsMDFe, nullptr, 4}}},
                         {"AtualizarSituacaoMDFeAquaviario",
                          {{"chaveMDFe", nullptr, nullptr, 4},
                           {"statusMDFe", "Dominio.Enumeradores", nullptr, 0},
                           {"protocolo", nullptr, nullptr, 4},
                           {"mensagemRetornoSefaz", nullptr, nullptr, 4},
                           {"motivo", nullptr, nullptr, 4}}},
                     });
    // The rows above leave out the result entries, so the total is counted separately from the raw
    // method list.
    int Params = 0;
    for (const TMethodRegEntry &M : E.Methods)
        Params += int(M.Params.size());
    // The rows name 17 parameters: 1 for each of nine operations, 3 for BuscarMDFesPorPeriodo and
    // 5 for AtualizarSituacaoMDFeAquaviario. One result entry for each of the 11 operations brings
    // the sum to 28.
    EXPECT_EQ(Params, 28);
}

// Step by step as the service orders them; item names in brackets after their class.
TEST_F(MDFe, TheTypesAreRegisteredInTheServicesOrder)
{
    // One blank separates the steps, and the split relies on it: two blanks in a row, or a piece
    // of the literal ending without its blank, would produce an empty or a joined name. A step in
    // brackets reads property=item name and belongs to the nearest class before it, so moving a
    // class means moving its brackets too.
    const QStringList Order =
        QStringLiteral(
            "ArrayOfValePedagio ArrayOfVeiculo ArrayOfEquipamento ArrayOfCIOT ArrayOfMDFe "
            "TipoInclusaoPedagioBaseCalculoICMS TipoModalMDFe DirecaoViagemMultimodal TipoEmbarcacao "
            "ModoCompraValePedagioTarget TipoVeiculo TipoMotorista TipoCarroceria TipoRodado TipoPropriedadeVeiculo "
            "TipoProprietarioVeiculo StatusMDFe UnidadeMedida TipoCompraValePedagio TipoPessoa TipoModeloVeicularCarga "
            "TipoDocumentoRetorno ModalPropostaMultimodal TipoPropostaMultimodal TipoCobrancaMultimodal ArrayOfstring "
            "TipoComunicacaoRastreador2 TipoComunicacaoRastreador CIOT2 CIOT Banco2 Banco Proprietario2 Proprietario "
            "ArrayOfint Regiao2 Pais2 SegmentoVeiculo2 SegmentoVeiculo TecnologiaRastreador2 TecnologiaRastreador "
            "PaginacaoOfMDFeUBGeyIFJ2 [Itens=MDFe] PaginacaoOfMDFeUBGeyIFJ ProtocoloMDFeManual2 ProtocoloMDFeManual "
            "CentroResultado2 CentroResultado ValePedagio2 ValePedagio StreamBody MDFe2 [ChavesDeCTe=string] "
            "[ProtocolosDeCTe=int] MDFe Empresa3 Localidade2 Localidade Equipamento2 Equipamento Marca2 Marca "
            "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2 RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU "
            "RetornoOfStatusMDFeCgwIm_SdB2 RetornoOfStatusMDFeCgwIm_SdB RetornoOfboolean2 RetornoOfboolean "
            "RetornoOfstring2 RetornoOfstring RetornoOfMDFeUBGeyIFJ2 RetornoOfMDFeUBGeyIFJ "
            "RetornoOfProtocoloMDFeManualUBGeyIFJ2 RetornoOfProtocoloMDFeManualUBGeyIFJ Certificado2 Certificado "
            "Modelo2 Modelo TipoContaBanco TipoPagamentoCIOT Escolaridade TipoParentesco EstadoCivil TipoFavorecidoCIOT "
            "IndicadorIE TipoServicoMultimodal ParametroRateioFormula TipoEmissaoCTeDocumentos RegimeTributario Empresa "
            "Pessoa2 Pessoa Navio2 Schedule2 Schedule ArrayOfSchedule Viagem2 [Schedules=Schedule] TerminalPorto2 "
            "ArrayOfAnexo MotoristaContato2 Anexo2 ArrayOfTerminalPorto MDFeAquaviario2 [TerminaisDestino=TerminalPorto] "
            "[TerminaisOrigem=TerminalPorto] MDFeAquaviario Porto2 Porto Anexo TerminalPorto Navio Viagem "
            "MotoristaContato MesoRegiao2 MesoRegiao OrgaoEmissorRG ArrayOfModeloVeicular EnderecoDadosComplementares2 "
            "EnderecoDadosComplementares Endereco2 Endereco Regiao Pais DadosBancarios2 DadosBancarios "
            "ArrayOfMotoristaContato Empresa4 Empresa2 ArrayOfDadosBancarios Motorista2 "
            "[ListaContatos=MotoristaContato] [ListaDadosBancarios=DadosBancarios] Motorista ArrayOfMotorista "
            "MDFeManual2 [ListaCIOT=CIOT] [ListaValePedagio=ValePedagio] [Motoristas=Motorista] "
            "[ProtocolosDasCargas=int] MDFeManual Veiculo2 [Anexos=Anexo] [Equipamentos=Equipamento] "
            "[Motoristas=Motorista] [Reboques=Veiculo] Veiculo DivisaoCapacidadeModeloVeicular2 "
            "DivisaoCapacidadeModeloVeicular ArrayOfDivisaoCapacidadeModeloVeicular ModeloVeicular2 "
            "[DivisaoCapacidade=DivisaoCapacidadeModeloVeicular] ModeloVeicular UnidadeDeMedida2 UnidadeDeMedida "
            "TipoOperacao2 [CNPJsDaOperacao=string] [CNPJsDestinatariosNaoAutorizados=string] TipoOperacao "
            "ArrayOfTipoOperacao GrupoPessoa2 [ModelosVeiculares=ModeloVeicular] [TiposOperacaoes=TipoOperacao] "
            "GrupoPessoa")
            .split(QLatin1Char(' '));
    // 49 enumerations and arrays, 94 classes and 21 bracketed item names. Checking the list's own
    // length first separates a slip in the literal from a difference in the registrations.
    ASSERT_EQ(Order.size(), 164);

    // Class names are not unique across modules: WSCargas has a Banco2 and a Veiculo2 as well.
    // Filtering by module before filling the hash keeps another contract's type from replacing
    // this one's under the same key.
    QHash<QString, const TTypeInfo *> ByName;
    for (const TRemRegEntry &R : RemClassRegistry()->Entries())
        if (R.Module == Module)
            ByName.insert(R.Name, R.Info);
    const QList<TSoapRegistration> All = SoapRegistrationLog().Entries(Module);
    const QList<TSoapRegistration> Types = All.mid(3 + 11 + 28);
    // The loop indexes both lists with the same counter, so a difference in length has to end the
    // test before it starts.
    ASSERT_EQ(Types.size(), Order.size());
    int Infos = 0, Classes = 0;
    // Holds the subject of the latest type registration while the loop runs. A bracketed step is
    // compared with it, which proves that the item name was registered right after its own class
    // and not after some other one.
    QString Class;
    for (int I = 0; I < Order.size(); ++I) {
        const TSoapRegistration &R = Types[I];
        SCOPED_TRACE(I);
        if (Order[I].startsWith(QLatin1Char('['))) {
            // Drops the two brackets and splits at the equals sign: "[Itens=MDFe]" becomes Itens,
            // the property, and MDFe, the name each item has in XML.
            const QStringList Item = Order[I].mid(1, Order[I].size() - 2).split(QLatin1Char('='));
            ASSERT_EQ(R.Kind, Kind::ExternalPropName) << Order[I].toStdString();
            EXPECT_EQ(R.Subject, Class);
            EXPECT_EQ(R.Name, Item[0]);
            // The log shows that a registration was made; this asks the registry for the stored
            // result. For Itens after PaginacaoOfMDFeUBGeyIFJ2 the expected text is
            // [ArrayItemName="MDFe"].
            EXPECT_EQ(RemClassRegistry()->GetExternalPropName(ByName.value(Class), Item[0]),
                      QStringLiteral("[ArrayItemName=\"%1\"]").arg(Item[1]));
            continue;
        }
        EXPECT_EQ(R.Name, Order[I]);
        // Enumerations and arrays are logged as XSInfo and classes as XSClass. The two counters
        // below rely on a step being one or the other, and the name check above does not look at
        // the kind.
        EXPECT_TRUE(R.Kind == Kind::XSClass || R.Kind == Kind::XSInfo) << R.Name.toStdString();
        Infos += R.Kind == Kind::XSInfo;
        Classes += R.Kind == Kind::XSClass;
        // Updated for enumerations and arrays as well, so an item name that followed one of those
        // would fail the subject check instead of being credited to an earlier class.
        Class = R.Subject;
    }
    EXPECT_EQ(Infos, 49);
    EXPECT_EQ(Classes, 94);
    // Reads the item name through the direct query, without the bracketed text around it. One
    // array of integers and one array of objects are tried, the second being Veiculo2's list of
    // its own kind.
    EXPECT_EQ(RemClassRegistry()->ArrayItemName(&WSMDFe::MDFeManual2::ClassInfo, QStringLiteral("ProtocolosDasCargas")),
              QStringLiteral("int"));
    EXPECT_EQ(RemClassRegistry()->ArrayItemName(&WSMDFe::Veiculo2::ClassInfo, QStringLiteral("Reboques")),
              QStringLiteral("Veiculo"));
}

// Every class with its XML type, namespace and element class; every array with its items;
// every enumeration with its namespace.
TEST_F(MDFe, TheCatalogueReadBackFromTheRegistry)
{
    using namespace WSMDFe;
    // Keyed by type and not by name, so both halves of a pair such as MDFe2 and MDFe can be found
    // although they share one XML name and namespace.
    const auto Entries = EntriesByType(Module);
    // One row covers two registrations: the contract class and the element class derived from it.
    // Both must lie in the same namespace and have the same XML name, so these are given once.
    struct ClassRow {
        const TRemotableClass *Class;
        const char *XML;
        const char *Ns;
        const TRemotableClass *Element;
    };
    const char *Frota = "Dominio.ObjetosDeValor.Embarcador.Frota";
    const char *MDFeNs = "Dominio.ObjetosDeValor.MDFe";
    const char *Pessoas = "Dominio.ObjetosDeValor.Embarcador.Pessoas";
    // The trailing underscore keeps this variable apart from the class Localidade, which the table
    // below needs under its plain name. A local called Localidade would hide the class.
    const char *Localidade_ = "Dominio.ObjetosDeValor.Embarcador.Localidade";
    const char *Vur = "VUR.WebService";
    const char *WsMDFe = "Dominio.ObjetosDeValor.WebService.MDFe";
    const char *Carga = "Dominio.ObjetosDeValor.Embarcador.Carga";
    // Rows are grouped by namespace and not by registration order, since the order is tested
    // elsewhere. Empresa appears twice on purpose: Empresa4 with Empresa2 among the Pessoas
    // classes, and Empresa3 with Empresa directly under Dominio.ObjetosDeValor.
    const ClassRow Classes[] = {
        {&TipoComunicacaoRastreador2::ClassInfo, "TipoComunicacaoRastreador", Frota,
         &TipoComunicacaoRastreador::ClassInfo},
        {&Proprietario2::ClassInfo, "Proprietario", Frota, &Proprietario::ClassInfo},
        {&SegmentoVeiculo2::ClassInfo, "SegmentoVeiculo", Frota, &SegmentoVeiculo::ClassInfo},
        {&TecnologiaRastreador2::ClassInfo, "TecnologiaRastreador", Frota, &TecnologiaRastreador::ClassInfo},
        {&Equipamento2::ClassInfo, "Equipamento", Frota, &Equipamento::ClassInfo},
        {&Marca2::ClassInfo, "Marca", Frota, &Marca::ClassInfo},
        {&Modelo2::ClassInfo, "Modelo", Frota, &Modelo::ClassInfo},
        {&Veiculo2::ClassInfo, "Veiculo", Frota, &Veiculo::ClassInfo},
        {&CIOT2::ClassInfo, "CIOT", MDFeNs, &CIOT::ClassInfo},
        {&ValePedagio2::ClassInfo, "ValePedagio", MDFeNs, &ValePedagio::ClassInfo},
        {&Banco2::ClassInfo, "Banco", Pessoas, &Banco::ClassInfo},
        {&Certificado2::ClassInfo, "Certificado", Pessoas, &Certificado::ClassInfo},
        {&Pessoa2::ClassInfo, "Pessoa", Pessoas, &Pessoa::ClassInfo},
        {&DadosBancarios2::ClassInfo, "DadosBancarios", Pessoas, &DadosBancarios::ClassInfo},
        {&Empresa4::ClassInfo, "Empresa", Pessoas, &Empresa2::ClassInfo},
        {&GrupoPessoa2::ClassInfo, "GrupoPessoa", Pessoas, &GrupoPessoa::ClassInfo},
        {&Regiao2::ClassInfo, "Regiao", Localidade_, &Regiao::ClassInfo},
        {&Pais2::ClassInfo, "Pais", Localidade_, &Pais::ClassInfo},
        {&EnderecoDadosComplementares2::ClassInfo, "EnderecoDadosComplementares", Localidade_,
         &EnderecoDadosComplementares::ClassInfo},
        {&Endereco2::ClassInfo, "Endereco", Localidade_, &Endereco::ClassInfo},
        {&PaginacaoOfMDFeUBGeyIFJ2::ClassInfo, "PaginacaoOfMDFeUBGeyIFJ", Vur, &PaginacaoOfMDFeUBGeyIFJ::ClassInfo},
        {&RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2::ClassInfo, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", Vur,
         &RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU::ClassInfo},
        {&RetornoOfStatusMDFeCgwIm_SdB2::ClassInfo, "RetornoOfStatusMDFeCgwIm_SdB", Vur,
         &RetornoOfStatusMDFeCgwIm_SdB::ClassInfo},
        {&RetornoOfboolean2::ClassInfo, "RetornoOfboolean", Vur, &RetornoOfboolean::ClassInfo},
        {&RetornoOfstring2::ClassInfo, "RetornoOfstring", Vur, &RetornoOfstring::ClassInfo},
        {&RetornoOfMDFeUBGeyIFJ2::ClassInfo, "RetornoOfMDFeUBGeyIFJ", Vur, &RetornoOfMDFeUBGeyIFJ::ClassInfo},
        {&RetornoOfProtocoloMDFeManualUBGeyIFJ2::ClassInfo, "RetornoOfProtocoloMDFeManualUBGeyIFJ", Vur,
         &RetornoOfProtocoloMDFeManualUBGeyIFJ::ClassInfo},
        {&ProtocoloMDFeManual2::ClassInfo, "ProtocoloMDFeManual", WsMDFe, &ProtocoloMDFeManual::ClassInfo},
        {&MDFe2::ClassInfo, "MDFe", WsMDFe, &WSMDFe::MDFe::ClassInfo},
        {&MDFeAquaviario2::ClassInfo, "MDFeAquaviario", WsMDFe, &MDFeAquaviario::ClassInfo},
        {&MDFeManual2::ClassInfo, "MDFeManual", WsMDFe, &MDFeManual::ClassInfo},
        {&CentroResultado2::ClassInfo, "CentroResultado", "Dominio.ObjetosDeValor.Embarcador.Financeiro",
         &CentroResultado::ClassInfo},
        {&Empresa3::ClassInfo, "Empresa", "Dominio.ObjetosDeValor", &Empresa::ClassInfo},
        {&Localidade2::ClassInfo, "Localidade", "Dominio.ObjetosDeValor", &Localidade::ClassInfo},
        {&Navio2::ClassInfo, "Navio", Carga, &Navio::ClassInfo},
        {&Schedule2::ClassInfo, "Schedule", Carga, &Schedule::ClassInfo},
        {&Viagem2::ClassInfo, "Viagem", Carga, &Viagem::ClassInfo},
        {&TerminalPorto2::ClassInfo, "TerminalPorto", Carga, &TerminalPorto::ClassInfo},
        {&MotoristaContato2::ClassInfo, "MotoristaContato", Carga, &MotoristaContato::ClassInfo},
        {&Anexo2::ClassInfo, "Anexo", Carga, &Anexo::ClassInfo},
        {&Porto2::ClassInfo, "Porto", Carga, &Porto::ClassInfo},
        {&Motorista2::ClassInfo, "Motorista", Carga, &Motorista::ClassInfo},
        {&DivisaoCapacidadeModeloVeicular2::ClassInfo, "DivisaoCapacidadeModeloVeicular", Carga,
         &DivisaoCapacidadeModeloVeicular::ClassInfo},
        {&ModeloVeicular2::ClassInfo, "ModeloVeicular", Carga, &ModeloVeicular::ClassInfo},
        {&UnidadeDeMedida2::ClassInfo, "UnidadeDeMedida", Carga, &UnidadeDeMedida::ClassInfo},
        {&TipoOperacao2::ClassInfo, "TipoOperacao", Carga, &TipoOperacao::ClassInfo},
        {&MesoRegiao2::ClassInfo, "MesoRegiao", "Dominio.ObjetosDeValor.WebService", &MesoRegiao::ClassInfo},
    };
    // 47 pairs account for the 94 class registrations counted earlier. A new class therefore needs
    // a row here, or a registration would go unchecked.
    ASSERT_EQ(std::size(Classes), 47u);
    for (const ClassRow &R : Classes) {
        SCOPED_TRACE(R.Class->Name);
        // Stops the test before the entry is read; without an entry for the type, the comparisons
        // that follow would say nothing about the registration.
        ASSERT_TRUE(Entries.contains(R.Class));
        const TRemRegEntry C = Entries[R.Class];
        EXPECT_EQ(C.URI, Ns(R.Ns));
        EXPECT_EQ(C.Name, QLatin1String(R.Class->Name));
        EXPECT_EQ(C.ExtName, QLatin1String(R.XML)) << "a contract class passes its XML type name";
        EXPECT_FALSE(C.IsScalar);
        EXPECT_EQ(C.MultiRefOpt, ocDefault);
        ASSERT_TRUE(Entries.contains(R.Element));
        const TRemRegEntry El = Entries[R.Element];
        // The element class derives from the contract class and declares no property of its own,
        // so an element has the very fields of its type. A property added to an element class
        // instead of the contract class fails on the next line.
        EXPECT_EQ(R.Element->Parent, R.Class);
        EXPECT_EQ(R.Element->PropCount, 0);
        EXPECT_EQ(El.URI, Ns(R.Ns));
        EXPECT_EQ(El.Name, QLatin1String(R.Element->Name));
        EXPECT_EQ(El.XMLName(), QLatin1String(R.XML));
        // Only the element class whose name is not the XML name passes it.
        EXPECT_EQ(El.ExtName.isEmpty(), El.Name == QLatin1String(R.XML));
    }
    // The condition in the loop shows only that this external name is not empty; here its text is
    // fixed.
    EXPECT_EQ(Entries[&Empresa2::ClassInfo].ExtName, QStringLiteral("Empresa"));

    struct ArrayRow {
        const TArrayInfo *Array;
        TPropKind Items;
        const TTypeInfo *ItemType;
        const char *Ns;
    };
    // 17 arrays, which together with the 32 enumerations counted below make up the 49
    // registrations that are not classes. Arrays of objects point to the numbered contract class
    // as their item type, while strings, integers and bytes have none.
    const ArrayRow Arrays[] = {
        {&ArrayOfValePedagio_TypeInfo, PK::Object, &ValePedagio2::ClassInfo, MDFeNs},
        {&ArrayOfCIOT_TypeInfo, PK::Object, &CIOT2::ClassInfo, MDFeNs},
        {&ArrayOfVeiculo_TypeInfo, PK::Object, &Veiculo2::ClassInfo, Frota},
        {&ArrayOfEquipamento_TypeInfo, PK::Object, &Equipamento2::ClassInfo, Frota},
        {&ArrayOfMDFe_TypeInfo, PK::Object, &MDFe2::ClassInfo, WsMDFe},
        {&ArrayOfstring_TypeInfo, PK::String, nullptr, "Arrays"},
        {&ArrayOfint_TypeInfo, PK::Integer, nullptr, "Arrays"},
        {&StreamBody_TypeInfo, PK::Byte, nullptr, "Message"},
        {&ArrayOfSchedule_TypeInfo, PK::Object, &Schedule2::ClassInfo, Carga},
        {&ArrayOfAnexo_TypeInfo, PK::Object, &Anexo2::ClassInfo, Carga},
        {&ArrayOfTerminalPorto_TypeInfo, PK::Object, &TerminalPorto2::ClassInfo, Carga},
        {&ArrayOfModeloVeicular_TypeInfo, PK::Object, &ModeloVeicular2::ClassInfo, Carga},
        {&ArrayOfMotoristaContato_TypeInfo, PK::Object, &MotoristaContato2::ClassInfo, Carga},
        {&ArrayOfMotorista_TypeInfo, PK::Object, &Motorista2::ClassInfo, Carga},
        {&ArrayOfDivisaoCapacidadeModeloVeicular_TypeInfo, PK::Object, &DivisaoCapacidadeModeloVeicular2::ClassInfo,
         Carga},
        {&ArrayOfTipoOperacao_TypeInfo, PK::Object, &TipoOperacao2::ClassInfo, Carga},
        {&ArrayOfDadosBancarios_TypeInfo, PK::Object, &DadosBancarios2::ClassInfo, Pessoas},
    };
    for (const ArrayRow &R : Arrays) {
        SCOPED_TRACE(R.Array->Name);
        ASSERT_TRUE(Entries.contains(R.Array));
        const TRemRegEntry A = Entries[R.Array];
        // The namespace goes through NsOf here and not through Ns as for the classes: this table
        // also has the rows "Arrays" and "Message" beside the contract's own namespaces.
        EXPECT_EQ(A.URI, NsOf(R.Ns));
        EXPECT_EQ(A.Name, QLatin1String(R.Array->Name));
        EXPECT_TRUE(A.ExtName.isEmpty());
        EXPECT_EQ(R.Array->ItemKind, R.Items);
        EXPECT_EQ(R.Array->ItemType, R.ItemType);
    }

    const char *Enumeradores = "Dominio.ObjetosDeValor.Embarcador.Enumeradores";
    int Enums = 0;
    // Enumerations are taken from the registry instead of from a table, so an additional one is
    // checked at once against the default namespace and also shows up in the count.
    for (const TRemRegEntry &E : Entries) {
        if (E.Info->Kind != TTypeKind::Enumeration)
            continue;
        ++Enums;
        const QString N = E.Name;
        // Five enumerations belong to Dominio.Enumeradores, OrgaoEmissorRG alone to the singular
        // Enumerador, and the other 26 to the Embarcador namespace. An enumeration from another
        // namespace has to be added to this condition, as it would otherwise be held against the
        // default.
        const char *Want = N == QLatin1String("TipoProprietarioVeiculo") || N == QLatin1String("StatusMDFe") ||
                N == QLatin1String("UnidadeMedida") || N == QLatin1String("TipoCompraValePedagio") ||
                N == QLatin1String("TipoPessoa")
            ? "Dominio.Enumeradores"
            : N == QLatin1String("OrgaoEmissorRG") ? "Dominio.ObjetosDeValor.Enumerador"
                                                   : Enumeradores;
        EXPECT_EQ(E.URI, Ns(Want)) << N.toStdString();
        EXPECT_TRUE(E.ExtName.isEmpty()) << N.toStdString();
    }
    // Guards the loop itself: with no enumeration found, its checks would not run and the test
    // would pass without having compared anything.
    EXPECT_EQ(Enums, 32);
}

TEST_F(MDFe, EnumerationValues)
{
    using namespace WSMDFe;
    // Lists the texts in the order of the enumerators, so comparing two lists also compares the
    // order. The same name at another position is a failure.
    auto Values = [](const TEnumInfo &E) {
        QStringList V;
        for (int I = 0; I < E.Count; ++I)
            V << QString::fromUtf8(E.Values[I]);
        return V;
    };
    // Four enumerations are written out in full. With the 28 pairs below they cover the 32 that
    // the module registers.
    EXPECT_EQ(Values(TipoModalMDFe_TypeInfo), QStringList({"Todos", "Rodoviario", "Aquaviario"}));
    EXPECT_EQ(Values(TipoDocumentoRetorno_TypeInfo), QStringList({"Nenhum", "PDF", "XML", "Todos"}));
    EXPECT_EQ(Values(UnidadeMedida_TypeInfo), QStringList({"M3", "KG", "TON", "UN", "LT", "MMBTU", "M3_ST"}));
    EXPECT_EQ(Values(TipoCompraValePedagio_TypeInfo), QStringList({"Nenhum", "Cartao", "Tag", "Cupom"}));

    // The others have the cargo contract's values, in its order, as types of their own.
    const std::pair<const TEnumInfo *, const TEnumInfo *> Twins[] = {
        {&TipoInclusaoPedagioBaseCalculoICMS_TypeInfo, &WSCargas::TipoInclusaoPedagioBaseCalculoICMS_TypeInfo},
        {&DirecaoViagemMultimodal_TypeInfo, &WSCargas::DirecaoViagemMultimodal_TypeInfo},
        {&TipoEmbarcacao_TypeInfo, &WSCargas::TipoEmbarcacao_TypeInfo},
        {&ModoCompraValePedagioTarget_TypeInfo, &WSCargas::ModoCompraValePedagioTarget_TypeInfo},
        {&TipoVeiculo_TypeInfo, &WSCargas::TipoVeiculo_TypeInfo},
        {&TipoMotorista_TypeInfo, &WSCargas::TipoMotorista_TypeInfo},
        {&TipoCarroceria_TypeInfo, &WSCargas::TipoCarroceria_TypeInfo},
        {&TipoRodado_TypeInfo, &WSCargas::TipoRodado_TypeInfo},
        {&TipoPropriedadeVeiculo_TypeInfo, &WSCargas::TipoPropriedadeVeiculo_TypeInfo},
        {&TipoModeloVeicularCarga_TypeInfo, &WSCargas::TipoModeloVeicularCarga_TypeInfo},
        {&ModalPropostaMultimodal_TypeInfo, &WSCargas::ModalPropostaMultimodal_TypeInfo},
        {&TipoPropostaMultimodal_TypeInfo, &WSCargas::TipoPropostaMultimodal_TypeInfo},
        {&TipoCobrancaMultimodal_TypeInfo, &WSCargas::TipoCobrancaMultimodal_TypeInfo},
        {&TipoContaBanco_TypeInfo, &WSCargas::TipoContaBanco_TypeInfo},
        {&TipoPagamentoCIOT_TypeInfo, &WSCargas::TipoPagamentoCIOT_TypeInfo},
        {&Escolaridade_TypeInfo, &WSCargas::Escolaridade_TypeInfo},
        {&TipoParentesco_TypeInfo, &WSCargas::TipoParentesco_TypeInfo},
        {&EstadoCivil_TypeInfo, &WSCargas::EstadoCivil_TypeInfo},
        {&TipoFavorecidoCIOT_TypeInfo, &WSCargas::TipoFavorecidoCIOT_TypeInfo},
        {&IndicadorIE_TypeInfo, &WSCargas::IndicadorIE_TypeInfo},
        {&TipoServicoMultimodal_TypeInfo, &WSCargas::TipoServicoMultimodal_TypeInfo},
        {&ParametroRateioFormula_TypeInfo, &WSCargas::ParametroRateioFormula_TypeInfo},
        {&TipoEmissaoCTeDocumentos_TypeInfo, &WSCargas::TipoEmissaoCTeDocumentos_TypeInfo},
        {&RegimeTributario_TypeInfo, &WSCargas::RegimeTributario_TypeInfo},
        {&TipoProprietarioVeiculo_TypeInfo, &WSCargas::TipoProprietarioVeiculo_TypeInfo},
        {&StatusMDFe_TypeInfo, &WSCargas::StatusMDFe_TypeInfo},
        {&TipoPessoa_TypeInfo, &WSCargas::TipoPessoa_TypeInfo},
        {&OrgaoEmissorRG_TypeInfo, &WSCargas::OrgaoEmissorRG_TypeInfo},
    };
    for (const auto &[Own, Cargo] : Twins) {
        SCOPED_TRACE(Own->Name);
        // The types must be distinct objects even though their values agree. If this module merely
        // reused the cargo contract's description, the comparisons on the next lines would hold
        // trivially.
        EXPECT_NE(Own, Cargo);
        EXPECT_EQ(Values(*Own), Values(*Cargo));
        // Own type and cargo type claim the same qualified name, which is why a lookup by that
        // name can return just one of them; NamesTakenByEarlierModules shows which.
        EXPECT_EQ(XSDOf(Own), XSDOf(Cargo)) << "same namespace and XML name";
    }
    // Kept out of the pairs because the C++ names differ: this contract's UnidadeMedida
    // corresponds to UnidadeMedida2 in the cargo contract.
    EXPECT_EQ(Values(UnidadeMedida_TypeInfo), Values(WSCargas::UnidadeMedida2_TypeInfo));
    // Ties the list of texts to the C++ enumerators: the position of "Encerrado" in the list must
    // be the number of StatusMDFe::Encerrado. If the two drifted apart, a status would be written
    // under another status's name.
    EXPECT_EQ(Values(StatusMDFe_TypeInfo).indexOf(QStringLiteral("Encerrado")), int(StatusMDFe::Encerrado));
}

TEST_F(MDFe, TheClassesOfItsOwnHaveTheServicesProperties)
{
    using namespace WSMDFe;
    // In the tables below, integers, decimals, booleans and date-times are optional only, while
    // strings, objects and arrays are nillable as well. Enumerations are optional only, with
    // TipoCompra of ValePedagio2 as the one exception.
    const int O = pfOptional, ON = pfOptional | pfNillable;
    ExpectProperties(
        &CIOT2::ClassInfo,
        {{"CNPJCPFResponsavel", PK::String, ON, nullptr, nullptr}, {"Numero", PK::String, ON, nullptr, nullptr}});
    ExpectProperties(&ProtocoloMDFeManual2::ClassInfo, {{"protocoloMDFeManual", PK::Integer, O, nullptr, nullptr}});
    // TipoCompra is nillable although it is an enumeration, unlike StatusMDFe and TipoModalMDFe in
    // the tables that follow. Bringing it into line with them would depart from the contract.
    ExpectProperties(&ValePedagio2::ClassInfo,
                     {
                         {"CNPJFornecedor", PK::String, ON, nullptr, nullptr},
                         {"CNPJResponsavel", PK::String, ON, nullptr, nullptr},
                         {"CodigoAgendamentoPorto", PK::String, ON, nullptr, nullptr},
                         {"NumeroComprovante", PK::String, ON, nullptr, nullptr},
                         {"QuantidadeEixos", PK::Integer, O, nullptr, nullptr},
                         {"TipoCompra", PK::Enumeration, ON, &TipoCompraValePedagio_TypeInfo, nullptr},
                         {"ValorValePedagio", PK::Decimal, O, &TXSDecimal::ClassInfo, nullptr},
                     });
    // The two dates differ in kind: DataAutorizacao is a date-time object and DataEmissao plain
    // text. The issuer is an Empresa4, whereas the waterway document below uses Empresa3 under the
    // same property name.
    ExpectProperties(&MDFe2::ClassInfo,
                     {
                         {"Chave", PK::String, ON, nullptr, nullptr},
                         {"ChavesDeCTe", PK::StringArray, ON, &ArrayOfstring_TypeInfo, "string"},
                         {"DataAutorizacao", PK::DateTime, O, &TXSDateTime::ClassInfo, nullptr},
                         {"DataEmissao", PK::String, ON, nullptr, nullptr},
                         {"Numero", PK::Integer, O, nullptr, nullptr},
                         {"PDF", PK::String, ON, nullptr, nullptr},
                         {"Protocolo", PK::Integer, O, nullptr, nullptr},
                         {"ProtocoloAutorizacao", PK::String, ON, nullptr, nullptr},
                         {"ProtocolosDeCTe", PK::IntegerArray, ON, &ArrayOfint_TypeInfo, "int"},
                         {"Serie", PK::Integer, O, nullptr, nullptr},
                         {"StatusMDFe", PK::Enumeration, O, &StatusMDFe_TypeInfo, nullptr},
                         {"TransportadoraEmitente", PK::Object, ON, &Empresa4::ClassInfo, nullptr},
                         {"UFDestino", PK::String, ON, nullptr, nullptr},
                         {"UFOrigem", PK::String, ON, nullptr, nullptr},
                         {"XML", PK::String, ON, nullptr, nullptr},
                         {"XMLAutorizacao", PK::String, ON, nullptr, nullptr},
                     });
    // Both terminal lists share one array type and one item name, so only the property name tells
    // destination from origin. The same goes for the two ports and the two places.
    ExpectProperties(&MDFeAquaviario2::ClassInfo,
                     {
                         {"Destino", PK::Object, ON, &Localidade2::ClassInfo, nullptr},
                         {"MDFe", PK::Object, ON, &MDFe2::ClassInfo, nullptr},
                         {"Origem", PK::Object, ON, &Localidade2::ClassInfo, nullptr},
                         {"PortoDesembarque", PK::Object, ON, &Porto2::ClassInfo, nullptr},
                         {"PortoEmbarque", PK::Object, ON, &Porto2::ClassInfo, nullptr},
                         {"TerminaisDestino", PK::ObjectArray, ON, &ArrayOfTerminalPorto_TypeInfo, "TerminalPorto"},
                         {"TerminaisOrigem", PK::ObjectArray, ON, &ArrayOfTerminalPorto_TypeInfo, "TerminalPorto"},
                         {"TipoModalMDFe", PK::Enumeration, O, &TipoModalMDFe_TypeInfo, nullptr},
                         {"TransportadoraEmitente", PK::Object, ON, &Empresa3::ClassInfo, nullptr},
                         {"UsarDadosCTe", PK::Boolean, O, nullptr, nullptr},
                         {"UsarSeguroCTe", PK::Boolean, O, nullptr, nullptr},
                         {"Viagem", PK::Object, ON, &Viagem2::ClassInfo, nullptr},
                     });
    // The last column is the XML name of an array's items and stays null for a single value.
    // Veiculo is one object here, while the three lists of objects and the list of protocols are
    // arrays.
    ExpectProperties(&MDFeManual2::ClassInfo,
                     {
                         {"ListaCIOT", PK::ObjectArray, ON, &ArrayOfCIOT_TypeInfo, "CIOT"},
                         {"ListaValePedagio", PK::ObjectArray, ON, &ArrayOfValePedagio_TypeInfo, "ValePedagio"},
                         {"Motoristas", PK::ObjectArray, ON, &ArrayOfMotorista_TypeInfo, "Motorista"},
                         {"ProtocolosDasCargas", PK::IntegerArray, ON, &ArrayOfint_TypeInfo, "int"},
                         {"Veiculo", PK::Object, ON, &Veiculo2::ClassInfo, nullptr},
                     });
    ExpectProperties(&PaginacaoOfMDFeUBGeyIFJ2::ClassInfo,
                     {{"Itens", PK::ObjectArray, ON, &ArrayOfMDFe_TypeInfo, "MDFe"},
                      {"NumeroTotalDeRegistro", PK::Integer, O, nullptr, nullptr}});
    // The envelopes: Objeto an object (optional, nillable) or, for the status, an enumeration
    // held by value (optional only).
    const std::pair<const TRemotableClass *, PropRow> Envelopes[] = {
        {&RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2::ClassInfo,
         {"Objeto", PK::Object, ON, &PaginacaoOfMDFeUBGeyIFJ2::ClassInfo, nullptr}},
        {&RetornoOfStatusMDFeCgwIm_SdB2::ClassInfo, {"Objeto", PK::Enumeration, O, &StatusMDFe_TypeInfo, nullptr}},
        {&RetornoOfMDFeUBGeyIFJ2::ClassInfo, {"Objeto", PK::Object, ON, &MDFe2::ClassInfo, nullptr}},
        {&RetornoOfProtocoloMDFeManualUBGeyIFJ2::ClassInfo,
         {"Objeto", PK::Object, ON, &ProtocoloMDFeManual2::ClassInfo, nullptr}},
    };
    // Four envelopes differ only in their Objeto row, which is put in its alphabetical place
    // between Mensagem and Status. RetornoOfboolean2 and RetornoOfstring2 are compared with their
    // cargo counterparts in the next test instead.
    for (const auto &[Class, Objeto] : Envelopes)
        ExpectProperties(Class,
                         {{"CodigoMensagem", PK::Integer, O, nullptr, nullptr},
                          {"DataRetorno", PK::String, ON, nullptr, nullptr},
                          {"Mensagem", PK::String, ON, nullptr, nullptr},
                          Objeto,
                          {"Status", PK::Boolean, O, nullptr, nullptr}});
}

// The classes that carry a cargo class's properties, with the types that bear other names.
TEST_F(MDFe, TwinsOfCargoClassesCarryTheirProperties)
{
    using namespace WSMDFe;
    // Renamed holds entries of the form property=type for properties whose type has another C++
    // name here than in the cargo contract. Properties not listed are expected to have the same
    // type name on both sides.
    struct Twin {
        const TRemotableClass *Class;
        const TRemotableClass *Cargo;
        QStringList Renamed;
    };
    // Equal numbers do not mean equal classes. Empresa3 here matches the cargo contract's Empresa4
    // and Empresa4 matches its Empresa3, while Motorista2 pairs with Motorista6 and Veiculo2 with
    // Veiculo4. Pair by namespace and properties, never by the digit.
    const Twin Twins[] = {
        {&TipoComunicacaoRastreador2::ClassInfo, &WSCargas::TipoComunicacaoRastreador2::ClassInfo, {}},
        {&Banco2::ClassInfo, &WSCargas::Banco2::ClassInfo, {}},
        {&Proprietario2::ClassInfo, &WSCargas::Proprietario2::ClassInfo, {"TransportadorTerceiro=Empresa4"}},
        {&Regiao2::ClassInfo, &WSCargas::Regiao2::ClassInfo, {}},
        {&Pais2::ClassInfo, &WSCargas::Pais2::ClassInfo, {}},
        {&SegmentoVeiculo2::ClassInfo, &WSCargas::SegmentoVeiculo2::ClassInfo, {}},
        {&TecnologiaRastreador2::ClassInfo, &WSCargas::TecnologiaRastreador2::ClassInfo, {}},
        {&CentroResultado2::ClassInfo, &WSCargas::CentroResultado3::ClassInfo, {}},
        {&Empresa3::ClassInfo, &WSCargas::Empresa4::ClassInfo, {}},
        {&Localidade2::ClassInfo, &WSCargas::Localidade2::ClassInfo, {}},
        {&Equipamento2::ClassInfo, &WSCargas::Equipamento2::ClassInfo, {"CentroResultado=CentroResultado2"}},
        {&Marca2::ClassInfo, &WSCargas::Marca2::ClassInfo, {}},
        {&RetornoOfboolean2::ClassInfo, &WSCargas::RetornoOfboolean2::ClassInfo, {}},
        {&RetornoOfstring2::ClassInfo, &WSCargas::RetornoOfstring2::ClassInfo, {}},
        {&Certificado2::ClassInfo, &WSCargas::Certificado2::ClassInfo, {}},
        {&Modelo2::ClassInfo, &WSCargas::Modelo2::ClassInfo, {}},
        {&Pessoa2::ClassInfo, &WSCargas::Pessoa2::ClassInfo, {}},
        {&Navio2::ClassInfo, &WSCargas::Navio2::ClassInfo, {}},
        {&Schedule2::ClassInfo, &WSCargas::Schedule2::ClassInfo, {}},
        {&Viagem2::ClassInfo, &WSCargas::Viagem2::ClassInfo, {}},
        {&TerminalPorto2::ClassInfo, &WSCargas::TerminalPorto2::ClassInfo, {}},
        {&MotoristaContato2::ClassInfo, &WSCargas::MotoristaContato2::ClassInfo, {}},
        {&Anexo2::ClassInfo, &WSCargas::Anexo2::ClassInfo, {}},
        {&Porto2::ClassInfo, &WSCargas::Porto2::ClassInfo, {"Empresa=Empresa4"}},
        {&MesoRegiao2::ClassInfo, &WSCargas::MesoRegiao2::ClassInfo, {}},
        {&EnderecoDadosComplementares2::ClassInfo, &WSCargas::EnderecoDadosComplementares2::ClassInfo, {}},
        {&Endereco2::ClassInfo, &WSCargas::Endereco2::ClassInfo, {}},
        {&DadosBancarios2::ClassInfo, &WSCargas::DadosBancarios2::ClassInfo, {}},
        {&Empresa4::ClassInfo, &WSCargas::Empresa3::ClassInfo, {}},
        {&Motorista2::ClassInfo, &WSCargas::Motorista6::ClassInfo, {"Transportador=Empresa4"}},
        {&Veiculo2::ClassInfo,
         &WSCargas::Veiculo4::ClassInfo,
         {"CentroResultado=CentroResultado2", "Motoristas=ArrayOfMotorista", "Reboques=ArrayOfVeiculo",
          "Transportador=Empresa4"}},
        {&DivisaoCapacidadeModeloVeicular2::ClassInfo, &WSCargas::DivisaoCapacidadeModeloVeicular2::ClassInfo, {}},
        {&ModeloVeicular2::ClassInfo, &WSCargas::ModeloVeicular2::ClassInfo, {}},
        {&UnidadeDeMedida2::ClassInfo, &WSCargas::UnidadeDeMedida2::ClassInfo, {"UnidadeMedida=UnidadeMedida"}},
        {&TipoOperacao2::ClassInfo, &WSCargas::TipoOperacao2::ClassInfo, {}},
        {&GrupoPessoa2::ClassInfo, &WSCargas::GrupoPessoa2::ClassInfo, {}},
    };
    // Passing Module lets the comparison expect this contract's own types behind the properties,
    // not the cargo types of the same name.
    for (const Twin &T : Twins)
        ExpectTwin(T.Class, T.Cargo, Module, T.Renamed);
    // With the classes of its own (CIOT2, ValePedagio2, MDFe2, ProtocoloMDFeManual2, the
    // waterway and manual MDF-e, the page and four envelopes): 47.
    EXPECT_EQ(std::size(Twins) + 11, 47u);
}

// Names that the cargo module (or another module loaded before) registered first resolve
// to that module's types; the module's own registrations still stand and write its classes.
TEST_F(MDFe, NamesTakenByEarlierModules)
{
    // The counts are by registration and the lists by XML name, so a class and its element class
    // count twice in By but appear once in Names.
    QHash<QString, QStringList> Names;
    const QHash<QString, int> By = ResolvedModules(Module, &Names);
    // The four counts, 113, 4, 1 and 25, add up to 143, which is the 49 enumerations and arrays
    // plus the 94 classes. They depend on which modules were loaded earlier, so a change in load
    // order shifts figures from one module to another.
    EXPECT_EQ(By.value(QStringLiteral("WSCargas")), 113);
    EXPECT_EQ(By.value(QStringLiteral("WSNFe")), 4);
    // Three names for four registrations, because ValePedagio stands for both ValePedagio2 and its
    // element class.
    EXPECT_EQ(Names.value(QStringLiteral("WSNFe")), QStringList({"StreamBody", "TipoCompraValePedagio", "ValePedagio"}))
        << "the stream, the toll voucher with its element class and its purchase type";
    EXPECT_EQ(By.value(QStringLiteral("WSCTe")), 1);
    EXPECT_EQ(Names.value(QStringLiteral("WSCTe")), QStringList({"TipoDocumentoRetorno"}));
    EXPECT_EQ(By.value(Module), 25);
    // 15 names for 25 registrations: ten are class pairs and count twice, while the four arrays
    // and TipoModalMDFe count once. ArrayOfValePedagio is this module's own although its item
    // class ValePedagio resolves to WSNFe.
    QStringList First = {"ArrayOfValePedagio",
                         "ArrayOfCIOT",
                         "ArrayOfMDFe",
                         "TipoModalMDFe",
                         "CIOT",
                         "PaginacaoOfMDFeUBGeyIFJ",
                         "ProtocoloMDFeManual",
                         "MDFe",
                         "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU",
                         "RetornoOfStatusMDFeCgwIm_SdB",
                         "RetornoOfMDFeUBGeyIFJ",
                         "RetornoOfProtocoloMDFeManualUBGeyIFJ",
                         "ArrayOfTerminalPorto",
                         "MDFeAquaviario",
                         "MDFeManual"};
    // The list above is written in registration order, whereas the collected names are compared in
    // sorted order.
    First.sort();
    EXPECT_EQ(Names.value(Module), First);

    using namespace WSMDFe;
    // MDFe2 and MDFe are both registered under this name. MDFe2 comes first in the service's
    // order, and the lookup must keep giving it after the element class has followed.
    EXPECT_EQ(RemClassRegistry()->URIToClass(Ns("Dominio.ObjetosDeValor.WebService.MDFe"), QStringLiteral("MDFe")),
              &MDFe2::ClassInfo)
        << "the contract class, not its element class";
    // Read by name, this element gives the cargo contract's Empresa3, not the Empresa4 of this
    // module that has the same properties. Code that resolves a type by name must be prepared for
    // the other module's class.
    EXPECT_EQ(
        RemClassRegistry()->URIToClass(Ns("Dominio.ObjetosDeValor.Embarcador.Pessoas"), QStringLiteral("Empresa")),
        &WSCargas::Empresa3::ClassInfo);
    EXPECT_EQ(RemClassRegistry()->URIToInfo(Ns("Dominio.Enumeradores"), QStringLiteral("UnidadeMedida")),
              &WSCargas::UnidadeMedida2_TypeInfo);

    // An Empresa4 still goes out as "Empresa" of its namespace, through its own registration.
    Empresa4 Company;
    // One field is enough: the output must then hold exactly this child, which also shows that the
    // unset fields are left out.
    Company.SetCNPJ(QStringLiteral("11222333000181"));
    const XNode Root = ParseXml(SoapObjectToXml(&Company));
    EXPECT_EQ(Root.Name, QStringLiteral("Empresa"));
    EXPECT_EQ(Root.Ns, Ns("Dominio.ObjetosDeValor.Embarcador.Pessoas"));
    EXPECT_EQ(Root.ChildNames(), QStringList({"CNPJ"}));
}

TEST_F(MDFe, WhatTravelsOnTheWire)
{
    using namespace WSMDFe;
    // Nothing set, nothing written: not even the zero and false values.
    MDFeManual2 Empty;
    EXPECT_TRUE(ParseXml(SoapObjectToXml(&Empty)).Children.isEmpty());
    MDFe2 Blank;
    // A setter marks its property as given whatever the value, so a number set to 0 is written
    // where an untouched one is not. Code that assigns defaults just in case would therefore
    // change the message.
    Blank.SetNumero(0);
    Blank.SetStatusMDFe(StatusMDFe::Todos);
    XNode Root = ParseXml(SoapObjectToXml(&Blank));
    EXPECT_EQ(Root.ChildNames(), QStringList({"Numero", "StatusMDFe"}));
    EXPECT_EQ(Root.Child("StatusMDFe")->Text, QStringLiteral("Todos"));

    // The manual MDF-e's cargo protocols travel as "int" items of the arrays namespace.
    MDFeManual2 Manual;
    Manual.SetProtocolosDasCargas(ArrayOfint{41, 42});
    // Besides the item name, the order matters: 41 and 42 must come out as they were put in, and
    // the second item is read back as 42.
    Root = ParseXml(SoapObjectToXml(&Manual));
    EXPECT_EQ(Root.Name, QStringLiteral("MDFeManual"));
    EXPECT_EQ(Root.Ns, Ns("Dominio.ObjetosDeValor.WebService.MDFe"));
    ASSERT_EQ(Root.ChildNames(), QStringList({"ProtocolosDasCargas"}));
    const XNode &Protocols = Root.Children[0];
    EXPECT_EQ(Protocols.ChildNames(), QStringList({"int", "int"}));
    EXPECT_EQ(Protocols.Children[1].Text, QStringLiteral("42"));
    EXPECT_EQ(Protocols.Children[0].Ns, ArraysNs);

    // The property with a small first letter travels so.
    ProtocoloMDFeManual2 Protocol;
    // The setter's name keeps the small letter too, since it is formed from the property name as
    // the service spells it.
    Protocol.SetprotocoloMDFeManual(7);
    Root = ParseXml(SoapObjectToXml(&Protocol));
    EXPECT_EQ(Root.ChildNames(), QStringList({"protocoloMDFeManual"}));

    // The two issuers travel in different namespaces.
    MDFeAquaviario2 Waterway;
    // Objects handed to a setter are created with new because the tree takes ownership and frees
    // them along with its root. Only the root may live on the stack; deleting Issuer here as well
    // would free it twice.
    auto *Issuer = new Empresa3;
    Issuer->SetCNPJ(QStringLiteral("11222333000181"));
    auto *Record = new MDFe2;
    auto *RecordIssuer = new Empresa4;
    RecordIssuer->SetCNPJ(QStringLiteral("11444777000161"));
    Record->SetTransportadoraEmitente(RecordIssuer);
    // The time is given in UTC so that the expected text ends in Z and does not vary with the time
    // zone of the machine running the test.
    Record->SetDataAutorizacao(new TXSDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::UTC)));
    Record->SetDataEmissao(QStringLiteral("05/03/2024"));
    Waterway.SetTransportadoraEmitente(Issuer);
    Waterway.SetMDFe(Record);
    Waterway.SetTipoModalMDFe(TipoModalMDFe::Aquaviario);
    Root = ParseXml(SoapObjectToXml(&Waterway));
    // The issuer was set first and the MDF-e second, yet the children follow the order of the
    // properties, not that of the calls.
    EXPECT_EQ(Root.ChildNames(), QStringList({"MDFe", "TipoModalMDFe", "TransportadoraEmitente"}));
    EXPECT_EQ(Root.Child("TipoModalMDFe")->Text, QStringLiteral("Aquaviario"));
    const XNode *InRecord = Root.Child("MDFe");
    // The pointer is used on the following lines, so a missing child has to stop the test here.
    ASSERT_NE(InRecord, nullptr);
    EXPECT_EQ(InRecord->ChildNames(), QStringList({"DataAutorizacao", "DataEmissao", "TransportadoraEmitente"}));
    EXPECT_EQ(InRecord->Child("DataAutorizacao")->Text, QStringLiteral("2024-03-05T14:30:00Z"));
    EXPECT_EQ(InRecord->Child("DataEmissao")->Text, QStringLiteral("05/03/2024"));
    // The first child is the company's CNPJ. Its namespace comes from the class that declares it,
    // so the same field lies in the Pessoas namespace under Empresa4 and in the shorter one under
    // Empresa3, checked two lines down.
    EXPECT_EQ(InRecord->Child("TransportadoraEmitente")->Children[0].Ns,
              Ns("Dominio.ObjetosDeValor.Embarcador.Pessoas"));
    EXPECT_EQ(Root.Child("TransportadoraEmitente")->Children[0].Ns, Ns("Dominio.ObjetosDeValor"));

    // The status envelope holds its value in place.
    RetornoOfStatusMDFeCgwIm_SdB2 Status;
    Status.SetObjeto(StatusMDFe::Encerrado);
    Root = ParseXml(SoapObjectToXml(&Status));
    EXPECT_EQ(Root.ChildNames(), QStringList({"Objeto"}));
    EXPECT_EQ(Root.Child("Objeto")->Text, QStringLiteral("Encerrado"));
    // The element has to carry a text and must not be marked nil, which fits the contract: Objeto
    // is optional but not nillable in this envelope.
    EXPECT_FALSE(Root.Child("Objeto")->IsNil());
}

// Destroyed collects objects in the order in which they are freed. The pointers in it are only
// compared after the delete, never followed. Whole lists are compared, so an object freed twice,
// forgotten or freed out of turn fails the test.
TEST_F(MDFe, FreeingARootFreesItsTree)
{
    using namespace WSMDFe;
    // The manual MDF-e: its three arrays of objects in property order, then its vehicle,
    // whose trailers (each with its own) go before its objects.
    auto *Manual = new MDFeManual2;
    auto *Ciot = new CIOT2;
    auto *Toll = new ValePedagio2, *Toll2 = new ValePedagio2;
    auto *TollValue = new TXSDecimal(QStringLiteral("18.40"));
    Toll->SetValorValePedagio(TollValue);
    auto *Driver = new Motorista2;
    auto *Contact = new MotoristaContato2;
    Driver->SetListaContatos(ArrayOfMotoristaContato{Contact});
    auto *Vehicle = new Veiculo2, *Trailer = new Veiculo2, *Inner = new Veiculo2;
    auto *TrailerDriver = new Motorista2;
    auto *Owner = new Proprietario2;
    Trailer->SetReboques(ArrayOfVeiculo{Inner});
    Trailer->SetMotoristas(ArrayOfMotorista{TrailerDriver});
    Vehicle->SetProprietario(Owner);
    Vehicle->SetReboques(ArrayOfVeiculo{Trailer});
    // The four setters are called in the reverse of the property order. The expected list can
    // therefore come only from the order of the properties, not from the order of assignment.
    Manual->SetVeiculo(Vehicle);
    Manual->SetMotoristas(ArrayOfMotorista{Driver});
    Manual->SetListaValePedagio(ArrayOfValePedagio{Toll, Toll2});
    Manual->SetListaCIOT(ArrayOfCIOT{Ciot});
    delete Manual;
    // Children go before their holder: TollValue before Toll, Contact before Driver. Within the
    // trailer, Motoristas precedes Reboques, giving TrailerDriver, then Inner, then Trailer
    // itself. The vehicle's Owner follows the trailer because arrays are freed before single
    // objects.
    EXPECT_EQ(Destroyed,
              QList<const TRemotable *>({Ciot, TollValue, Toll, Toll2, Contact, Driver, TrailerDriver, Inner, Trailer,
                                         Owner, Vehicle, Manual}));

    // The waterway MDF-e: destination terminals before origin ones, then its objects in order.
    Destroyed.clear();
    auto *Waterway = new MDFeAquaviario2;
    auto *To = new TerminalPorto2, *From = new TerminalPorto2;
    auto *Origin = new Localidade2, *Destination = new Localidade2;
    auto *Record = new MDFe2;
    auto *Voyage = new Viagem2;
    auto *Stop = new Schedule2;
    Voyage->SetSchedules(ArrayOfSchedule{Stop});
    // Again set in an order unlike the expected one: the voyage comes first here but is freed last
    // among the children.
    Waterway->SetViagem(Voyage);
    Waterway->SetOrigem(Origin);
    Waterway->SetTerminaisOrigem(ArrayOfTerminalPorto{From});
    Waterway->SetTerminaisDestino(ArrayOfTerminalPorto{To});
    Waterway->SetMDFe(Record);
    Waterway->SetDestino(Destination);
    delete Waterway;
    // After the two terminal arrays the single objects go in property order: Destino, MDFe,
    // Origem, Viagem. The voyage takes its schedule with it, so Stop comes just before Voyage.
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({To, From, Destination, Record, Origin, Stop, Voyage, Waterway}));

    // An envelope frees its page, the page its records, each record its date and issuer.
    Destroyed.clear();
    auto *Answer = new RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2;
    auto *Page = new PaginacaoOfMDFeUBGeyIFJ2;
    auto *First = new MDFe2, *Second = new MDFe2;
    auto *When = new TXSDateTime;
    auto *Issuer = new Empresa4;
    auto *Certificate = new Certificado2;
    Issuer->SetCertificado(Certificate);
    First->SetTransportadoraEmitente(Issuer);
    First->SetDataAutorizacao(When);
    // A null item in the middle is allowed and is passed over when the page is freed; First and
    // Second are both still released.
    Page->SetItens(ArrayOfMDFe{First, nullptr, Second});
    Answer->SetObjeto(Page);
    delete Answer;
    // When precedes the issuer, although it was set later, because DataAutorizacao comes before
    // TransportadoraEmitente among the properties. The certificate is freed by the issuer that
    // holds it.
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({When, Certificate, Issuer, First, Second, Page, Answer}));

    // A person and its bank data refer to each other's types; an object already held in the
    // tree is refused a second place, and the tree frees each object once.
    Destroyed.clear();
    auto *Person = new Pessoa2;
    auto *Bank = new DadosBancarios2;
    auto *Holder = new Pessoa2;
    Bank->SetPortadorConta(Holder);
    Person->SetDadosBancarios(Bank);
    // On the stack and outside the tree on purpose: it is destroyed at the end of the test, after
    // the last comparison, and so does not appear in the expected list.
    Pessoa2 Other;
    // Bank already belongs to Person. Had the setter accepted it, both persons would free it, so
    // the placement is refused with an exception and Person remains the only owner.
    EXPECT_THROW(Other.SetDadosBancarios(Bank), ERemotablePlacement);
    EXPECT_FALSE(Other.DadosBancarios_Specified()) << "the refused setter changed nothing";
    delete Person;
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Holder, Bank, Person}));
}

// Both calls act on the process-wide registries that the other tests read, so they must leave them
// as they were whatever order the tests run in.
TEST_F(MDFe, ASecondInitializationRegistersNothingAndTheFinalizationRemovesNothing)
{
    const int Before = int(SoapRegistrationLog().Entries(Module).size());
    // Counts the registry as a whole, not just this module's part, so the loss of another module's
    // types would be noticed too.
    const int Types = int(RemClassRegistry()->Entries().size());
    WSMDFe::InitializeModule();
    EXPECT_EQ(SoapRegistrationLog().Entries(Module).size(), Before);
    WSMDFe::FinalizeModule();
    EXPECT_EQ(RemClassRegistry()->Entries().size(), Types) << "nothing unregistered";
    // The type count does not cover the port, so the interface is looked up separately and must
    // still have its 11 operations.
    TIntfRegEntry E;
    EXPECT_TRUE(InvRegistry()->GetInterfaceEntry(&WSMDFe::IMDFe::InterfaceInfo, E));
    EXPECT_EQ(E.Methods.size(), 11);
}
