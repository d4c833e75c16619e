// The risk-management contract as both modules register it, checked against the
// service's own figures.
#include "../platform/soap/soapxmltree.h"
#include "contracttest.h"

#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapregistrationlog.h"
#include "platform/soap/soapxmlwriter.h"
#include "services/integrations/apisullog.h"
#include "services/integrations/apisullogprod.h"
#include "services/registra_contratos_servico.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Module names as the registries and the registration log record them. Loops over both visit Prod
// first, so index 0 of anything collected per module is Prod and index 1 is Log.
const QString Prod = QStringLiteral("ApisulLogProd");
const QString Log = QStringLiteral("ApisulLog");
const QString ServiceRoot = QStringLiteral(KORVA_SOAP_ROOT_SERVICE);
// Path must start with a slash, because it is appended to the root as it stands.
QString DataNs(const char *Path)
{
    return QStringLiteral(KORVA_SOAP_ROOT_DATACONTRACT) + QLatin1String(Path);
}

// The base fixture registers all contracts before the first test of the suite and clears Destroyed
// before each one, so the tests may read the registries at once and compare Destroyed as a whole.
class RiskManagement : public ContractTest {};

using Kind = TSoapRegistrationKind;
} // namespace

TEST_F(RiskManagement, EachModuleMakesTheServicesRegistrationsByKind)
{
    for (const QString &M : {Prod, Log}) {
        SCOPED_TRACE(M.toStdString());
        const TSoapRegistrationLog &L = SoapRegistrationLog();
        // The 23 parameter entries are one result for each of the 12 operations plus one object or
        // array parameter for the 11 operations that have one; BuscaListaSMP has none.
        ExpectRegistrations(M, {1, 1, 1, 12, 23, 19, 88, 29});
        // 174 is the sum of the eight figures above (1+1+1+12+23+19+88+29), so an accepted
        // registration of some further kind would show up here.
        EXPECT_EQ(L.Count(M), 174);
        EXPECT_EQ(L.Entries(M).size(), 174) << "nothing of one module was ignored as a repeat";
    }
}

TEST_F(RiskManagement, ContractClassComesFirstFollowedByItsItemNamesAndTheModulesOrderDiffers)
{
    QList<QStringList> Orders;
    for (const QString &M : {Prod, Log}) {
        SCOPED_TRACE(M.toStdString());
        const QList<TSoapRegistration> E = SoapRegistrationLog().Entries(M);
        // Types collects arrays, enumerations and classes for the comparison between the modules
        // after the loop; Classes keeps the classes alone, for the order check within one module.
        QStringList Types, Classes;
        for (int I = 0; I < E.size(); ++I) {
            if (E[I].Kind == Kind::XSInfo || E[I].Kind == Kind::XSClass)
                Types << E[I].Name;
            if (E[I].Kind == Kind::XSClass)
                Classes << E[I].Name;
            if (E[I].Kind == Kind::ExternalPropName) {
                // An item name may stand behind another item name or behind the class that is its
                // Subject, so a class with several arrays is followed by an unbroken run of names.
                EXPECT_TRUE(E[I - 1].Kind == Kind::ExternalPropName ||
                            (E[I - 1].Kind == Kind::XSClass && E[I - 1].Name == E[I].Subject))
                    << E[I].Name.toStdString() << " does not follow its class";
            }
        }
        // Every element class after its contract class (element XML name without the 2).
        for (int I = 0; I < Classes.size(); ++I) {
            if (!Classes[I].endsWith(QLatin1Char('2'))) {
                EXPECT_LT(Classes.indexOf(Classes[I] + QLatin1Char('2')), I) << Classes[I].toStdString();
            }
        }
        // The trip's four arrays, in property order, right after the class.
        const int At = [&] {
            for (int I = 0; I < E.size(); ++I)
                if (E[I].Kind == Kind::XSClass && E[I].Name == QLatin1String("SMPModeloIntegracao2"))
                    return I;
            return -1;
        }();
        // -1 means the class was not logged. Stopping here matters, since the loop below would
        // otherwise start at the head of the log.
        ASSERT_GE(At, 0);
        QStringList Items;
        // The run ends at the first entry of another kind, so a missing, extra or reordered item
        // name changes the list.
        for (int I = At + 1; I < E.size() && E[I].Kind == Kind::ExternalPropName; ++I)
            Items << E[I].Name;
        EXPECT_EQ(Items, QStringList({"Motoristas", "Pontos", "Rastreadores", "Veiculos"}));
        Orders << Types;
    }
    // The order has to be compared before sorting. The sorted copies then show that the names are
    // the same, and because they are lists and not sets, a name registered twice in one module
    // only would still fail.
    EXPECT_NE(Orders[0], Orders[1]);
    QStringList A = Orders[0], B = Orders[1];
    A.sort();
    B.sort();
    EXPECT_EQ(A, B) << "the same type entries, in another order";
}

