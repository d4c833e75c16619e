// The trip-monitoring contract: three ports of one description, classes named as the
// service names its types, required elements written always, the dataset classes'
// XML documents held by reference.
#include "../platform/soap/soapxmltree.h"
#include "contracttest.h"

#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapregistrationlog.h"
#include "platform/soap/soapxmlwriter.h"
#include "services/integrations/wsintegracaoravex.h"
#include "services/registra_contratos_servico.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace WSIntegracaoRavex;

namespace {
// Pins down how the trip-monitoring types are declared, registered and written. The declarations
// are held by static assertions, so a wrong signature or base class stops the build before a test
// runs. The other checks read the shared class registry, interface registry and registration log,
// and expect the module to be registered already when a test starts. Wire checks build an object,
// turn it into text with SoapObjectToXml and read that back with ParseXml. Ownership checks delete
// the root object and compare the fixture's Destroyed list with the expected order.
const QString Module = QStringLiteral("WSIntegracaoRavex");
const QString Ns = QStringLiteral(KORVA_SOAP_ROOT_TRIPMONITORING "/sivirafull/Service.asmx");

class TripMonitoring : public ContractTest {};

using Kind = TSoapRegistrationKind;

// A required element has no setter: its field is written through the property itself.
template <class T>
concept HasSetId = requires(T O)
{
    // The expression only has to compile; it is not executed, and O is a notation for the check,
    // not an object that gets built.
    O.SetId(0);
};
template <class T>
concept HasSetMensagem = requires(T O)
{
    O.SetMensagem(QString());
};
// The two assertions work as a pair: Id must lack a setter, while Mensagem proves that the same
// class does offer setters for other properties.
static_assert(!HasSetId<Retorno2>);
static_assert(HasSetMensagem<Retorno2>);
static_assert(std::is_base_of_v<Retorno2, Retorno>, "the element class derives from the contract class");
// Both halves are needed. ReturnDataset2 must be remotable, yet stay unrelated to ReturnDataset,
// although the two share an XML name. They are two separate contract types, not a contract class
// with its element class.
static_assert(std::is_base_of_v<TRemotable, ReturnDataset2> && !std::is_base_of_v<ReturnDataset, ReturnDataset2>);

// The SOAP port types its parameters; the HTTP ports take text and return element classes.
static_assert(std::is_same_v<decltype(&SiviraFullWebServiceSoap::sgrRetornaReservasCliente),
                             sgrRetornaReservasClienteResult2 *(
                                 SiviraFullWebServiceSoap::*)(const QString &, const QString &, const QString &, qint32,
                                                              TXSDateTime *, TXSDateTime *)>);
// The same operation on the HTTP port: the qint32 and the two TXSDateTime pointers become text,
// and the result is the class without the 2. Taking the address inside decltype also requires that
// the method has no overloads.
static_assert(std::is_same_v<decltype(&SiviraFullWebServiceHttpGet::sgrRetornaReservasCliente),
                             sgrRetornaReservasClienteResult *(
                                 SiviraFullWebServiceHttpGet::*)(const QString &, const QString &, const QString &,
                                                                 const QString &, const QString &, const QString &)>);
// The array comes back by value and all six parameters are text. The SOAP form below takes bool,
// bool and qint32 in the last three places and returns the array type with the 2.
static_assert(std::is_same_v<decltype(&SiviraFullWebServiceHttpPost::RetornarAnomalias),
                             ArrayOfAnomalia (SiviraFullWebServiceHttpPost::*)(const QString &, const QString &,
                                                                               const QString &, const QString &,
                                                                               const QString &, const QString &)>);
static_assert(std::is_same_v<decltype(&SiviraFullWebServiceSoap::RetornarAnomalias),
                             ArrayOfAnomalia2 (SiviraFullWebServiceSoap::*)(const QString &, const QString &,
                                                                            const QString &, bool, bool, qint32)>);
// An operation without a result must be declared void, not as returning an empty result object.
static_assert(std::is_same_v<decltype(&SiviraFullWebServiceSoap::GravarLog),
                             void (SiviraFullWebServiceSoap::*)(const QString &, const QString &, const QString &,
                                                                const QString &)>);
} // namespace

