// The cargo contract (module WSCargas) as the library's load registers it, held against
// the service's own figures: each routine by kind with its first and last registration,
// name resolution, the port's entries, wire values and the ownership of message trees.
#include "../platform/soap/soapxmltree.h"
#include "contracttest.h"
#include "modulo_posterior.h"

#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapregistrationlog.h"
#include "platform/soap/soapxmlwriter.h"
#include "services/cargo/wscargas.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Holds the cargo module to fixed figures: what it registered at load, how XML names resolve to
// types, what its objects write, and in which order they free what they own. The tests share the
// process-wide registries and log, and read them filtered by module name, so entries logged under
// other names do not disturb the counts. Types are looked up by registered name through
// CargoTypes, and IsElementClass separates contract classes from the element classes derived from
// them. The object tests write with SoapObjectToXml, parse the result with ParseXml, and compare
// the fixture's Destroyed list after deleting a root object.
const QString Cargas = QStringLiteral("WSCargas");
const QString ServiceRoot = QStringLiteral(KORVA_SOAP_ROOT_SERVICE);
const QString ArraysNs = QStringLiteral(KORVA_SOAP_ROOT_SERIALIZATION "/2003/10/Serialization/Arrays");
// Builds a data-contract namespace from its dotted tail: Ns("VUR.WebService") is the root followed
// by /2004/07/VUR.WebService.
QString Ns(const char *Dotted)
{
    return QStringLiteral(KORVA_SOAP_ROOT_DATACONTRACT "/2004/07/") + QLatin1String(Dotted);
}

using Kind = TSoapRegistrationKind;

class Cargo : public ContractTest {};

// The module's registry entries by registered name.
QHash<QString, const TTypeInfo *> CargoTypes()
{
    QHash<QString, const TTypeInfo *> T;
    // The key is the registered name, not the XML name. Several types share an XML name, such as
    // Veiculo3 and Veiculo4, and a hash keyed by it would keep only one of them.
    for (const TRemRegEntry &E : RemClassRegistry()->Entries())
        if (E.Module == Cargas)
            T.insert(E.Name, E.Info);
    return T;
}

// Tells an element class from a contract class by its parent: a contract class derives directly
// from TRemotable, an element class from its contract class. Info must not be null.
bool IsElementClass(const TTypeInfo *Info)
{
    // The kind is tested first because the cast to TRemotableClass is valid only for a class;
    // arrays and enumerations stop at the left side of the &&.
    return Info->Kind == TTypeKind::Class &&
        static_cast<const TRemotableClass *>(Info)->Parent != &TRemotable::ClassInfo;
}

// "element class X" or "enumeration X" as the routines' table names them, else X.
QString Label(const TSoapRegistration &R, const QHash<QString, const TTypeInfo *> &Types)
{
    // value() gives null for an unknown name, in which case the bare name is the label.
    const TTypeInfo *Info = Types.value(R.Name);
    if (!Info)
        return R.Name;
    if (Info->Kind == TTypeKind::Enumeration)
        return QStringLiteral("enumeration ") + R.Name;
    return IsElementClass(Info) ? QStringLiteral("element class ") + R.Name : R.Name;
}
} // namespace

TEST_F(Cargo, TheModuleMakesTheServicesRegistrationsByKind)
{
    const TSoapRegistrationLog &L = SoapRegistrationLog();
    // The eight figures go by kind: interface, action, options, methods, parameters, arrays with
    // enumerations, classes, and item names. They add up to 1 + 1 + 1 + 101 + 187 + 180 + 468 +
    // 117 = 1056, the total checked next.
    ExpectRegistrations(Cargas, {1, 1, 1, 101, 187, 180, 468, 117});
    EXPECT_EQ(L.Count(Cargas), 1056);
    EXPECT_EQ(L.Entries(Cargas).size(), 1056);
    const QList<TSoapRegistration> E = L.Entries(Cargas);
    EXPECT_EQ(E.first().Kind, Kind::Interface) << "the port before the types";
}

