// The NF-e port's contract (module WSNFe) as the library's load registers it, held
// against the service's own tables (tests/services/tables/): every type registration in
// its order with its name, XML name, namespace and kind, the item names, every class's
// properties, the three routines' figures, resolution against the cargo module, wire
// values and the ownership of message trees.
#include "../platform/soap/soapxmltree.h"
#include "contracttables.h"
#include "contracttest.h"
#include "fixture/raises.h"

#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapregistrationlog.h"
#include "platform/soap/soapxmlwriter.h"
#include "services/fiscal/wsnfe.h"

#include <gtest/gtest.h>

#include <QSet>

#include <tuple>

namespace {
// The module name under which these tests read the log and the registry. It has to match the name
// the load registers under, or the filters below find nothing.
const QString NFe = QStringLiteral("WSNFe");
// Turns a dotted contract name into its full namespace, so Ns("VUR.WebService") ends in
// /2004/07/VUR.WebService. The macro has to expand to a string literal, because it is joined to
// the path at compile time. Namespaces outside /2004/07/, such as /Message, go through TableNs
// instead.
QString Ns(const char *Dotted)
{
    return QStringLiteral(KORVA_SOAP_ROOT_DATACONTRACT "/2004/07/") + QLatin1String(Dotted);
}
using Kind = TSoapRegistrationKind;

// Adds nothing to ContractTest; it gives these tests a suite name of their own.
class NFeContract : public ContractTest {};

// The module's type registrations as the log has them (the port's entries are not the
// type registration's).
QList<TSoapRegistration> TypeRegistrations()
{
    // Keeps the log's order, which the tests compare position by position. Refused calls are kept
    // as well, so a repeat logged under this module would show up as a wrong size or a false
    // Accepted.
    QList<TSoapRegistration> Out;
    for (const TSoapRegistration &R : SoapRegistrationLog().Entries(NFe))
        if (R.Kind == Kind::XSInfo || R.Kind == Kind::XSClass || R.Kind == Kind::ExternalPropName)
            Out << R;
    return Out;
}

// One line of the registration table in either of two shapes. An item row leaves Number and Name
// empty, and any other row leaves the last four fields empty; the first test relies on the empty
// Name to choose its trace label.
struct Row {
    QString Number, Name, Kind, XmlName, Path; // Kind: array:T, enum:N, class, element:C, item
    QString Class, Prop, Array, Item;          // item rows
};

QList<Row> RegistrationTable()
{
    // The order of the lines is the expected order of registration, so rows are appended as read
    // and never sorted or grouped.
    QList<Row> Rows;
    for (const QString &L : TableLines(QStringLiteral("wsnfe_registrations.txt"))) {
        // Runs of spaces count as one separator, so columns may be padded. Every line needs at
        // least five words, since both shapes read up to W[4] without checking the length.
        const QStringList W = L.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // In an item line the first word is the marker itself, and class, property, array type and
        // item name follow it. In other lines the first word is the number.
        if (W[0] == QLatin1String("item"))
            Rows.append({QString(), QString(), QStringLiteral("item"), QString(), QString(), W[1], W[2], W[3], W[4]});
        else
            Rows.append({W[0], W[1], W[2], W[3], W[4], {}, {}, {}, {}});
    }
    return Rows;
}
} // namespace