TEST_F(RiskManagement, ASharedXMLNameResolvesToTheFirstModulesContractClass)
{
    const QString RetornoNs = DataNs("/2004/07/ApisulLog.Modelo.Retorno");
    // Both modules register this same namespace and XML name, so the lookup has to choose. It
    // returns the class of the module registered first, which makes the order of registration part
    // of the contract.
    EXPECT_EQ(RemClassRegistry()->URIToClass(RetornoNs, QStringLiteral("RetornoModelo")),
              &ApisulLogProd::RetornoModelo2::ClassInfo);
    // The classes share their C++ name and differ only in the enclosing namespace, so the
    // comparison goes by the address of the class information.
    EXPECT_NE(RemClassRegistry()->URIToClass(RetornoNs, QStringLiteral("RetornoModelo")),
              &ApisulLog::RetornoModelo2::ClassInfo);

    // Every name the second module registers resolves to the first module's contract class.
    int Checked = 0, SideBySide = 0;
    for (const TRemRegEntry &E : RemClassRegistry()->Entries()) {
        if (E.Module != Log || E.Info->Kind != TTypeKind::Class)
            continue;
        const TRemotableClass *C = RemClassRegistry()->URIToClass(E.URI, E.XMLName());
        ASSERT_NE(C, nullptr);
        // Contract classes carry a 2 that the XML name lacks: RetornoModelo resolves to
        // RetornoModelo2. An element class entry therefore also leads to a contract class and not
        // to itself.
        EXPECT_EQ(QString::fromUtf8(C->Name), E.XMLName() + QLatin1Char('2'));
        // The previous check fixes only the name, which both modules share; this one shows that
        // the class found is not the second module's own.
        EXPECT_NE(C, E.Info) << E.Name.toStdString();
        ++Checked;
    }
    // Each match adds 1: two modules times a contract and an element class give 4.
    for (const TRemRegEntry &E : RemClassRegistry()->Entries())
        SideBySide += E.URI == RetornoNs && E.XMLName() == QLatin1String("RetornoModelo");
    // The same 88 as the class figure of the module, so the loop cannot pass by having skipped
    // entries.
    EXPECT_EQ(Checked, 88);
    EXPECT_EQ(SideBySide, 4) << "contract and element class of each module";
}