// Each routine run again under a scope of its own: the registry refuses every call as a
// repeat, and the log shows what the routine registers, in its order.
TEST_F(Cargo, EachRoutineRegistersWhatItsFiguresSay)
{
    // The expected figures of one routine. Calls is the sum of the five counts before it, for
    // example 3 + 0 + 52 + 45 + 16 = 116 for the second routine. First and Last are written in the
    // form that Label produces.
    struct Figures {
        void (*Routine)();
        int Arrays, Enums, Classes, Elements, Items, Calls;
        const char *First, *Last;
    };
    // The columns tie in with the load's figures: arrays 89 and enumerations 91 make the 180
    // entries, 234 classes and 234 element classes make 468, and the item names add up to 117. A
    // type moved from one routine to another needs both rows changed, while these totals stay the
    // same.
    const Figures Table[] = {
        {&WSCargas::RegisterCargasTypes1, 42, 48, 5, 5, 0, 100, "ArrayOfDocumentacao", "element class Proprietario"},
        {&WSCargas::RegisterCargasTypes2, 3, 0, 52, 45, 16, 116, "TipoComunicacaoRastreador2",
         "element class AlteracaoPedido"},
        {&WSCargas::RegisterCargasTypes3, 0, 0, 50, 50, 22, 122, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2",
         "element class BookingPortageRoutingInformation"},
        {&WSCargas::RegisterCargasTypes4, 2, 42, 28, 28, 9, 109, "BookingPortageFreight2",
         "enumeration StatusPedidoEmbarcador"},
        {&WSCargas::RegisterCargasTypes5, 25, 1, 41, 33, 30, 130, "enumeration StatusEXP",
         "element class ModalAereoManuseio"},
        {&WSCargas::RegisterCargasTypes6, 12, 0, 46, 42, 33, 133, "NotaFiscal6", "element class FreteValor"},
        {&WSCargas::RegisterCargasTypes7, 5, 0, 12, 31, 7, 55, "ISS2", "element class Carregamento2"},
    };
    // Fetched once, before the replay. The replayed calls are refused, so the set of types does
    // not change during the loop.
    const auto Types = CargoTypes();
    QList<TSoapRegistration> Replayed;
    int Routine = 0;
    for (const Figures &F : Table) {
        ++Routine;
        SCOPED_TRACE(Routine);
        const QString Scope = QStringLiteral("WSCargas routine %1").arg(Routine);
        {
            // Registrations made while S lives are logged under the routine's own scope name,
            // apart from the entries of the load. The inner block ends the scope before the log is
            // read.
            TSoapModuleScope S(Scope);
            F.Routine();
        }
        const QList<TSoapRegistration> E = SoapRegistrationLog().Entries(Scope);
        int Arrays = 0, Enums = 0, Classes = 0, Elements = 0, Items = 0;
        for (const TSoapRegistration &R : E) {
            // A refused call is the expected outcome. An accepted one would mean that the routine
            // registers something the load did not.
            EXPECT_FALSE(R.Accepted) << R.Name.toStdString() << " was not registered at load";
            // Item names are sorted out first because their Name is not the name of a type and
            // could not be looked up in Types.
            if (R.Kind == Kind::ExternalPropName)
                ++Items;
            else if (const TTypeInfo *Info = Types.value(R.Name)) {
                // The comparisons add 0 or 1, so a type raises exactly one of the four counters.
                Arrays += Info->Kind == TTypeKind::Array;
                Enums += Info->Kind == TTypeKind::Enumeration;
                Classes += Info->Kind == TTypeKind::Class && !IsElementClass(Info);
                Elements += IsElementClass(Info);
            } else
                ADD_FAILURE() << R.Name.toStdString() << " is no type of the module";
        }
        EXPECT_EQ(Arrays, F.Arrays);
        EXPECT_EQ(Enums, F.Enums);
        EXPECT_EQ(Classes, F.Classes);
        EXPECT_EQ(Elements, F.Elements);
        EXPECT_EQ(Items, F.Items);
        // An ASSERT, since first() and last() need a list that is not empty.
        ASSERT_EQ(E.size(), F.Calls);
        EXPECT_EQ(Label(E.first(), Types), QLatin1String(F.First));
        EXPECT_EQ(Label(E.last(), Types), QLatin1String(F.Last));
        // Keeps the entries of the seven routines in one sequence, to be compared with the load as
        // a whole.
        Replayed += E;
    }
    // The load ran the seven routines one after another, right after the port.
    const QList<TSoapRegistration> All = SoapRegistrationLog().Entries(Cargas);
    // Takes the last 765 entries of the load. The 1056 - 765 = 291 entries in front must be the
    // port's: 3 for the interface, 101 methods and 187 parameters.
    const QList<TSoapRegistration> Loaded = All.mid(All.size() - Replayed.size());
    ASSERT_EQ(Replayed.size(), 765);
    EXPECT_EQ(All.size() - Loaded.size(), 3 + 101 + 187) << "the port's entries";
    for (int I = 0; I < Loaded.size(); ++I) {
        // Stops at the first difference. One missing or extra entry would shift everything behind
        // it and bury the cause under hundreds of failures.
        if (Loaded[I].Name != Replayed[I].Name || Loaded[I].Kind != Replayed[I].Kind) {
            ADD_FAILURE() << "registration " << I << ": " << Loaded[I].Name.toStdString() << " at load, "
                          << Replayed[I].Name.toStdString() << " in the routines";
            break;
        }
    }
}