// Walks the table and the log in step, so a registration that is missing, added or moved fails at
// its position. Each type is then looked up by name and its type information compared with the
// row.
TEST_F(NFeContract, TheTypeRegistrationIsTheServicesTableInItsOrder)
{
    const QList<Row> Rows = RegistrationTable();
    const QList<TSoapRegistration> Log = TypeRegistrations();
    // 286 is 254 type entries plus 32 item names. Both sizes are asserted before the loop because
    // it uses one index for the two lists.
    ASSERT_EQ(Rows.size(), 286);
    ASSERT_EQ(Log.size(), Rows.size());
    const auto Types = ModuleEntries(NFe);
    for (int I = 0; I < Rows.size(); ++I) {
        const Row &W = Rows[I];
        const TSoapRegistration &R = Log[I];
        // Item rows have no name, so the trace shows class and property for them, and the type's
        // name for the rest.
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(W.Number, W.Name.isEmpty() ? W.Class + '.' + W.Prop : W.Name).toStdString());
        // A refused call is logged too, so presence in the log alone does not prove that the type
        // was registered.
        EXPECT_TRUE(R.Accepted);
        // Item names stand in the same sequence as the types, so their place between the type
        // registrations is checked as well.
        if (W.Kind == QLatin1String("item")) {
            ASSERT_EQ(R.Kind, Kind::ExternalPropName);
            EXPECT_EQ(R.Subject, W.Class);
            EXPECT_EQ(R.Name, W.Prop);
            // The assertion has to come before the cast below, which reads the property list
            // through this pointer.
            const TTypeInfo *Class = Types.value(W.Class).Info;
            ASSERT_NE(Class, nullptr);
            // The registry returns the item name wrapped in an attribute text: for the item
            // Veiculo it is [ArrayItemName="Veiculo"].
            EXPECT_EQ(RemClassRegistry()->GetExternalPropName(Class, W.Prop),
                      QStringLiteral("[ArrayItemName=\"%1\"]").arg(W.Item));
            // The search covers the properties the class declares itself. Element classes declare
            // none, so an item row has to name the contract class; with an element class P would
            // stay null and the test would stop.
            const TPropInfo *P = nullptr;
            const auto *C = static_cast<const TRemotableClass *>(Class);
            for (int K = 0; K < C->PropCount; ++K)
                if (QLatin1String(C->Props[K].Name) == W.Prop)
                    P = &C->Props[K];
            ASSERT_NE(P, nullptr);
            // Types are compared by the address of their type information, so a like-named array
            // type from another module does not pass.
            EXPECT_EQ(Types.value(W.Array).Info, P->Type) << "the property's array type";
            continue;
        }
        // Contract classes and element classes are both logged as XSClass; arrays and enumerations
        // are logged as XSInfo.
        const bool IsClass = W.Kind == QLatin1String("class") || W.Kind.startsWith(QLatin1String("element:"));
        EXPECT_EQ(R.Kind, IsClass ? Kind::XSClass : Kind::XSInfo);
        EXPECT_EQ(R.Name, W.Name);
        ASSERT_TRUE(Types.contains(W.Name));
        const TRemRegEntry E = Types.value(W.Name);
        EXPECT_EQ(E.URI, TableNs(W.Path));
        // XMLName() is the name on the wire, while ExtName is filled only where that differs from
        // the registered name. NotaFiscal4 travels as NotaFiscal and so needs an external name;
        // the element class NotaFiscal does not.
        EXPECT_EQ(E.XMLName(), W.XmlName);
        EXPECT_EQ(E.ExtName, W.XmlName == W.Name ? QString() : W.XmlName) << "an external name only where it differs";
        EXPECT_FALSE(E.IsScalar);
        EXPECT_EQ(E.MultiRefOpt, ocDefault);
        // What follows the colon is the detail to check: mid(6) skips "array:", mid(5) skips
        // "enum:" and mid(8) skips "element:". A changed prefix needs its offset changed too.
        if (W.Kind.startsWith(QLatin1String("array:"))) {
            // Each branch asserts the kind before its static_cast, because the cast itself checks
            // nothing and would read the wrong structure.
            ASSERT_EQ(E.Info->Kind, TTypeKind::Array);
            const auto *A = static_cast<const TArrayInfo *>(E.Info);
            const QString Item = W.Kind.mid(6);
            // Byte and string items are told by their property kind. Any other item is a
            // registered type and is compared by address with its own entry.
            if (Item == QLatin1String("Byte"))
                EXPECT_EQ(A->ItemKind, TPropKind::Byte);
            else if (Item == QLatin1String("string"))
                EXPECT_EQ(A->ItemKind, TPropKind::String);
            else
                EXPECT_EQ(A->ItemType, Types.value(Item).Info) << Item.toStdString();
        } else if (W.Kind.startsWith(QLatin1String("enum:"))) {
            ASSERT_EQ(E.Info->Kind, TTypeKind::Enumeration);
            EXPECT_EQ(static_cast<const TEnumInfo *>(E.Info)->Count, W.Kind.mid(5).toInt());
        } else {
            ASSERT_EQ(E.Info->Kind, TTypeKind::Class);
            const auto *C = static_cast<const TRemotableClass *>(E.Info);
            // A contract class derives directly from TRemotable. An element class derives from its
            // contract class and adds no property, so whatever it writes comes from its parent.
            if (W.Kind == QLatin1String("class")) {
                EXPECT_EQ(C->Parent, &TRemotable::ClassInfo);
            } else {
                EXPECT_EQ(C->Parent, Types.value(W.Kind.mid(8)).Info) << "derived from its contract class";
                EXPECT_EQ(C->PropCount, 0);
            }
        }
    }
    // The last three figures are the sums over the three routines: 39+33+8 = 80 arrays and
    // enumerations, 61+67+46 = 174 classes and 7+6+19 = 32 item names. Together they make the 286
    // rows asserted above.
    ExpectRegistrations(NFe, {1, 1, 1, 34, 82, 80, 174, 32});
}