TEST_F(RiskManagement, InterfaceOperationsAndParameterEntries)
{
    struct Op {
        const char *Name;
        const char *Param; // object or array parameter, or null
        const char *ParamNs;
        const char *ResultNs;
    };
    // The rows stand in the order in which the port declares its operations, because they are
    // matched with the registered methods by index. A null Param means that the result is the only
    // entry.
    const Op Ops[] = {
        {"InsereSMP", "smp", "/2004/07/ApisulLog.Integracao.Modelo", "/2004/07/ApisulLog.Integracao.Modelo.Retorno"},
        {"BuscaSMP", "buscaSMPModeloIntegracao", "/2004/07/ApisulLog.Integracao.Modelo.Chamada",
         "/2004/07/ApisulLog.Integracao.Modelo.Retorno"},
        {"BuscaListaSMP", nullptr, nullptr, "/2004/07/ApisulLog.Integracao.Modelo.Retorno"},
        {"CancelaSMP", "cancelaSMPModeloIntegracao", "/2004/07/ApisulLog.Integracao.Modelo.Chamada",
         "/2004/07/ApisulLog.Integracao.Modelo.Retorno"},
        {"InserePontoSMP", "listPontoSMP", "/2004/07/ApisulLog.Integracao.Modelo",
         "/2004/07/ApisulLog.Integracao.Modelo.Retorno"},
        {"FinalizaSMP", "finalizaSMPModeloIntegracao", "/2004/07/ApisulLog.Integracao.Modelo.Chamada",
         "/2004/07/ApisulLog.Integracao.Modelo.Retorno"},
        {"BuscaTiposCarga", "buscaTiposCargaModeloIntegracao", "/2004/07/ApisulLog.Integracao.Modelo.Chamada",
         "/2004/07/ApisulLog.Integracao.Modelo.Retorno"},
        {"BuscaTipoCarga", "buscaTipoCargaModeloIntegracao", "/2004/07/ApisulLog.Integracao.Modelo.Chamada",
         "/2004/07/ApisulLog.Integracao.Modelo.Retorno"},
        {"BuscaSMPPlanoViagem", "buscaSMPPlanoViagem", "/2004/07/ApisulLog.Integracao.Modelo.Chamada",
         "/2004/07/ApisulLog.Integracao.Modelo.Retorno"},
        {"AtualizaPreSMPCarregamento", "preSMPModeloIntegracao", "/2004/07/ApisulLog.Integracao.Modelo",
         "/2004/07/ApisulLog.Integracao.Modelo.Retorno"},
        {"ReprogramaSMP", "reprogramacaoModeloIntegracao", "/2004/07/ApisulLog.Integracao.Modelo",
         "/2004/07/ApisulLog.Integracao.Modelo.Retorno"},
        {"InserePreSMP", "preSMP", "/2004/07/ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP",
         "/2004/07/ApisulLog.Negocio.Integracao.Modelo.Retorno"},
    };
    // Both modules' ports are held against the one table, so a change to an operation has to be
    // made in both.
    for (const TInterfaceInfo *Info : {&ApisulLogProd::ISMP::InterfaceInfo, &ApisulLog::ISMP::InterfaceInfo}) {
        TIntfRegEntry E;
        ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(Info, E));
        EXPECT_EQ(E.Name, QStringLiteral("ISMP"));
        EXPECT_EQ(E.GUID, QStringLiteral("{5B2B023F-CFF0-626F-907F-6461A5C8AB92}"));
        EXPECT_EQ(E.Namespace, ServiceRoot);
        EXPECT_EQ(E.WSDLEncoding, QStringLiteral("utf-8"));
        // Tested as a bit, so other invoke options may be set beside it.
        EXPECT_TRUE(E.InvokeOptions & ioDocument);
        // The action is the service root, the port's name, a slash and the operation. The root is
        // joined directly to ISMP, so it has to end in a slash itself.
        EXPECT_EQ(InvRegistry()->GetActionURIOfInfo(Info, QStringLiteral("InsereSMP")),
                  ServiceRoot + QStringLiteral("ISMP/InsereSMP"));
        ASSERT_EQ(E.Methods.size(), 12);
        for (int I = 0; I < 12; ++I) {
            const Op &O = Ops[I];
            const TMethodRegEntry &M = E.Methods[I];
            SCOPED_TRACE(O.Name);
            EXPECT_EQ(M.Name, QLatin1String(O.Name)) << "declaration order";
            EXPECT_EQ(M.ReturnName, QStringLiteral("[ReturnName=\"%1Result\"]").arg(QLatin1String(O.Name)));
            EXPECT_EQ(M.XMLOptions, 5);
            ASSERT_EQ(M.Params.size(), O.Param ? 2 : 1) << "token and idSMP get no entry";
            // The result's entry comes after the parameter's, and it is both first and last when
            // the operation has no other entry.
            const TParamRegEntry &Result = M.Params.last();
            EXPECT_EQ(Result.Name, QLatin1String(O.Name) + QStringLiteral("Result"));
            EXPECT_EQ(Result.Namespace, QStringLiteral("[Namespace=\"%1\"]").arg(DataNs(O.ResultNs)));
            EXPECT_EQ(Result.XMLOptions, 4);
            // Leaves before ParamNs is used, which is null in such a row.
            if (!O.Param)
                continue;
            const TParamRegEntry &P = M.Params.first();
            EXPECT_EQ(P.Name, QLatin1String(O.Param));
            EXPECT_EQ(P.XMLOptions, 4);
            // InserePontoSMP is the one operation here whose parameter entry names its array
            // items. For the others %2 becomes empty and the attribute closes right after the
            // namespace.
            const QString Item = QLatin1String(O.Name) == QLatin1String("InserePontoSMP")
                ? QStringLiteral(", ArrayItemName=\"SMPPontoModeloIntegracao\"")
                : QString();
            EXPECT_EQ(P.Namespace, QStringLiteral("[Namespace=\"%1\"%2]").arg(DataNs(O.ParamNs), Item));
        }
    }
    TIntfRegEntry First;
    // Both ports carry the same GUID, so a lookup by GUID alone yields the port registered first,
    // as with the shared XML names.
    ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(QStringLiteral("{5B2B023F-CFF0-626F-907F-6461A5C8AB92}"), First));
    EXPECT_EQ(First.Info, &ApisulLogProd::ISMP::InterfaceInfo);
}