TEST_F(Cargo, ItemNamesFollowTheirClassAndElementClassesComeAfterTheirs)
{
    const auto Types = CargoTypes();
    const QList<TSoapRegistration> E = SoapRegistrationLog().Entries(Cargas);
    // Holds the types met so far, which is how the order of registration is checked within one
    // pass.
    QSet<const TTypeInfo *> Seen;
    int Renamed = 0;
    for (int I = 0; I < E.size(); ++I) {
        if (E[I].Kind == Kind::ExternalPropName) {
            // A class may have several item names in a row, so an entry may also follow another of
            // its own kind. The first of such a run must come directly after the class it names.
            EXPECT_TRUE(E[I - 1].Kind == Kind::ExternalPropName ||
                        (E[I - 1].Kind == Kind::XSClass && E[I - 1].Name == E[I].Subject))
                << E[I].Name.toStdString() << " of " << E[I].Subject.toStdString() << " does not follow its class";
            continue;
        }
        if (E[I].Kind != Kind::XSClass)
            continue;
        const TTypeInfo *Info = Types.value(E[I].Name);
        // IsElementClass reads through the pointer, so an unknown name has to end the test here.
        ASSERT_NE(Info, nullptr);
        if (IsElementClass(Info)) {
            // The contract class must already have been met. Names resolve to the first
            // registration, so an element class registered earlier would take the shared XML name
            // from its contract class.
            EXPECT_TRUE(Seen.contains(static_cast<const TRemotableClass *>(Info)->Parent)) << E[I].Name.toStdString();
        }
        Seen.insert(Info);
    }
    // Element classes and the numbered arrays and enumeration pass the XML name.
    int Numbered = 0;
    // This pass reads the registry, not the log, because the explicit XML name is kept in the
    // entry's ExtName. Entries without one are skipped.
    for (const TRemRegEntry &R : RemClassRegistry()->Entries()) {
        if (R.Module != Cargas || R.ExtName.isEmpty())
            continue;
        // The two sums split the entries by kind: Renamed takes element classes, Numbered takes
        // arrays and enumerations. A contract class with an explicit name would be in neither.
        Renamed += IsElementClass(R.Info);
        Numbered += R.Info->Kind != TTypeKind::Class;
    }
    EXPECT_EQ(Renamed, 19);
    EXPECT_EQ(Numbered, 14);
    EXPECT_EQ(RemClassRegistry()->ArrayItemName(&WSCargas::Veiculo4::ClassInfo, QStringLiteral("Reboques")),
              QStringLiteral("Veiculo"));
    EXPECT_EQ(RemClassRegistry()->ArrayItemName(&WSCargas::Veiculo3::ClassInfo, QStringLiteral("Reboques")),
              QStringLiteral("Veiculo"));
    // GetExternalPropName returns the whole bracketed attribute text, while ArrayItemName above
    // returns only the name inside it.
    EXPECT_EQ(RemClassRegistry()->GetExternalPropName(&WSCargas::Veiculo4::ClassInfo, QStringLiteral("Anexos")),
              QStringLiteral("[ArrayItemName=\"Anexo\"]"));
}

TEST_F(Cargo, NamesResolveToTheTypeRegisteredFirst)
{
    using namespace WSCargas;
    // One lookup by namespace and XML name, with the type it must find.
    struct Case {
        const char *Ns; // dotted name, or null for the serialization arrays
        const char *Name;
        const TTypeInfo *Expected;
    };
    // Many names occur in more than one namespace: Carga is Carga4 under one and Carga3 under
    // another, and UnidadeMedida is a class in one and an enumeration in the other. The lookup
    // must therefore use both parts of the key. A namespace that differs only in its tail, such as
    // Carga against Carga.Resumo, is still a different one.
    const Case Cases[] = {
        {"Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo", &Veiculo4::ClassInfo},
        {"Dominio.ObjetosDeValor.WebService.Rest", "Veiculo", &Veiculo3::ClassInfo},
        {"Dominio.ObjetosDeValor.WebService.Carga", "Carga", &Carga4::ClassInfo},
        {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Carga", &Carga3::ClassInfo},
        {"Dominio.ObjetosDeValor.WebService.Carga", "Pedido", &Pedido7::ClassInfo},
        {"Dominio.ObjetosDeValor.WebService.Carga", "NotaFiscal", &NotaFiscal4::ClassInfo},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal", &NotaFiscal5::ClassInfo},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa", &Empresa3::ClassInfo},
        {"Dominio.ObjetosDeValor", "Empresa", &Empresa4::ClassInfo},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida", &UnidadeMedida3::ClassInfo},
        {"Dominio.Enumeradores", "UnidadeMedida", &UnidadeMedida2_TypeInfo},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "ArrayOfDiaSemana", &ArrayOfDiaSemana_TypeInfo},
        {"Dominio.ObjetosDeValor.Embarcador.Documentos", "ArrayOfProtocolos", &ArrayOfProtocolos_TypeInfo},
        {"Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfProtocolos", &ArrayOfProtocolos2_TypeInfo},
        {"VUR.WebService", "RetornoOfCargaVQbIXuKl", &RetornoOfCargaVQbIXuKl2::ClassInfo},
        {"VUR.WebService", "RetornoOfCargapqvO6z3K", &RetornoOfCargapqvO6z3K2::ClassInfo},
        {nullptr, "ArrayOfanyType", &ArrayOfanyType_TypeInfo},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString URI = C.Ns ? Ns(C.Ns) : ArraysNs;
        EXPECT_EQ(RemClassRegistry()->URIToInfo(URI, QLatin1String(C.Name)), C.Expected) << (C.Ns ? C.Ns : "");
    }

    // Every class and element class of the module resolves, by its XML name and
    // namespace, to its contract class: an element class never wins over its class.
    int Checked = 0;
    for (const TRemRegEntry &E : RemClassRegistry()->Entries()) {
        if (E.Module != Cargas || E.Info->Kind != TTypeKind::Class)
            continue;
        const auto *Class = static_cast<const TRemotableClass *>(E.Info);
        // For an element class the expected answer is its parent, for a contract class the class
        // itself. Both are looked up by the same pair of namespace and XML name.
        const TRemotableClass *Contract = IsElementClass(Class) ? Class->Parent : Class;
        EXPECT_EQ(RemClassRegistry()->URIToClass(E.URI, E.XMLName()), Contract) << E.Name.toStdString();
        QString URI, Name;
        // The way back is checked on the class itself, not on Contract: an element class loses the
        // lookup by name but must still know its own namespace and name.
        ASSERT_TRUE(RemClassRegistry()->TypeInfoToXSD(Class, URI, Name));
        EXPECT_EQ(URI, E.URI);
        EXPECT_EQ(Name, E.XMLName());
        ++Checked;
    }
    // Proves that the loop went over the full module: 234 contract classes and 234 element
    // classes. With a filter that matched nothing, the loop would pass without checking anything.
    EXPECT_EQ(Checked, 468);
}