// The service's figures per namespace: 24 of them, 254 type entries.
TEST_F(NFeContract, TypeEntriesPerNamespaceAreTheServicesFigures)
{
    // The paths are relative to the root that TableNs puts in front. A type added to the contract
    // changes its namespace's figure here and the total below.
    const QList<QPair<const char *, int>> Figures = {
        {"/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga", 50},
        {"/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores", 40},
        {"/2004/07/VUR.WebService", 30},
        {"/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe", 25},
        {"/2004/07/Dominio.ObjetosDeValor.Embarcador.Frota", 18},
        {"/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido", 14},
        {"/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas", 13},
        {"/2004/07/Dominio.Enumeradores", 9},
        {"/2004/07/Dominio.ObjetosDeValor.WebService.Carga", 8},
        {"/2004/07/Dominio.ObjetosDeValor.Embarcador.Localidade", 8},
        {"/2004/07/Dominio.ObjetosDeValor.Embarcador.Frete", 7},
        {"/2004/07/Dominio.ObjetosDeValor.WebService.Pedido", 6},
        {"/2004/07/Dominio.ObjetosDeValor", 4},
        {"/2004/07/Dominio.ObjetosDeValor.Embarcador.Financeiro", 4},
        {"/2004/07/Dominio.ObjetosDeValor.WebService.NFe", 3},
        {"/2004/07/Dominio.ObjetosDeValor.WebService", 2},
        {"/2004/07/Dominio.ObjetosDeValor.MDFe", 2},
        {"/2004/07/Dominio.ObjetosDeValor.Embarcador.ISS", 2},
        {"/2004/07/Dominio.ObjetosDeValor.Embarcador.ICMS", 2},
        {"/2004/07/Dominio.ObjetosDeValor.Embarcador.Produtos", 2},
        {"/2004/07/Dominio.ObjetosDeValor.Embarcador.Filial", 2},
        {"/2004/07/Dominio.ObjetosDeValor.Enumerador", 1},
        {"/Message", 1},
        {"/2003/10/Serialization/Arrays", 1},
    };
    // Counts registry entries rather than log entries, so item names are not included. A contract
    // class and its element class count as two.
    QHash<QString, int> Have;
    for (const TRemRegEntry &E : RemClassRegistry()->Entries())
        if (E.Module == NFe)
            ++Have[E.URI];
    // The loop below looks up just the listed namespaces, so this comparison is what catches an
    // entry that landed in an unlisted one.
    EXPECT_EQ(Have.size(), Figures.size());
    // The total is summed from the list, not from the registry, and so checks the list itself: 80
    // arrays and enumerations plus 174 classes give 254.
    int Total = 0;
    for (const auto &F : Figures) {
        EXPECT_EQ(Have.value(TableNs(QLatin1String(F.first))), F.second) << F.first;
        Total += F.second;
    }
    EXPECT_EQ(Total, 254);
}