TEST_F(TripMonitoring, RegistrationsByKindFirstAndLast)
{
    const TSoapRegistrationLog &L = SoapRegistrationLog();
    // The counts by kind add up to the total checked below: 3 + 3 + 1 + 0 + 0 + 16 + 35 + 6 = 64.
    // A type added to the contract changes its own kind's figure and the total together.
    EXPECT_EQ(L.Count(Module, Kind::Interface), 3);
    EXPECT_EQ(L.Count(Module, Kind::SOAPAction), 3);
    EXPECT_EQ(L.Count(Module, Kind::InvokeOptions), 1) << "the HTTP ports get none";
    EXPECT_EQ(L.Count(Module, Kind::MethodInfo), 0);
    EXPECT_EQ(L.Count(Module, Kind::ParamInfo), 0);
    EXPECT_EQ(L.Count(Module, Kind::XSInfo), 16);
    EXPECT_EQ(L.Count(Module, Kind::XSClass), 35);
    EXPECT_EQ(L.Count(Module, Kind::ExternalPropName), 6);
    const QList<TSoapRegistration> E = L.Entries(Module);
    // This has to be an ASSERT: the fixed indexes 0 to 7 and the first and last entries are read
    // from the list afterwards.
    ASSERT_EQ(E.size(), 64);
    EXPECT_EQ(L.Count(Module), 64) << "nothing ignored as a repeat";

    EXPECT_EQ(E.first().Kind, Kind::Interface);
    EXPECT_EQ(E.first().Subject, QStringLiteral("SiviraFullWebServiceSoap"));
    EXPECT_EQ(E.last().Kind, Kind::XSClass);
    EXPECT_EQ(E.last().Name, QStringLiteral("Produto"));

    // The first seven entries as "kind subject", with the kind as its enumerator's number: 0 for
    // Interface, 1 for SOAPAction, 2 for InvokeOptions. Only the SOAP port has a line with 2, so
    // it takes three entries and the HTTP ports two each: 3 + 2 + 2 = 7, which puts the first type
    // at index 7.
    QStringList Head;
    for (int I = 0; I < 7; ++I)
        Head << QStringLiteral("%1 %2").arg(int(E[I].Kind)).arg(E[I].Subject);
    EXPECT_EQ(Head,
              QStringList({"0 SiviraFullWebServiceSoap", "1 SiviraFullWebServiceSoap", "2 SiviraFullWebServiceSoap",
                           "0 SiviraFullWebServiceHttpGet", "1 SiviraFullWebServiceHttpGet",
                           "0 SiviraFullWebServiceHttpPost", "1 SiviraFullWebServiceHttpPost"}));
    EXPECT_EQ(E[7].Name, QStringLiteral("sgrRetornaReservasClienteResult2")) << "the types start";

    // Item names right after their class, in the order the service gives.
    QStringList Items;
    for (int I = 0; I < E.size(); ++I)
        if (E[I].Kind == Kind::ExternalPropName) {
            // The entry directly before must be the class itself, so this contract allows one item
            // name per class. A second one in a row would fail here.
            EXPECT_EQ(E[I - 1].Kind, Kind::XSClass);
            EXPECT_EQ(E[I - 1].Name, E[I].Subject);
            Items << E[I].Subject + QLatin1Char('.') + E[I].Name;
        }
    EXPECT_EQ(
        Items,
        QStringList({"sgrRetornaReservasCliente.Table", "programacao.destinatarios", "Anomalia.ItensDevolvidos",
                     "RoteiroViagem.Coordenadas", "ViagemPlanejada.Entregas", "RetornoDevolucao.ItensDevolvidos"}));
    EXPECT_EQ(RemClassRegistry()->ArrayItemName(&Viagem::ClassInfo, QStringLiteral("Entregas")), QString())
        << "no item name for the trip's deliveries";
    EXPECT_EQ(RemClassRegistry()->ArrayItemName(&sgrRetornaReservasCliente::ClassInfo, QStringLiteral("Table")),
              QStringLiteral("Table1"));
}