// A module loaded after cargo that declares names of cargo's in the same namespaces (as
// the NF-e module will): its registrations are made, but the names stay cargo's.
TEST_F(Cargo, ALaterModulesSameNamesStayTheCargoModules)
{
    // Adds types to the shared registry, but under another module name. The figures taken
    // elsewhere in these tests are filtered on WSCargas and do not change.
    ModuloPosterior::InitializeModule();
    const TSoapRegistrationLog &L = SoapRegistrationLog();
    // The counts show that the later registrations were really made. Without them, the lookups
    // below would also succeed if nothing had been registered.
    EXPECT_EQ(L.Count(QStringLiteral("ModuloPosterior"), Kind::XSClass), 2);
    EXPECT_EQ(L.Count(QStringLiteral("ModuloPosterior"), Kind::XSInfo), 1);
    // Two lookups, one for a class and one for an enumeration, since the first registration has to
    // win for both kinds.
    EXPECT_EQ(RemClassRegistry()->URIToClass(Ns("Dominio.ObjetosDeValor.Embarcador.Frota"), QStringLiteral("Veiculo")),
              &WSCargas::Veiculo4::ClassInfo);
    EXPECT_EQ(RemClassRegistry()->URIToInfo(Ns("Dominio.Enumeradores"), QStringLiteral("UnidadeMedida")),
              &WSCargas::UnidadeMedida2_TypeInfo);
    // The later module's own classes still know their XML name.
    QString URI, Name;
    ASSERT_TRUE(RemClassRegistry()->TypeInfoToXSD(&ModuloPosterior::Veiculo9::ClassInfo, URI, Name));
    EXPECT_EQ(URI, Ns("Dominio.ObjetosDeValor.Embarcador.Frota"));
    EXPECT_EQ(Name, QStringLiteral("Veiculo"));
}