TEST_F(RiskManagement, ANewObjectWritesNoChildElement)
{
    int Checked = 0;
    for (const TRemRegEntry &E : RemClassRegistry()->Entries()) {
        if ((E.Module != Prod && E.Module != Log) || E.Info->Kind != TTypeKind::Class)
            continue;
        const auto *Class = static_cast<const TRemotableClass *>(E.Info);
        // Created through the class information, as a reader would have to when it knows only the
        // registered type; the test owns the object.
        std::unique_ptr<TRemotable> O(Class->Create());
        ASSERT_EQ(O->ClassType(), Class);
        const XNode Root = ParseXml(SoapObjectToXml(O.get()));
        EXPECT_EQ(Root.Name, E.XMLName());
        // A property that was never set is left out entirely, not written as empty or nil.
        EXPECT_TRUE(Root.Children.isEmpty()) << E.Name.toStdString();
        ++Checked;
    }
    // 88 classes in each of the two modules.
    EXPECT_EQ(Checked, 176);
}

TEST_F(RiskManagement, SettingAnEmptyValueMarksThePropertySpecified)
{
    using namespace ApisulLogProd;
    // Make returns a new object with a single property set, and the caller owns it. Nil tells
    // whether the element must be marked nil, as opposed to being merely empty.
    struct Case {
        const char *Name;
        std::function<TRemotable *()> Make;
        const char *Element;
        const char *Text;
        bool Nil;
    };
    const Case Cases[] = {
        {"integer 0",
         [] {
             auto *O = new RetornoMensagem2;
             O->SetCodigo(0);
             return O;
         },
         "Codigo", "0", false},
        {"empty text",
         [] {
             auto *O = new RetornoMensagem2;
             O->SetMensagem(QString());
             return O;
         },
         "Mensagem", "", false},
        {"false",
         [] {
             auto *O = new RetornoModelo2;
             O->SetTransacaoOk(false);
             return O;
         },
         "TransacaoOk", "false", false},
        {"empty array",
         [] {
             auto *O = new RetornoModelo2;
             O->SetMensagensErro(ArrayOfRetornoMensagem());
             return O;
         },
         "MensagensErro", "", false},
        {"nil object, nillable",
         [] {
             // A null object still counts as set. SMP is written with the nil mark, while the null
             // decimal in the next case gives an empty element without it.
             auto *O = new RetornoBuscaSMP2;
             O->SetSMP(nullptr);
             return O;
         },
         "SMP", "", true},
        {"nil decimal",
         [] {
             auto *O = new SMPPontoCargaModeloIntegracao2;
             O->SetValorCarga(nullptr);
             return O;
         },
         "ValorCarga", "", false},
        {"64-bit integer",
         [] {
             // The value is 2^53 + 1, which a double cannot hold; a conversion through floating
             // point would write 9007199254740992.
             auto *O = new RetornoInsereSMP2;
             O->SetIdSMP(9007199254740993LL);
             return O;
         },
         "IdSMP", "9007199254740993", false},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        std::unique_ptr<TRemotable> O(C.Make());
        const XNode Root = ParseXml(SoapObjectToXml(O.get()));
        // Exactly one child is required before Children[0] is read, which also proves that setting
        // one property marks no other as specified.
        ASSERT_EQ(Root.ChildNames(), QStringList({QLatin1String(C.Element)}));
        EXPECT_EQ(Root.Children[0].Text, QLatin1String(C.Text));
        EXPECT_TRUE(Root.Children[0].Children.isEmpty());
        EXPECT_EQ(Root.Children[0].IsNil(), C.Nil);
    }
}