TEST_F(TripMonitoring, PortsNamespaceActionsAndOptions)
{
    // What is expected of one port. A null Action means that looking up the operation's action
    // must give an empty string.
    struct Port {
        const TInterfaceInfo *Info;
        const char *GUID;
        bool Document;
        const char *Action;
    };
    const Port Ports[] = {
        {&SiviraFullWebServiceSoap::InterfaceInfo, "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}", true,
         "/sivirafull/Service.asmx/Autenticar"},
        {&SiviraFullWebServiceHttpGet::InterfaceInfo, "{B967EE7D-5068-8102-A688-E873E4CF59D9}", false, nullptr},
        {&SiviraFullWebServiceHttpPost::InterfaceInfo, "{6C49A10C-1583-6431-6EDC-3E776CC236E0}", false, nullptr},
    };
    for (const Port &P : Ports) {
        TIntfRegEntry E;
        // E is filled by this call, so the checks below mean something only when it succeeds.
        ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(P.Info, E));
        SCOPED_TRACE(E.Name.toStdString());
        EXPECT_EQ(E.GUID, QLatin1String(P.GUID));
        EXPECT_EQ(E.Namespace, Ns);
        EXPECT_EQ(E.WSDLEncoding, QStringLiteral("utf-8"));
        // InvokeOptions is a set of bits; only the document bit is tested, and other bits do not
        // affect the result.
        EXPECT_EQ(bool(E.InvokeOptions & ioDocument), P.Document);
        EXPECT_TRUE(E.Methods.isEmpty()) << "results and parameters keep the runtime's default names";
        // The log holds a SOAPAction entry for the HTTP ports too, yet their lookup must come back
        // empty. For the SOAP port the expected action is the service namespace followed by
        // "/Autenticar".
        EXPECT_EQ(InvRegistry()->GetActionURIOfInfo(P.Info, QStringLiteral("Autenticar")),
                  P.Action ? QStringLiteral(KORVA_SOAP_ROOT_TRIPMONITORING) + QLatin1String(P.Action) : QString());
    }
}

TEST_F(TripMonitoring, RepeatedXMLNamesResolveToTheirFirstRegistration)
{
    // Two types registered under one XML name: First is the one a lookup by name must return,
    // Second the one it hides.
    struct Case {
        const char *XMLName;
        const TTypeInfo *First;
        const TTypeInfo *Second;
    };
    // The table follows registration order, not the numbering. In most pairs the type with the 2
    // came first; for ReturnDataset it is the plain class. Swapping two registrations would change
    // which type the name resolves to.
    const Case Cases[] = {
        {"ReturnDataset", &ReturnDataset::ClassInfo, &ReturnDataset2::ClassInfo},
        {"ArrayOfAnomalia", &ArrayOfAnomalia2_TypeInfo, &ArrayOfAnomalia_TypeInfo},
        {"ArrayOfNotaEntregue", &ArrayOfNotaEntregue2_TypeInfo, &ArrayOfNotaEntregue_TypeInfo},
        {"ArrayOfRetornoDevolucao", &ArrayOfRetornoDevolucao2_TypeInfo, &ArrayOfRetornoDevolucao_TypeInfo},
        {"Retorno", &Retorno2::ClassInfo, &Retorno::ClassInfo},
        {"StatusVeiculo", &StatusVeiculo2::ClassInfo, &StatusVeiculo::ClassInfo},
        {"sgrCancelaProgramacaoResult", &sgrCancelaProgramacaoResult2::ClassInfo,
         &sgrCancelaProgramacaoResult::ClassInfo},
        {"sgrRetornaReservasClienteResult", &sgrRetornaReservasClienteResult2::ClassInfo,
         &sgrRetornaReservasClienteResult::ClassInfo},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.XMLName);
        // Name to type has one answer, the first registration. Type to name, checked next, must
        // still work for the hidden type, so that its objects can be written under the shared
        // name.
        EXPECT_EQ(RemClassRegistry()->URIToInfo(Ns, QLatin1String(C.XMLName)), C.First);
        QString URI, Name;
        ASSERT_TRUE(RemClassRegistry()->TypeInfoToXSD(C.Second, URI, Name)) << "registered side by side";
        EXPECT_EQ(Name, QLatin1String(C.XMLName));
        EXPECT_EQ(URI, Ns);
    }
    // A class without an element class keeps the type's name.
    EXPECT_EQ(RemClassRegistry()->URIToClass(Ns, QStringLiteral("programacao")), &programacao::ClassInfo);
    // Table1 keeps its own name here, and it is also the item name given to
    // sgrRetornaReservasCliente.Table.
    EXPECT_EQ(RemClassRegistry()->URIToClass(Ns, QStringLiteral("Table1")), &Table1::ClassInfo);
}