TEST_F(Cargo, ThePortAndItsParameterEntries)
{
    TIntfRegEntry E;
    ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(&WSCargas::ICargas::InterfaceInfo, E));
    EXPECT_EQ(E.Name, QStringLiteral("ICargas"));
    EXPECT_EQ(E.GUID, QStringLiteral("{84AE44A1-D31A-3469-0250-07F89224BC94}"));
    EXPECT_EQ(E.Namespace, ServiceRoot);
    EXPECT_EQ(E.WSDLEncoding, QStringLiteral("utf-8"));
    EXPECT_TRUE(E.InvokeOptions & ioDocument);
    // The action is the service root, the port's name and the operation, joined without adding a
    // slash after the root.
    EXPECT_EQ(InvRegistry()->GetActionURIOfInfo(&WSCargas::ICargas::InterfaceInfo, QStringLiteral("AdicionarCarga")),
              ServiceRoot + QStringLiteral("ICargas/AdicionarCarga"));
    // One entry per MethodInfo registration, the 101 of the load. The ASSERT also guards the fixed
    // index 48 read below.
    ASSERT_EQ(E.Methods.size(), 101);
    EXPECT_EQ(E.Methods.first().Name, QStringLiteral("GerarEncaixeRetira"));
    // A position in the middle is checked as well as both ends, so a reordering that leaves first
    // and last in place can still be noticed.
    EXPECT_EQ(E.Methods[48].Name, QStringLiteral("AverbarCarga"));
    EXPECT_EQ(E.Methods.last().Name, QStringLiteral("AtualizarPrevisaoEntrega"));

    int Params = 0;
    QStringList WithoutParameters;
    const QString Vur = QStringLiteral("[Namespace=\"%1\"]").arg(Ns("VUR.WebService"));
    for (const TMethodRegEntry &M : E.Methods) {
        SCOPED_TRACE(M.Name.toStdString());
        // The result's name is made from the operation's: AverbarCarga must give
        // [ReturnName="AverbarCargaResult"].
        EXPECT_EQ(M.ReturnName, QStringLiteral("[ReturnName=\"%1Result\"]").arg(M.Name));
        EXPECT_EQ(M.XMLOptions, 5);
        // last() needs an entry. The result itself is registered as a parameter, so even an
        // operation without registered parameters has one.
        ASSERT_FALSE(M.Params.isEmpty());
        // The result must be the last entry of its method, in the VUR.WebService namespace. Check
        // below relies on this when it expects one entry more than it is given.
        EXPECT_EQ(M.Params.last().Name, M.Name + QStringLiteral("Result"));
        EXPECT_EQ(M.Params.last().Namespace, Vur);
        EXPECT_EQ(M.Params.last().XMLOptions, 4);
        Params += int(M.Params.size());
        // A size of 1 means that the result is the only entry.
        if (M.Params.size() == 1)
            WithoutParameters << M.Name;
    }
    // Results are part of the sum: 101 results and 86 parameters give the 187 ParamInfo
    // registrations of the load.
    EXPECT_EQ(Params, 187);

    // Operations whose parameters are all left unregistered register their result only.
    for (const char *Op : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                           "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado",
                           "InformarSeparacaoMercadoria", "FecharCarga", "BuscarPreCarga"}) {
        EXPECT_TRUE(WithoutParameters.contains(QLatin1String(Op))) << Op;
    }

    // One expected parameter. Namespace holds the complete bracketed text, which may also carry an
    // array item name, and it is empty when nothing was registered for it.
    struct Entry {
        const char *Name;
        QString Namespace;
        int Flags;
    };
    // Compares the parameters of one operation in order. A failed ASSERT leaves only the lambda,
    // so the calls after it still run.
    auto Check = [&](const char *Op, const QList<Entry> &Want) {
        SCOPED_TRACE(Op);
        const TMethodRegEntry *M = nullptr;
        for (const TMethodRegEntry &X : E.Methods)
            if (X.Name == QLatin1String(Op))
                M = &X;
        ASSERT_NE(M, nullptr);
        // The + 1 is the result entry, which the callers leave out of their lists. The size must
        // match before the loop reads by index.
        ASSERT_EQ(M->Params.size(), Want.size() + 1);
        for (int I = 0; I < Want.size(); ++I) {
            EXPECT_EQ(M->Params[I].Name, QLatin1String(Want[I].Name));
            EXPECT_EQ(M->Params[I].Namespace, Want[I].Namespace) << Want[I].Name;
            EXPECT_EQ(M->Params[I].XMLOptions, Want[I].Flags) << Want[I].Name;
        }
    };
    const QString None;
    // The three parameters show both forms: text without a namespace and with flags 4, and the
    // enumeration forma with the namespace of its type and flags 0.
    Check("AverbarCarga",
          {{"numeroBooking", None, 4},
           {"numeroOrgemServico", None, 4},
           {"forma", QStringLiteral("[Namespace=\"%1\"]").arg(Ns("Dominio.Enumeradores")), 0}});
    Check("CriarFaixaTemperatura", {{"codigoIntegracao", None, 4}, {"descricao", None, 4}});
    Check("AtualizarFaixaTemperatura",
          {{"codigoIntegracao", None, 4}, {"descricao", None, 4}, {"faixaInicial", None, 4}, {"faixaFinal", None, 4}});
    // An array parameter carries two settings in one pair of brackets: the namespace of its items
    // and the element name used for each item.
    Check("AtualizarPLPeObejtoPostalCorreios",
          {{"postagensCorreios",
            QStringLiteral("[Namespace=\"%1\", ArrayItemName=\"PostagemCorreios\"]")
                .arg(Ns("Dominio.ObjetosDeValor.WebService.Carga")),
            4}});
    // An array of plain numbers takes the shared serialization namespace, and its items are named
    // after the simple type, int.
    Check("AgruparCargas",
          {{"ProtocoloCargas", QStringLiteral("[Namespace=\"%1\", ArrayItemName=\"int\"]").arg(ArraysNs), 4}});
    // Two parameters of one operation may come from different namespaces, so the namespace has to
    // be held per parameter and not per method.
    Check("AtualizarStatusPreCarga",
          {{"protocolo", QStringLiteral("[Namespace=\"%1\"]").arg(Ns("Dominio.ObjetosDeValor.WebService.Carga")), 4},
           {"etapas",
            QStringLiteral("[Namespace=\"%1\", ArrayItemName=\"AtualizacaoStatusEtapa\"]")
                .arg(Ns("Dominio.ObjetosDeValor.WebService.GestaoPatio")),
            4}});
    Check("BuscarCargasPorTransportadorV2", {{"naoRetornarCargasComplementares", None, 4}});
    Check(
        "GerarCarregamento",
        {{"carregamento", QStringLiteral("[Namespace=\"%1\"]").arg(Ns("Dominio.ObjetosDeValor.Embarcador.Carga")), 4}});
}