// Each routine run again under a scope of its own: the registry refuses every call as a
// repeat, and the log shows what the routine registers.
TEST_F(NFeContract, EachRoutineRegistersWhatItsFiguresSay)
{
    // Holds is a sample of names the routine must register, not its full list; the three counts
    // cover the rest.
    struct Figures {
        void (*Routine)();
        int TypesAndEnums, Classes, Items;
        QStringList Holds;
    };
    const Figures Table[] = {
        {&WSNFe::RegisterNFeTypes1,
         39,
         61,
         7,
         {"RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2", "StreamBody", "RetornoOfstring2", "RetornoOfboolean2",
          "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2", "Protocolos4", "ArrayOfTokenNF", "RetornoOfint2",
          "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2", "ArrayOfNotaFiscal",
          "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2", "RetornoOfCanhotoNotaFiscal6G1AQy_Sx2",
          "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2", "ArrayOfstring",
          "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2", "ArrayOfNotaFiscalChave"}},
        {&WSNFe::RegisterNFeTypes2, 33, 67, 6, {"ValePedagio2", "TokenNF2", "NotaFiscal3", "Canhoto2"}},
        {&WSNFe::RegisterNFeTypes3, 8, 46, 19, {"Averbacao2", "Pedido2"}},
    };
    // Collects the three replays in routine order, to be compared with the load's sequence at the
    // end.
    QList<TSoapRegistration> Replayed;
    int Routine = 0;
    for (const Figures &F : Table) {
        SCOPED_TRACE(++Routine);
        // A separate scope name per routine keeps its calls apart in the log. It also leaves the
        // entries under WSNFe untouched, which the other tests count.
        const QString Scope = QStringLiteral("WSNFe routine %1").arg(Routine);
        {
            // The scope object has to live while the routine runs, since it decides the module
            // name the calls are logged under. The inner block ends it before the log is read.
            TSoapModuleScope S(Scope);
            F.Routine();
        }
        const QList<TSoapRegistration> E = SoapRegistrationLog().Entries(Scope);
        int Types = 0, Classes = 0, Items = 0;
        QSet<QString> Names;
        for (const TSoapRegistration &R : E) {
            // Refusal is the expected result here. An accepted call would mean that the load had
            // left that registration out.
            EXPECT_FALSE(R.Accepted) << R.Name.toStdString() << " was not registered at load";
            // Each comparison adds 0 or 1, so an entry raises exactly one of the three counters if
            // it is of one of these kinds.
            Types += R.Kind == Kind::XSInfo;
            Classes += R.Kind == Kind::XSClass;
            Items += R.Kind == Kind::ExternalPropName;
            Names.insert(R.Name);
        }
        EXPECT_EQ(Types, F.TypesAndEnums);
        EXPECT_EQ(Classes, F.Classes);
        EXPECT_EQ(Items, F.Items);
        for (const QString &N : F.Holds)
            EXPECT_TRUE(Names.contains(N)) << N.toStdString();
        Replayed += E;
    }
    // The load ran the three one after another.
    const QList<TSoapRegistration> Loaded = TypeRegistrations();
    // The sizes come first because the loop indexes both lists. It then stops at the first
    // difference, as one shifted entry would make those after it fail too. Item entries carry just
    // the property's name, so their class is left to the first test.
    ASSERT_EQ(Loaded.size(), Replayed.size());
    for (int I = 0; I < Loaded.size(); ++I)
        ASSERT_EQ(Loaded[I].Name, Replayed[I].Name) << I;
}

// Every class, element class, envelope, page, array and enumeration against the tables.
TEST_F(NFeContract, EveryTypeIsAsTheServicesTablesSay)
{
    const TypeTables T = ReadTypeTables(QStringLiteral("wsnfe_types.txt"));
    const auto Types = ModuleEntries(NFe);
    // 87 contract classes, each with its element class, account for the 174 class registrations.
    ASSERT_EQ(T.Classes.size() + T.Families.size(), 87);
    for (const TableClass &C : T.Classes)
        ExpectClass(C, C.Props, Types);
    ExpectFamiliesArraysAndEnums(T, Types);
    // The table lists 28 arrays, and the two named here make 30. With the 50 enumerations that
    // gives the 80 non-class registrations.
    EXPECT_EQ(T.Arrays.size() + 2, 30) << "with StreamBody and ArrayOfstring";
    EXPECT_EQ(T.Enums.size(), 50);

    // The service's own figures: the cargo and transport contracts have 418 properties,
    // 257 of them nillable; the product has 63.
    int Cargo = 0, CargoNil = 0;
    // These are the contract classes, with their number suffix. Their element classes declare no
    // properties and would add zero to both sums.
    for (const char *Name : {"TipoEmbalagem2",
                             "MotoristaContato2",
                             "Anexo2",
                             "CargaPedidoProduto2",
                             "Porto2",
                             "Averbacao2",
                             "CentroCusto2",
                             "Veiculo2",
                             "TipoContainer2",
                             "Container2",
                             "Motorista2",
                             "NotaFiscal4",
                             "TipoOperacao2",
                             "TipoCargaEmbarcador2",
                             "UnidadeDeMedida2",
                             "ModeloVeicular2",
                             "DivisaoCapacidadeModeloVeicular2",
                             "Transbordo2",
                             "Navio2",
                             "Pedido2",
                             "PropostaComercial2",
                             "TerminalPorto2",
                             "Schedule2",
                             "Viagem2"}) {
        const auto *C = static_cast<const TRemotableClass *>(Types.value(QLatin1String(Name)).Info);
        ASSERT_NE(C, nullptr) << Name;
        Cargo += C->PropCount;
        // Flags is a bit set, so the nillable bit is masked out and the comparison adds 0 or 1 per
        // property.
        for (int I = 0; I < C->PropCount; ++I)
            CargoNil += (C->Props[I].Flags & pfNillable) != 0;
    }
    EXPECT_EQ(Cargo, 418);
    EXPECT_EQ(CargoNil, 257);
    EXPECT_EQ(WSNFe::Produto2::ClassInfo.PropCount, 63);
}