TEST_F(RiskManagement, InheritedElementsComeFirstInTheirOwnNamespace)
{
    using namespace ApisulLogProd;
    RetornoInsereSMP2 R;
    // The setters are called out of order on purpose of the check below: the elements follow the
    // class's property order, whatever the order of the calls.
    R.SetNumeroSMP(7);
    R.SetAnoSMP(2024);
    R.SetIdSMP(1);
    R.SetMensagensSucesso(ArrayOfRetornoMensagem());
    R.SetMensagensAviso(ArrayOfRetornoMensagem());
    R.SetTransacaoOk(true);
    auto *Erro = new RetornoMensagem2;
    Erro->SetCodigo(12);
    // From here R owns Erro and frees it when it goes out of scope.
    R.SetMensagensErro(ArrayOfRetornoMensagem{Erro});
    const XNode Root = ParseXml(SoapObjectToXml(&R));
    EXPECT_EQ(Root.ChildNames(),
              QStringList({"MensagensErro", "TransacaoOk", "MensagensAviso", "MensagensSucesso", "AnoSMP", "IdSMP",
                           "NumeroSMP"}));
    EXPECT_EQ(Root.Ns, DataNs("/2004/07/ApisulLog.Integracao.Modelo.Retorno"));
    // The inherited element keeps the namespace of the class that declares it, although the root
    // and AnoSMP are in the derived class's namespace.
    EXPECT_EQ(Root.Child("MensagensErro")->Ns, DataNs("/2004/07/ApisulLog.Modelo.Retorno"));
    EXPECT_EQ(Root.Child("AnoSMP")->Ns, DataNs("/2004/07/ApisulLog.Integracao.Modelo.Retorno"));
    const XNode *Item = &Root.Child("MensagensErro")->Children.first();
    EXPECT_EQ(Item->Name, QStringLiteral("RetornoMensagem"));
    EXPECT_EQ(Item->Child("Codigo")->Text, QStringLiteral("12"));

    // A reprogrammed point: the 23 elements of a point, then its status.
    EXPECT_EQ(SMPPontoModeloIntegracao2::ClassInfo.PropCount, 23);
    SMPPontoReprogramacaoModeloIntegracao2 P;
    // Set first, yet written last, since the derived class's own property follows the inherited
    // ones.
    P.SetStatusPonto(2);
    P.SetTempoPermanencia(30);
    P.SetApelido(QStringLiteral("CD"));
    EXPECT_EQ(ParseXml(SoapObjectToXml(&P)).ChildNames(), QStringList({"Apelido", "TempoPermanencia", "StatusPonto"}));
}

TEST_F(RiskManagement, TripDestructionOrder)
{
    using namespace ApisulLogProd;
    auto *Smp = new SMPModeloIntegracao2;
    auto *Driver = new MotoristaModeloIntegracao2;
    auto *Included = new TXSDateTime;
    Driver->SetDataInclusao(Included);
    // The empty slot must neither stop the clean-up nor leave an entry in Destroyed.
    ArrayOfMotoristaModeloIntegracao Drivers(2); // the second slot stays nil
    Drivers[0] = Driver;
    Smp->SetMotoristas(Drivers);
    auto *Point = new SMPPontoModeloIntegracao2;
    auto *Cargo = new SMPPontoCargaModeloIntegracao2;
    auto *Value = new TXSDecimal(QStringLiteral("10.00"));
    Cargo->SetValorCarga(Value);
    Point->SetCargas(ArrayOfSMPPontoCargaModeloIntegracao{Cargo});
    auto *Window = new TXSDateTime;
    Point->SetJanelaFinal(Window);
    Smp->SetPontos(ArrayOfSMPPontoModeloIntegracao{Point});
    auto *Tracker = new RastreadorModeloIntegracao2;
    Smp->SetRastreadores(ArrayOfRastreadorModeloIntegracao{Tracker});
    auto *Vehicle = new VeiculoModeloIntegracao2;
    auto *VehicleTracker = new RastreadorModeloIntegracao2;
    Vehicle->SetRastreadores(ArrayOfRastreadorModeloIntegracao{VehicleTracker});
    Smp->SetVeiculos(ArrayOfVeiculoModeloIntegracao{Vehicle});
    auto *Start = new TXSDateTime;
    Smp->SetDataInicioViagem(Start);

    auto *Result = new RetornoBuscaSMP; // the element class frees the same tree
    Result->SetSMP(Smp);
    auto *Error = new RetornoMensagem2;
    Result->SetMensagensErro(ArrayOfRetornoMensagem{Error});
    delete Result;

    // Children go before their owner, and a class's arrays before its single objects: the cargo
    // before the point's Window, and all four arrays before Start. Error belongs to an inherited
    // array, so it follows Smp. The pointers are dangling by now and may only be compared.
    const QList<const TRemotable *> Expected{Included,       Driver,  Value, Cargo, Window, Point, Tracker,
                                             VehicleTracker, Vehicle, Start, Smp,   Error,  Result};
    EXPECT_EQ(Destroyed, Expected);
}