TEST_F(Cargo, EnumerationValuesTravelAsTheirNamesAccentsIncluded)
{
    using namespace WSCargas;
    // Make builds a new object with one enumeration property set. Element and Wire are the element
    // name and text expected for it, and Ordinal is the value's position in Info.
    struct Case {
        const char *Name;
        std::function<TRemotable *()> Make;
        const char *Element;
        const char *Wire; // UTF-8
        const TEnumInfo *Info;
        int Ordinal;
    };
    // The names include accents and underscores, both of which must reach the wire unchanged. The
    // last case sets the value with ordinal 0: having been set explicitly, it must be written
    // although it equals the default.
    const Case Cases[] = {
        {"Poupança",
         [] {
             auto *D = new DadosBancarios2;
             D->SetTipoContaBanco(TipoContaBanco::Poupança);
             return D;
         },
         "TipoContaBanco", "Poupança", &TipoContaBanco_TypeInfo, 2},
        {"LançamentoDeLinhas",
         [] {
             auto *N = new Navio2;
             N->SetTipoEmbarcacao(TipoEmbarcacao::LançamentoDeLinhas);
             return N;
         },
         "TipoEmbarcacao", "LançamentoDeLinhas", &TipoEmbarcacao_TypeInfo, 50},
        {"A_Pagar",
         [] {
             auto *P = new Pedido7;
             P->SetTipoPagamento(TipoPagamento::A_Pagar);
             return P;
         },
         "TipoPagamento", "A_Pagar", &TipoPagamento_TypeInfo, 1},
        {"M3_ST",
         [] {
             auto *Q = new QuantidadeCarga2;
             Q->SetUnidade(UnidadeMedida2::M3_ST);
             return Q;
         },
         "Unidade", "M3_ST", &UnidadeMedida2_TypeInfo, 6},
        {"the first value, set",
         [] {
             auto *D = new DadosBancarios2;
             D->SetTipoContaBanco(TipoContaBanco::Nenhum);
             return D;
         },
         "TipoContaBanco", "Nenhum", &TipoContaBanco_TypeInfo, 0},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        // The factory returns a raw pointer, so the unique_ptr takes it over and frees the object
        // at the end of each round.
        std::unique_ptr<TRemotable> O(C.Make());
        const QByteArray Bytes = SoapObjectToXml(O.get()).toUtf8();
        // Searches the raw bytes for the name between > and <. After parsing, a character
        // reference would look the same as the letter, so only this check shows that ç goes out as
        // UTF-8 text.
        EXPECT_TRUE(Bytes.contains(QByteArray(">") + C.Wire + "<")) << "written as UTF-8 text";
        const XNode Root = ParseXml(QString::fromUtf8(Bytes));
        // The one property that was set must be the only element, so that Children[0] below is the
        // right one.
        ASSERT_EQ(Root.ChildNames(), QStringList({QLatin1String(C.Element)}));
        const QString Text = Root.Children[0].Text;
        EXPECT_EQ(Text, QString::fromUtf8(C.Wire));
        // Read back: the text names the value's ordinal in its enumeration.
        int Read = -1;
        // Read stays -1 when no name matches, which equals no expected ordinal.
        for (int I = 0; I < C.Info->Count; ++I)
            if (QString::fromUtf8(C.Info->Values[I]) == Text)
                Read = I;
        EXPECT_EQ(Read, C.Ordinal);
    }
    // The last ordinal is one below the count, 116 against 117, so Deca must be the final value. A
    // value inserted or dropped in the long list shifts one of the two figures.
    EXPECT_EQ(TipoIntegracao_TypeInfo.Count, 117);
    EXPECT_EQ(int(TipoIntegracao::Deca), 116);
    // "Todos" of two enumerations: different values written as the same text.
    EXPECT_STREQ(TipoCTE_TypeInfo.Values[int(TipoCTE::Todos)], StatusMDFe_TypeInfo.Values[int(StatusMDFe::Todos)]);
    // The counterpart of the last case above: the getter gives Nenhum in both, but here no setter
    // ran and nothing is written. Being set is therefore tracked apart from the value.
    DadosBancarios2 Fresh;
    EXPECT_EQ(Fresh.TipoContaBanco(), TipoContaBanco::Nenhum);
    EXPECT_TRUE(ParseXml(SoapObjectToXml(&Fresh)).Children.isEmpty());
}