// The cargo module starts first and registers 143 of this module's 167 XML names in the
// same namespaces: those resolve to the cargo classes, the other 24 to this module's.
TEST_F(NFeContract, NamesSharedWithTheCargoModuleResolveToItsClasses)
{
    const auto Cargo = ModuleEntries(QStringLiteral("WSCargas"));
    // Holds type information addresses, so a resolved type can be assigned to the cargo module
    // without comparing names, which both modules share.
    QSet<const TTypeInfo *> CargoTypes;
    for (const TRemRegEntry &E : Cargo)
        CargoTypes.insert(E.Info);
    // Keys are pairs of namespace and XML name, so a contract class and its element class fall
    // together: 254 entries become 87 class names plus 80 arrays and enumerations, or 167.
    QSet<QPair<QString, QString>> Names, Shared, Own;
    for (const TRemRegEntry &E : RemClassRegistry()->Entries()) {
        if (E.Module != NFe)
            continue;
        const QPair<QString, QString> Key{E.URI, E.XMLName()};
        Names.insert(Key);
        const TTypeInfo *Resolved = RemClassRegistry()->URIToInfo(E.URI, E.XMLName());
        // Own means "not a cargo type", which a failed lookup would satisfy too. The list further
        // down therefore checks seven of these names against their exact type.
        if (CargoTypes.contains(Resolved))
            Shared.insert(Key);
        else
            Own.insert(Key);
        // An object of this module still travels under its own entry.
        QString URI, Name;
        // The opposite direction, from type to name, has to give this module's own entry even
        // where the name resolves to a cargo class. Otherwise its objects would be written under a
        // wrong name.
        ASSERT_TRUE(RemClassRegistry()->TypeInfoToXSD(E.Info, URI, Name));
        EXPECT_EQ(URI, E.URI);
        EXPECT_EQ(Name, E.XMLName());
    }
    EXPECT_EQ(Names.size(), 167);
    EXPECT_EQ(Shared.size(), 143);
    EXPECT_EQ(Own.size(), 24);
    const QString Frota = Ns("Dominio.ObjetosDeValor.Embarcador.Frota");
    const QString Carga = Ns("Dominio.ObjetosDeValor.WebService.Carga");
    const QString NFeNs = Ns("Dominio.ObjetosDeValor.Embarcador.NFe");
    // The suffixes are each module's own numbering. The cargo module's NotaFiscal4 belongs to the
    // WebService.Carga namespace, whereas this module's NotaFiscal4 belongs to Embarcador.NFe.
    EXPECT_EQ(RemClassRegistry()->URIToInfo(Frota, "Veiculo"), Cargo.value("Veiculo4").Info);
    EXPECT_EQ(RemClassRegistry()->URIToInfo(Carga, "Pedido"), Cargo.value("Pedido7").Info);
    EXPECT_EQ(RemClassRegistry()->URIToInfo(Carga, "NotaFiscal"), Cargo.value("NotaFiscal4").Info);
    EXPECT_EQ(RemClassRegistry()->URIToInfo(NFeNs, "NotaFiscal"), Cargo.value("NotaFiscal5").Info);
    // Without this, the Veiculo comparison above would also pass if both sides were null.
    EXPECT_NE(Cargo.value("Veiculo4").Info, nullptr);
    // Names only this module declares.
    for (const auto &[URI, Name, Info] : std::initializer_list<std::tuple<QString, const char *, const TTypeInfo *>>{
             {NFeNs, "CanhotoNotaFiscal", &WSNFe::CanhotoNotaFiscal2::ClassInfo},
             {NFeNs, "TokenNF", &WSNFe::TokenNF2::ClassInfo},
             {NFeNs, "NotaFiscalChave", &WSNFe::NotaFiscalChave2::ClassInfo},
             {Ns("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), "StatusNfe", &WSNFe::StatusNfe_TypeInfo},
             {TableNs("/Message"), "StreamBody", &WSNFe::StreamBody_TypeInfo},
             {Ns("VUR.WebService"), "PaginacaoOfNotaFiscal6G1AQy_Sx",
              &WSNFe::PaginacaoOfNotaFiscal6G1AQy_Sx2::ClassInfo},
             {Ns("VUR.WebService"), "RetornoOfCanhotoNotaFiscal6G1AQy_Sx",
              &WSNFe::RetornoOfCanhotoNotaFiscal6G1AQy_Sx2::ClassInfo}}) {
        EXPECT_EQ(RemClassRegistry()->URIToInfo(URI, QLatin1String(Name)), Info) << Name;
    }
    // The tail belongs to the name.
    EXPECT_EQ(RemClassRegistry()->URIToInfo(Ns("VUR.WebService"), "PaginacaoOfNotaFiscal"), nullptr);
}

// Within the module: one XML name, two namespaces, two classes; the contract class is
// registered before its element class, which travels under the same name.
TEST_F(NFeContract, LikeNamedTypesAreToldApartByTheirNamespace)
{
    using namespace WSNFe;
    // Object is a raw pointer that the loop below takes over, so every case needs a fresh object
    // of its own.
    struct Case {
        TRemotable *Object;
        const char *Name;
        QString URI;
    };
    const QString Objetos = Ns("Dominio.ObjetosDeValor"), Pessoas = Ns("Dominio.ObjetosDeValor.Embarcador.Pessoas");
    const QString Carga = Ns("Dominio.ObjetosDeValor.WebService.Carga"),
                  NFeNs = Ns("Dominio.ObjetosDeValor.Embarcador.NFe");
    // Each pair is a contract class followed by its element class. The suffixes do not show the
    // pairing: Empresa4 goes with Empresa2, and Empresa3 with Empresa.
    const Case Cases[] = {
        {new Empresa4, "Empresa", Objetos},     {new Empresa2, "Empresa", Objetos},
        {new Empresa3, "Empresa", Pessoas},     {new Empresa, "Empresa", Pessoas},
        {new NotaFiscal4, "NotaFiscal", NFeNs}, {new NotaFiscal2, "NotaFiscal", NFeNs},
        {new NotaFiscal3, "NotaFiscal", Carga}, {new NotaFiscal, "NotaFiscal", Carga},
    };
    for (const Case &C : Cases) {
        // Takes ownership before anything is written, so the object is freed even if writing or
        // parsing throws.
        std::unique_ptr<TRemotable> Own(C.Object);
        const XNode Root = ParseXml(SoapObjectToXml(C.Object));
        EXPECT_EQ(Root.Name, QLatin1String(C.Name)) << C.Object->ClassType()->Name;
        EXPECT_EQ(Root.Ns, C.URI) << C.Object->ClassType()->Name;
    }
    const auto Types = ModuleEntries(NFe);
    // The two arrays need different registered names but share one XML name, so the namespace
    // alone tells them apart on the wire.
    EXPECT_EQ(Types.value("ArrayOfNotaFiscal").URI, NFeNs);
    EXPECT_EQ(Types.value("ArrayOfNotaFiscal2").URI, Carga);
    EXPECT_EQ(Types.value("ArrayOfNotaFiscal2").XMLName(), QStringLiteral("ArrayOfNotaFiscal"));
    // An element class writes its arrays with its contract class's item names.
    auto *Truck = new Veiculo;
    // Veiculo declares no property itself; SetReboques and the item name come from Veiculo2. The
    // writer has to look at the parent class to find the item name for the array.
    Truck->SetReboques(ArrayOfVeiculo{new Veiculo2, new Veiculo2});
    std::unique_ptr<TRemotable> Own(Truck);
    const XNode Root = ParseXml(SoapObjectToXml(Truck));
    EXPECT_EQ(Root.Name, QStringLiteral("Veiculo"));
    ASSERT_EQ(Root.ChildNames(), QStringList({"Reboques"}));
    EXPECT_EQ(Root.Children[0].ChildNames(), QStringList({"Veiculo", "Veiculo"}));
}

TEST_F(NFeContract, ElementsAreWrittenInTheirTablesOrder)
{
    using namespace WSNFe;
    // The setters are called in a mixed order on purpose: the output has to follow the class's
    // property order, and contain just what was set. Names with a small first letter come after
    // all the capitals.
    Protocolos4 P;
    P.SetprotocoloIntegracaoPedido(7);
    P.SetRemetente(new Pessoa2);
    P.SetprotocoloIntegracaoCarga(3);
    P.SetRastreamentoPedido(QStringLiteral("R"));
    // An empty text that was set is still written as an element; it is not the same as a property
    // never set.
    P.SetParametroIdentificacaoCliente(QString());
    P.SetDestinatario(new Pessoa2);
    EXPECT_EQ(ParseXml(SoapObjectToXml(&P)).ChildNames(),
              QStringList({"Destinatario", "ParametroIdentificacaoCliente", "RastreamentoPedido", "Remetente",
                           "protocoloIntegracaoCarga", "protocoloIntegracaoPedido"}));
    Motorista2 Driver;
    Driver.SettipoMotorista(TipoMotorista::Terceiro);
    Driver.SetTransportador(new Empresa3);
    Driver.SetCPF(QStringLiteral("52998224725"));
    Driver.SetCategoriaCNH(QStringLiteral("E"));
    // CPF comes before CategoriaCNH because capitals sort before small letters. An order that
    // ignored case would put CategoriaCNH first.
    EXPECT_EQ(ParseXml(SoapObjectToXml(&Driver)).ChildNames(),
              QStringList({"CPF", "CategoriaCNH", "Transportador", "tipoMotorista"}));

    // Texts of an order's list are written as "string" items.
    Pedido2 Order;
    Order.SetCNPJsDestinatariosNaoAutorizados(
        ArrayOfstring{QStringLiteral("11222333000181"), QStringLiteral("34028316000103")});
    const XNode Root = ParseXml(SoapObjectToXml(&Order));
    ASSERT_EQ(Root.ChildNames(), QStringList({"CNPJsDestinatariosNaoAutorizados"}));
    EXPECT_EQ(Root.Children[0].ChildNames(), QStringList({"string", "string"}));
    // The second text is checked to show that the items keep the order of the list.
    EXPECT_EQ(Root.Children[0].Children[1].Text, QStringLiteral("34028316000103"));
}

TEST_F(NFeContract, EnumerationValuesTravelLetterForLetter)
{
    using namespace WSNFe;
    DadosBancarios2 Bank;
    Bank.SetTipoContaBanco(TipoContaBanco::Poupança);
    // Compares UTF-8 bytes with the literal in this source, so the file has to be compiled as
    // UTF-8 for the accented letter to match.
    EXPECT_TRUE(SoapObjectToXml(&Bank).toUtf8().contains(">Poupança<"));
    Canhoto2 Stub;
    // The enumerator's spelling is the wire value itself. Tidying it here or in the contract would
    // change what is sent; the same goes for SemSitaucao below.
    Stub.SetSituacaoDigitalizacaoCanhoto(SituacaoDigitalizacaoCanhoto::AgAprovocao);
    EXPECT_EQ(ParseXml(SoapObjectToXml(&Stub)).Children[0].Text, QStringLiteral("AgAprovocao"));
    Filiais2 Branch;
    Branch.SetSituacao(SituacaoFilial::SemSitaucao);
    EXPECT_EQ(ParseXml(SoapObjectToXml(&Branch)).Children[0].Text, QStringLiteral("SemSitaucao"));
    Navio2 Ship;
    Ship.SetTipoEmbarcacao(TipoEmbarcacao::LançamentoDeLinhas);
    EXPECT_EQ(ParseXml(SoapObjectToXml(&Ship)).Children[0].Text, QStringLiteral("LançamentoDeLinhas"));

    // An answer without Objeto: the field holds the first value, only the flag tells.
    RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2 Answer;
    // The value alone cannot tell an absent Objeto from a real Cancelada, so a caller has to ask
    // Objeto_Specified() before using it.
    EXPECT_EQ(Answer.Objeto(), RetornoSolicitacaoCancelamento::Cancelada);
    EXPECT_FALSE(Answer.Objeto_Specified());
    EXPECT_TRUE(ParseXml(SoapObjectToXml(&Answer)).Children.isEmpty());
    // Sets the value the field already holds. The element now appears, so the setter must raise
    // the flag even when the value does not change.
    Answer.SetObjeto(RetornoSolicitacaoCancelamento::Cancelada);
    EXPECT_EQ(ParseXml(SoapObjectToXml(&Answer)).ChildNames(), QStringList({"Objeto"}));
}

TEST_F(NFeContract, DestroyingAnAnswerFreesTheWholeTreeArraysFirst)
{
    using namespace WSNFe;
    // An envelope with a page of three notes, one with a product and a date.
    auto *Answer = new RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2;
    // From here the tree is built from raw pointers, and each setter hands its object to the
    // parent. Deleting the root is then the one delete needed.
    auto *Page = new PaginacaoOfNotaFiscal6G1AQy_Sx2;
    auto *A = new NotaFiscal4, *B = new NotaFiscal4, *C = new NotaFiscal4;
    auto *Product = new Produto2;
    auto *Stub = new Canhoto2;
    A->SetProdutos(ArrayOfProduto{Product});
    A->SetCanhoto(Stub);
    Page->SetItens(ArrayOfNotaFiscal{A, B, C});
    Answer->SetObjeto(Page);
    delete Answer;
    // Children are recorded before their owner: A's product from the array, then its single
    // Canhoto2, then A itself. B and C hold nothing and follow in list order, then the page and
    // the envelope. The pointers are compared as addresses and not followed, as the objects are
    // gone.
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Product, Stub, A, B, C, Page, Answer}));

    // The party group frees its vehicle models before its operation types.
    Destroyed.clear();
    auto *Group = new GrupoPessoa2;
    auto *Type = new TipoOperacao2;
    auto *Model = new ModeloVeicular2;
    // The operation types are set first yet freed second, so the order comes from the class and
    // not from the order of the calls.
    Group->SetTiposOperacaoes(ArrayOfTipoOperacao{Type});
    Group->SetModelosVeiculares(ArrayOfModeloVeicular{Model});
    delete Group;
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Model, Type, Group}));

    // A cargo-namespace invoice: its products, then date, parties and decimals.
    Destroyed.clear();
    // The members are set roughly in reverse of the expected order, again to show that the calls
    // do not decide it.
    auto *Invoice = new NotaFiscal3;
    auto *P1 = new Produto2, *P2 = new Produto2;
    auto *Lot = new Lote2;
    auto *Made = new TXSDateTime;
    Lot->SetDataFabricacao(Made);
    P2->SetProdutoLotes(ArrayOfLote{Lot});
    auto *Date = new TXSDateTime;
    auto *Sender = new Pessoa2;
    auto *Weight = new TXSDecimal(QStringLiteral("12.5"));
    Invoice->SetValor(new TXSDecimal(QStringLiteral("100.00")));
    Invoice->SetPeso(Weight);
    Invoice->SetEmitente(Sender);
    Invoice->SetDataEmissao(Date);
    Invoice->SetProdutos(ArrayOfProduto{P1, P2});
    delete Invoice;
    // Nine objects: two products, the lot with its date, the issue date, the sender, two decimals
    // and the invoice. The size is asserted first because the checks below rely on it.
    ASSERT_EQ(Destroyed.size(), 9);
    // P2's lot and the lot's date go before P2, while P1 has nothing to free first. The eighth
    // entry, the decimal for Valor, has no variable to compare with and is covered by the count.
    EXPECT_EQ(Destroyed.mid(0, 7), QList<const TRemotable *>({P1, Made, Lot, P2, Date, Sender, Weight}));
    EXPECT_EQ(Destroyed.last(), Invoice);

    // A token owns its endorsement; a stub frees nothing but itself.
    Destroyed.clear();
    auto *Token = new TokenNF2;
    auto *Endorsement = new Averbacao2;
    Token->SetAverbacaoNF(Endorsement);
    delete Token;
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Endorsement, Token}));
}