TEST_F(TripMonitoring, RequiredElementsAreWrittenUnsetOptionalOnesOnlyWhenSet)
{
    Retorno2 R;
    XNode Root = ParseXml(SoapObjectToXml(&R));
    EXPECT_EQ(Root.Name, QStringLiteral("Retorno"));
    EXPECT_EQ(Root.Ns, Ns);
    // Nothing has been set, so only the required Id appears, carrying the number's default of 0.
    EXPECT_EQ(Root.ChildNames(), QStringList({"Id"}));
    EXPECT_EQ(Root.Child("Id")->Text, QStringLiteral("0"));

    // Id() gives access to the field itself and takes the assignment, since there is no SetId.
    R.Id() = 17;
    R.SetIdentificador(QStringLiteral("V-1"));
    Root = ParseXml(SoapObjectToXml(&R));
    EXPECT_EQ(Root.ChildNames(), QStringList({"Id", "Identificador"}));
    EXPECT_EQ(Root.Child("Id")->Text, QStringLiteral("17"));

    // Nillable objects left nil go out as nil elements; required dates as empty ones.
    Viagem V;
    Root = ParseXml(SoapObjectToXml(&V));
    // Eighteen required or nillable elements come from an untouched object. Optional ones are
    // absent, so this list also shows which properties of Viagem are not optional.
    EXPECT_EQ(Root.ChildNames(),
              QStringList({"EstimativaInicio", "EstimativaFim", "IdCliente", "IdEmbarcador", "IdUnidade",
                           "IdCooperativa", "IdTransportadora", "TemperaturaMinima", "TemperaturaMaxima", "Peso",
                           "Valor", "Cubagem", "ViagemPrioritaria", "QtdCaixas", "PossuiOrdemEspecial",
                           "InicioCarregamento", "FimCarregamento", "InicioPreFrio"}));
    // Three forms of "no value" are told apart here: nil for an unset nillable object, a present
    // but non-nil element for a required date, and the default text 0 or false for plain values.
    EXPECT_TRUE(Root.Child("Peso")->IsNil());
    EXPECT_TRUE(Root.Child("InicioPreFrio")->IsNil());
    EXPECT_FALSE(Root.Child("EstimativaInicio")->IsNil());
    EXPECT_EQ(Root.Child("IdCliente")->Text, QStringLiteral("0"));
    EXPECT_EQ(Root.Child("PossuiOrdemEspecial")->Text, QStringLiteral("false"));

    Motorista M;
    Root = ParseXml(SoapObjectToXml(&M));
    EXPECT_TRUE(Root.Child("DataAdmissao")->IsNil());
    EXPECT_EQ(Root.ChildNames(),
              QStringList({"DataAdmissao", "DataDemissao", "Ativo", "LicencaMotoristaVencimento", "DataLicenca",
                           "TempoServico", "DataValidadeCNH"}));
}