// Booking classes write every property unassigned; every other class of the module
// writes nothing until a setter ran.
TEST_F(Cargo, ANewObjectWritesOnlyItsAlwaysWrittenProperties)
{
    // Names of contract classes. An element class is matched through its parent, so it needs no
    // line of its own.
    const QSet<QString> Booking{"Booking2",
                                "BookingContainer2",
                                "BookingContainerDetails2",
                                "BookingPortage2",
                                "BookingPortageCargoDetails2",
                                "BookingPortageFreight2",
                                "BookingPortageRoutingInformation2",
                                "BookingStatus2",
                                "BookingStatusAir2",
                                "BookingStatusMaritme2"};
    int Checked = 0, AlwaysWritten = 0;
    for (const TRemRegEntry &E : RemClassRegistry()->Entries()) {
        if (E.Module != Cargas || E.Info->Kind != TTypeKind::Class)
            continue;
        const auto *Class = static_cast<const TRemotableClass *>(E.Info);
        const TRemotableClass *Contract = IsElementClass(Class) ? Class->Parent : Class;
        // The object is made through the class description, so every class of the module can be
        // covered without naming it. The unique_ptr frees it after each round.
        std::unique_ptr<TRemotable> O(Class->Create());
        // The created object must report the very class it was asked for. An element class that
        // created its parent would be caught here.
        ASSERT_EQ(O->ClassType(), Class);
        const XNode Root = ParseXml(SoapObjectToXml(O.get()));
        EXPECT_EQ(Root.Name, E.XMLName());
        if (Booking.contains(QString::fromUtf8(Contract->Name))) {
            QStringList Names;
            for (int I = 0; I < Contract->PropCount; ++I)
                Names << QString::fromUtf8(Contract->Props[I].Name);
            // The element names must equal the class's property table, including the order, with
            // nothing left out for being unset.
            EXPECT_EQ(Root.ChildNames(), Names) << E.Name.toStdString();
            // Counted for contract classes only. An element class writes the same properties
            // again, and counting both would double the 56 expected at the end.
            if (Contract == Class)
                AlwaysWritten += int(Root.Children.size());
        } else {
            EXPECT_TRUE(Root.Children.isEmpty()) << E.Name.toStdString();
        }
        ++Checked;
    }
    // Guards against a filter that skips classes: all 468 must have been created and written.
    EXPECT_EQ(Checked, 468);
    EXPECT_EQ(AlwaysWritten, 56);
}