TEST_F(NFeContract, AnObjectHeldInOnePlaceCannotBeSetInASecond)
{
    using namespace WSNFe;
    // Order owns the trip once it is set. A second place would mean a second owner and a double
    // delete, so the setter throws.
    Pedido2 Order;
    auto *Trip = new Viagem2;
    Order.SetViagem(Trip);
    EXPECT_TRUE(Raises<ERemotablePlacement>([&] { Order.SetViagemLongoCurso(Trip); }, QString()));
    // The refused call must leave the property unset, or the order would be written with an
    // element that holds nothing of its own.
    EXPECT_FALSE(Order.ViagemLongoCurso_Specified());
}

TEST_F(NFeContract, ASecondInitializationRegistersNothing)
{
    // The log keeps refused calls too, so an unchanged size proves that no registration was even
    // tried. The registry's size alone could not show that, since repeats are refused there.
    const int Before = int(SoapRegistrationLog().Entries(NFe).size());
    const int Entries = int(RemClassRegistry()->Entries().size());
    // Finalizing in between must not reset the module's state: the second InitializeModule still
    // registers nothing, and neither does the call for the service contracts as a whole.
    WSNFe::InitializeModule();
    WSNFe::FinalizeModule();
    WSNFe::InitializeModule();
    RegistraContratosServico();
    EXPECT_EQ(SoapRegistrationLog().Entries(NFe).size(), Before);
    EXPECT_EQ(RemClassRegistry()->Entries().size(), Entries);
}