TEST_F(TripMonitoring, OneDocumentStyleRequestParameterAsWritten)
{
    // Prog becomes the owner of what is assigned to it below, so the single delete at the end has
    // to free the whole tree.
    auto *Prog = new programacao;
    Prog->SetnrProgramacao(QStringLiteral("P-77"));
    // The decimal is built from text and must keep its trailing zero: 12500.50 goes out as
    // written, not as 12500.5.
    Prog->vlPeso() = new TXSDecimal(QStringLiteral("12500.50"));
    // A UTC time is written with the suffix Z, giving 2026-03-02T07:30:00Z.
    Prog->dtPrevIniCarreg() = new TXSDateTime(QDateTime(QDate(2026, 3, 2), QTime(7, 30), Qt::UTC));
    auto *Dest = new DestinatarioProgramacao;
    Dest->SetnrCGCCPFLocalDescarga(QStringLiteral("11222333000181"));
    Dest->SetflTrocaNota(QStringLiteral("N"));
    Prog->Setdestinatarios(ArrayOfDestinatarioProgramacao{Dest});

    // Name and namespace are passed in because the object is written as a request parameter, under
    // the parameter's name.
    const XNode Root = ParseXml(SoapObjectToXml(Prog, QStringLiteral("programacao"), Ns));
    EXPECT_EQ(Root.ChildNames(),
              QStringList(
                  {"nrProgramacao", "vlPeso", "dtPrevIniCarreg", "dtPrevFimCarreg", "dtConfirmacao", "destinatarios"}));
    EXPECT_EQ(Root.Child("vlPeso")->Text, QStringLiteral("12500.50"));
    EXPECT_EQ(Root.Child("dtPrevIniCarreg")->Text, QStringLiteral("2026-03-02T07:30:00Z"));
    // The end date was not assigned but is required, so its element is present and empty.
    EXPECT_EQ(Root.Child("dtPrevFimCarreg")->Text, QString());
    const XNode *Items = Root.Child("destinatarios");
    // Children[0] is read next, so the one item has to be confirmed with an ASSERT.
    ASSERT_EQ(Items->ChildNames(), QStringList({"DestinatarioProgramacao"}));
    EXPECT_EQ(Items->Children[0].Ns, Ns);
    EXPECT_EQ(Items->Children[0].ChildNames(),
              QStringList({"nrCGCCPFLocalDescarga", "dtPrevChegada", "vlProdutoDestinatario", "flTrocaNota"}));
    EXPECT_TRUE(Items->Children[0].Child("vlProdutoDestinatario")->IsNil());

    // Four objects are recorded: the destination, the weight, the one date that was set, and the
    // schedule. The array's content goes before the single objects, although it was set last, and
    // the owner goes last.
    delete Prog;
    EXPECT_EQ(Destroyed.size(), 4) << "the destination, then the weight and the date, then the schedule";
    EXPECT_EQ(Destroyed.first(), Dest);
    EXPECT_EQ(Destroyed.last(), Prog);
}

TEST_F(TripMonitoring, DatasetDocumentIsReleasedNotFreed)
{
    // The document is shared through a shared_ptr, unlike the remotable objects, which have a
    // single owner that deletes them.
    auto Doc =
        std::make_shared<TXMLDocument>(QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>"));
    auto *First = new sgrAdicionarProgramacaoResult;
    auto *DataSet = new ReturnDataset;
    DataSet->schema() = Doc;
    First->SetReturnDataset(DataSet);
    auto *Second = new ReturnDataset2;
    Second->schema() = Doc;
    // Three holders: the local Doc, DataSet's schema and Second's schema.
    EXPECT_EQ(Doc.use_count(), 3);

    const XNode Root = ParseXml(SoapObjectToXml(First));
    EXPECT_EQ(Root.ChildNames(), QStringList({"ReturnID", "ReturnDataset"}));
    EXPECT_EQ(Root.Child("ReturnDataset")->ChildNames(), QStringList({"schema"}));
    // The element inside the dataset carries the XML Schema namespace, not the service's, because
    // it comes from the document's own text.
    EXPECT_EQ(Root.Child("ReturnDataset")->Children[0].Ns, XMLSchemaNamespace());

    delete First;
    // Deleting First also deletes the DataSet it owns, and before itself. The document does not
    // show up in this list; its release can only be seen in the use count, which drops from 3 to
    // 2.
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({DataSet, First}));
    EXPECT_EQ(Doc.use_count(), 2) << "the second holder keeps the document";
    delete Second;
    EXPECT_EQ(Doc.use_count(), 1);
}