TEST_F(Cargo, RecursiveRecordsFreeTheirTreeArraysFirst)
{
    using namespace WSCargas;
    // A vehicle with trailers of its own class, one of which has a trailer of its own.
    auto *Vehicle = new Veiculo4;
    auto *Trailer = new Veiculo4, *Second = new Veiculo4, *Inner = new Veiculo4;
    // Gives the first trailer a trailer of its own, so that freeing has to go down two levels
    // through the same class.
    Trailer->SetReboques(ArrayOfVeiculo2{Inner});
    auto *Attachment = new Anexo2;
    auto *Tank = new TXSDecimal(QStringLiteral("300.5"));
    auto *Model = new Modelo2;
    auto *Owner = new Proprietario2;
    auto *Supplier = new Pessoa2;
    auto *Toll = new TXSDecimal(QStringLiteral("12.30"));
    Owner->SetValorValePedagio(Toll); // set before the supplier: the order is the table's
    Owner->SetFornecedorValePedagio(Supplier);
    Vehicle->SetProprietario(Owner);
    Vehicle->SetModelo(Model);
    Vehicle->SetCapacidadeMaximaTanque(Tank);
    // The null slot in the middle must be passed over when the array is freed, and Second behind
    // it must still be reached.
    Vehicle->SetReboques(ArrayOfVeiculo2{Trailer, nullptr, Second});
    Vehicle->SetAnexos(ArrayOfAnexo{Attachment});
    delete Vehicle;
    // Arrays go first, attachments before trailers, although the trailers were set first. Inner
    // goes before the Trailer that holds it. Then come the single objects Tank and Model, and
    // Owner after its own Supplier and Toll. The order comes from the class, not from the order of
    // the setter calls.
    EXPECT_EQ(
        Destroyed,
        QList<const TRemotable *>({Attachment, Inner, Trailer, Second, Tank, Model, Supplier, Toll, Owner, Vehicle}));

    // A frontier refers to the one on the other side, which refers to a third.
    Destroyed.clear();
    // Here holds There, and There holds Third: a chain of the same class without a way back, so
    // deletion comes to an end.
    auto *Here = new Fronteira2, *There = new Fronteira2, *Third = new Fronteira2;
    auto *Place = new Localidade2;
    auto *Country = new Pais2;
    Place->SetPais(Country);
    Here->SetLocalidade(Place);
    Here->SetFronteiraOutroLado(There);
    There->SetFronteiraOutroLado(Third);
    delete Here;
    // The neighbouring frontier goes before the place, although the place was set first, and the
    // chain is freed from its far end: Third, There, then Country, Place and Here.
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Third, There, Country, Place, Here}));

    // The complete cargo frees its orders (sixth property) before its branch (third).
    Destroyed.clear();
    auto *Complete = new CargaIntegracaoCompleta2;
    auto *Branch = new Filial4;
    auto *Order = new Pedido7;
    Complete->SetFilial(Branch);
    Complete->SetPedidos(ArrayOfPedido{Order});
    delete Complete;
    // Order goes before Branch although Branch was set first, which shows that the array is
    // handled ahead of the single object.
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Order, Branch, Complete}));

    // Booking: always-written objects, freed in the class's own order.
    Destroyed.clear();
    auto *Portage = new BookingPortage2;
    auto *Details = new BookingPortageCargoDetails2;
    auto *Freight = new BookingPortageFreight2;
    auto *Routing = new BookingPortageRoutingInformation2;
    // The three objects are assigned through the properties themselves, and the portage becomes
    // their owner just as it would through a setter.
    Portage->CargoDetails() = Details;
    Portage->Freight() = Freight;
    Portage->RoutingInformation() = Routing;
    delete Portage;
    // Details was assigned first and is freed last of the three, so neither the order of
    // assignment nor its simple reverse explains the result.
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Freight, Routing, Details, Portage}));

    // An envelope frees the whole answer: summary cargo, its orders, both document lists.
    Destroyed.clear();
    auto *Answer = new RetornoOfCargapqvO6z3K2;
    auto *Summary = new Carga3;
    auto *SummaryOrder = new Pedido6;
    auto *Cte = new Documento2, *Nfse = new Documento2;
    SummaryOrder->SetNFSe(ArrayOfDocumento{Nfse});
    // The leading null slot must not stop the release of the document behind it.
    SummaryOrder->SetCTe(ArrayOfDocumento{nullptr, Cte});
    Summary->SetPedidos(ArrayOfPedido3{SummaryOrder});
    Answer->SetObjeto(Summary);
    delete Answer;
    // Cte goes before Nfse although its list was set second. One delete of the envelope reaches
    // four levels down, and each owner follows what it holds.
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Cte, Nfse, SummaryOrder, Summary, Answer}));
}

TEST_F(Cargo, EnvelopeObjectsHeldByValueAreNotNillable)
{
    using namespace WSCargas;
    // Index 3 is the fourth property. The envelopes for int and boolean hold a plain value there,
    // which cannot be nil, so only the optional flag is set; the string envelope adds nillable.
    // The enumeration below follows the plain values.
    EXPECT_EQ(RetornoOfint2::ClassInfo.Props[3].Flags, pfOptional);
    EXPECT_EQ(RetornoOfboolean2::ClassInfo.Props[3].Flags, pfOptional);
    EXPECT_EQ(RetornoOfstring2::ClassInfo.Props[3].Flags, pfOptional | pfNillable);
    EXPECT_EQ(RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2::ClassInfo.Props[3].Kind, TPropKind::Enumeration);
    EXPECT_EQ(RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2::ClassInfo.Props[3].Flags, pfOptional);
    RetornoOfboolean2 Answer;
    EXPECT_TRUE(ParseXml(SoapObjectToXml(&Answer)).Children.isEmpty());
    // Setting false explicitly must write the element. The fresh envelope above holds no set value
    // and writes nothing, so the receiver can tell "false" from "no answer".
    Answer.SetObjeto(false);
    const XNode Root = ParseXml(SoapObjectToXml(&Answer));
    ASSERT_EQ(Root.ChildNames(), QStringList({"Objeto"}));
    EXPECT_EQ(Root.Children[0].Text, QStringLiteral("false"));
    EXPECT_EQ(Root.Ns, Ns("VUR.WebService"));
}

TEST_F(Cargo, ASecondInitializationRegistersNothing)
{
    // Calls refused as repeats are logged too, as the replay of the routines shows. An unchanged
    // count therefore means that the routines did not run again, not merely that the registry
    // turned them away.
    const int Before = int(SoapRegistrationLog().Entries(Cargas).size());
    WSCargas::InitializeModule();
    // Finalizing in between must not clear the way for a new round: the second InitializeModule
    // has to leave the log as it was.
    WSCargas::FinalizeModule();
    WSCargas::InitializeModule();
    EXPECT_EQ(SoapRegistrationLog().Entries(Cargas).size(), Before);
}