TEST_F(RiskManagement, DerivedResultFreesItsOwnArraysBeforeItsBasesArrays)
{
    using namespace ApisulLogProd;
    auto *R = new RetornoInsereSMP2;
    auto *Aviso = new RetornoMensagem2, *Sucesso = new RetornoMensagem2, *Erro = new RetornoMensagem2;
    R->SetMensagensErro(ArrayOfRetornoMensagem{Erro});
    // Null slots stand at the end of one array and at the start of the other, so both positions
    // are passed over.
    R->SetMensagensAviso(ArrayOfRetornoMensagem{Aviso, nullptr});
    R->SetMensagensSucesso(ArrayOfRetornoMensagem{nullptr, Sucesso});
    delete R;
    // The derived destructor runs before that of its base, so Erro comes after Aviso and Sucesso
    // although it was set first.
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Aviso, Sucesso, Erro, R}));
}

TEST_F(RiskManagement, NestedDocumentsGoBeforeTheirValue)
{
    using namespace ApisulLogProd;
    auto *Doc = new SMPPontoDocumentoSMPModeloIntegracao2;
    auto *Inner = new SMPPontoDocumentoSMPModeloIntegracao2;
    auto *InnerValue = new TXSDecimal(QStringLiteral("1"));
    Inner->SetValor(InnerValue);
    auto *DocValue = new TXSDecimal(QStringLiteral("2"));
    Doc->SetValor(DocValue);
    // Set after the value but freed before it: the order comes from the destructor, not from the
    // calls. Inner is of the same class, so the rule repeats one level down.
    Doc->SetListDocumentoSMP(ArrayOfSMPPontoDocumentoSMPModeloIntegracao{Inner, nullptr});
    delete Doc;
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({InnerValue, Inner, DocValue, Doc}));
}

TEST_F(RiskManagement, AReplacedObjectIsLeftToTheCaller)
{
    using namespace ApisulLogProd;
    auto *R = new RetornoBuscaTipoCarga2;
    auto *Earlier = new TipoCargaModeloIntegracao2;
    auto *Later = new TipoCargaModeloIntegracao2;
    R->SetTipoCarga(Earlier);
    // The setter drops the earlier pointer without deleting it, so whoever replaces an object has
    // to keep its own pointer to the old one.
    R->SetTipoCarga(Later);
    delete R;
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Later, R}));
    // Deleted only after the comparison, because this too would be recorded in Destroyed.
    delete Earlier;
}

TEST_F(RiskManagement, ASecondInitializationRegistersNothing)
{
    // The suite's set-up has already registered everything, so the calls below are repeats. Both
    // the log and the type registry are counted, across all modules.
    const int Before = int(SoapRegistrationLog().Entries().size());
    const int Types = int(RemClassRegistry()->Entries().size());
    RegistraContratosServico();
    // Also called directly, so the module has to withstand a repeat by itself and not just through
    // the common entry point.
    ApisulLogProd::InitializeModule();
    EXPECT_EQ(SoapRegistrationLog().Entries().size(), Before);
    EXPECT_EQ(RemClassRegistry()->Entries().size(), Types);
}