TEST_F(TripMonitoring, NamesAsTheServiceSpellsThem)
{
    // Collects the property names of a class in the order of its property table, which lets the
    // checks below compare positions as well as spelling.
    auto Names = [](const TRemotableClass &C) {
        QStringList N;
        for (int I = 0; I < C.PropCount; ++I)
            N << QString::fromUtf8(C.Props[I].Name);
        return N;
    };
    // Orderm is held to exactly this spelling, because property names go out as element names.
    EXPECT_EQ(Names(CoordenadaRoteiro::ClassInfo), QStringList({"Latitude", "Longitude", "Orderm"}));
    EXPECT_TRUE(Names(ItemDevolucao::ClassInfo).contains(QStringLiteral("CubagemDevolida")));
    const QStringList T = Names(Table1::ClassInfo);
    // Column 6 comes directly after column 4. If both names were missing, the check would compare
    // -1 with 0 and still fail.
    EXPECT_EQ(T.indexOf(QStringLiteral("NRCONTROLEPROGRAMACAO6")),
              T.indexOf(QStringLiteral("NRCONTROLEPROGRAMACAO4")) + 1);
    EXPECT_EQ(T.size(), 24);

    // Serie: nillable number, required number, optional text.
    auto Flags = [](const TRemotableClass &C, const char *Name) {
        // Gives "kind/flags" for the named property, or an empty string when the class lacks it,
        // which matches none of the values expected below.
        for (int I = 0; I < C.PropCount; ++I)
            if (qstrcmp(C.Props[I].Name, Name) == 0)
                return QStringLiteral("%1/%2").arg(int(C.Props[I].Kind)).arg(C.Props[I].Flags);
        return QString();
    };
    // The part after the slash separates the three cases: 4 for nillable, 0 for required, 1 for
    // optional. The same field name therefore behaves differently from class to class when it is
    // left unset.
    EXPECT_EQ(Flags(NotaFiscal::ClassInfo, "Serie"), QStringLiteral("%1/4").arg(int(TPropKind::Integer)));
    EXPECT_EQ(Flags(NotaEntregue::ClassInfo, "Serie"), QStringLiteral("%1/0").arg(int(TPropKind::Integer)));
    EXPECT_EQ(Flags(Anomalia::ClassInfo, "SerieNF"), QStringLiteral("%1/1").arg(int(TPropKind::String)));
    EXPECT_EQ(Flags(ReturnDataset::ClassInfo, "schema"), QStringLiteral("%1/128").arg(int(TPropKind::XMLDocument)));
}

TEST_F(TripMonitoring, OneObjectCannotBeHeldInTwoPlaces)
{
    auto *A = new Viagem;
    auto *Peso = new TXSDecimal(QStringLiteral("1"));
    A->Peso() = Peso;
    // A try block is used instead of EXPECT_THROW because the message is inspected: it must name
    // the class of the refused object. FAIL is reached only when the assignment did not throw.
    try {
        A->Valor() = Peso;
        FAIL() << "a second place was accepted";
    } catch (const ERemotablePlacement &E) {
        EXPECT_TRUE(E.Message.contains(QStringLiteral("TXSDecimal")));
    }
    EXPECT_EQ(A->Valor(), nullptr) << "the refused place stays as it was";

    // An object in an array is held too; the same object twice in one array goes once.
    auto *Entrega1 = new Entrega;
    // The same pointer may fill two slots of one array, but a slot of another array must refuse
    // it, and that slot stays null after the exception.
    ArrayOfEntrega Lista(2);
    Lista[0] = Entrega1;
    Lista[1] = Entrega1;
    ArrayOfEntrega Outra(1);
    EXPECT_THROW(Outra[0] = Entrega1, ERemotablePlacement);
    EXPECT_EQ(Outra[0], nullptr);
    A->SetEntregas(Lista);

    // A replaced object is the caller's again and may go elsewhere.
    auto *B = new Viagem;
    // Assigning null releases the old object without freeing it. Without this step, the next
    // assignment would be a second place for Peso and would throw.
    A->Peso() = nullptr;
    B->Peso() = Peso;
    delete A;
    delete B;
    // Entrega1 appears once despite its two slots. Peso is freed with B, its last holder, and not
    // with A, where it was first placed.
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Entrega1, A, Peso, B}));
}

TEST_F(TripMonitoring, ASecondInitializationRegistersNothing)
{
    // The count covers the whole log, not just this module, because RegistraContratosServico is
    // called as well.
    const int Before = int(SoapRegistrationLog().Entries().size());
    // The module's own initializer and the common entry point are both called again; neither may
    // add a line to the log.
    WSIntegracaoRavex::InitializeModule();
    RegistraContratosServico();
    EXPECT_EQ(SoapRegistrationLog().Entries().size(), Before);
}
