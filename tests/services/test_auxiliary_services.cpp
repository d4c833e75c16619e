// The five small contracts: address (RPC, Variant and in-out parameters), traceability,
// routing, insurance (ISO-8859-1, the 49-parameter endorsement) and freight card
// (unqualified elements, the result named "return").
#include "../platform/soap/soapxmltree.h"
#include "contracttest.h"

#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapregistrationlog.h"
#include "platform/soap/soapxmlwriter.h"
#include "services/integrations/u_averbacaoseguroatm.h"
#include "services/integrations/u_roterizacaovisilogws.h"
#include "services/integrations/ws_cep.h"
#include "services/integrations/ws_pamcard.h"
#include "services/integrations/wsintegracaosafetrace.h"

#include <type_traits>

namespace {
using Kind = TSoapRegistrationKind;
// Adds nothing to ContractTest; it groups the tests below into a suite of their own.
class AuxiliaryServices : public ContractTest {};

// In-out and out parameters come back by reference; the rest are constants.
static_assert(
    std::is_same_v<decltype(&WS_CEP::ISDMCep::AS_ApplyUpdates),
                   QVariant (WS_CEP::ISDMCep::*)(const QString &, const QVariant &, qint32, QVariant &, qint32 &)>);
// The whole member-pointer type is compared, so a changed return type, a lost reference or an
// added const stops the build here instead of surfacing in a run.
static_assert(std::is_same_v<decltype(&WS_CEP::ISDMCep::AS_Execute),
                             void (WS_CEP::ISDMCep::*)(const QString &, const QString &, QVariant &, QVariant &)>);
static_assert(
    std::is_same_v<decltype(&WS_CEP::ISDMCep::ConsultaCep),
                   WS_CEP::CepStructArray (WS_CEP::ISDMCep::*)(const QString &, const QString &, const QString &)>);
static_assert(std::is_same_v<decltype(&WS_PamCard::WSTransacional::execute),
                             WS_PamCard::responseTO (WS_PamCard::WSTransacional::*)(WS_PamCard::requestTO *)>);

// Number of parameters of an operation.
template <class R, class C, class... A>
constexpr int Arity(R (C::*)(A...))
{
    // A... is deduced from the member pointer, so nothing is called and the count is a
    // compile-time constant. ConsultaCep, with its three texts, would give 3. The pattern has no
    // const, so a const method would not match.
    return int(sizeof...(A));
}
// For these operations just the number of parameters is pinned, not their types or order.
static_assert(Arity(&U_AverbacaoSeguroATM::ATMWebSvrPortType::averbaATM) == 49);
static_assert(Arity(&U_AverbacaoSeguroATM::ATMWebSvrPortType::listaErros) == 3);
static_assert(Arity(&U_RoterizacaoVisilogWS::VisiLog_Rotas_PRO_WSSoap::getRotasPer) == 6);
static_assert(Arity(&WSIntegracaoSafeTrace::LeitorCarnesWS::xml) == 3);

// The call is checked for validity and never run. Because it depends on T, a missing setter makes
// the concept false instead of breaking the build.
template <class T>
concept HasSetCep = requires(T O)
{
    O.Setcep(QString());
};
static_assert(!HasSetCep<WS_CEP::CepStruct>, "every element of an address is required");
} // namespace

// Each module must have the given number of registrations of each kind, begin with its interface
// and end with the named entry. An added, dropped or moved registration shows up here.
TEST_F(AuxiliaryServices, RegistrationsByKindFirstAndLast)
{
    struct Case {
        const char *Module;
        int Interface, SOAPAction, InvokeOptions, MethodInfo, ParamInfo, XSInfo, XSClass, ItemNames;
        const char *Last; // name of the last registration
    };
    // The numbers follow the order of the fields in Case. For WS_PamCard they are one method entry
    // with two parameter entries (arg0 and return), one type info, two classes and one item name.
    // The two modules with 0 invoke options are those expected to be RPC further down.
    const Case Cases[] = {
        {"WS_CEP", 1, 1, 0, 0, 0, 1, 1, 0, "CepStructArray"},
        {"WSIntegracaoSafeTrace", 1, 1, 1, 0, 0, 0, 0, 0, "1"},
        {"U_RoterizacaoVisilogWS", 1, 1, 1, 0, 0, 0, 0, 0, "1"},
        {"U_AverbacaoSeguroATM", 1, 1, 0, 0, 0, 0, 0, 0, "urn:ATMWebSvr#%operationName%"},
        {"WS_PamCard", 1, 1, 1, 1, 2, 1, 2, 1, "fieldTO"},
    };
    const TSoapRegistrationLog &L = SoapRegistrationLog();
    for (const Case &C : Cases) {
        const QString M = QLatin1String(C.Module);
        SCOPED_TRACE(C.Module);
        ExpectRegistrations(
            M,
            {C.Interface, C.SOAPAction, C.InvokeOptions, C.MethodInfo, C.ParamInfo, C.XSInfo, C.XSClass, C.ItemNames});
        const QList<TSoapRegistration> E = L.Entries(M);
        // Stops the test before first() and last(), which need a list that is not empty.
        ASSERT_FALSE(E.isEmpty());
        EXPECT_EQ(E.first().Kind, Kind::Interface);
        EXPECT_EQ(E.last().Name, QLatin1String(C.Last));
    }
}

TEST_F(AuxiliaryServices, ModulesRegisterInTheirOrderAfterTheOthers)
{
    // A name is added when the module differs from the one before it, so entries A, A, B, A give
    // A, B, A. A module whose registrations were interrupted by another's would appear twice and
    // break the comparison.
    QStringList Order;
    for (const TSoapRegistration &R : SoapRegistrationLog().Entries())
        if (Order.isEmpty() || Order.last() != R.Module)
            Order << R.Module;
    // What the load registers comes first; tests may register more after it.
    EXPECT_EQ(Order.mid(0, 14),
              QStringList({"WSCargas", "WSNFe", "WSCTe", "WSMDFe", "DovadazIvevServices1", "WS_MDE", "ApisulLogProd",
                           "ApisulLog", "WSIntegracaoRavex", "WS_CEP", "WSIntegracaoSafeTrace",
                           "U_RoterizacaoVisilogWS", "U_AverbacaoSeguroATM", "WS_PamCard"}));
}

TEST_F(AuxiliaryServices, NamespacesEncodingsAndActions)
{
    struct Case {
        const TInterfaceInfo *Info;
        const char *GUID;
        QString Namespace, Encoding;
        bool Document;
        const char *Operation;
        QString Action;
    };
    // Encodings are compared with their case, so utf-8 and UTF-8 are different values here. An
    // empty text means that the contract has no encoding or no action to report.
    const Case Cases[] = {
        {&WS_CEP::ISDMCep::InterfaceInfo, "{FBC15975-7967-BAC4-3087-4AD43087F34B}", QStringLiteral("urn:U_SDM-ISDMCep"),
         QStringLiteral("utf-8"), false, "ConsultaCep", QStringLiteral("urn:U_SDM-ISDMCep#ConsultaCep")},
        {&WSIntegracaoSafeTrace::LeitorCarnesWS::InterfaceInfo, "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}",
         QStringLiteral(KORVA_SOAP_ROOT_TRACEABILITY), QStringLiteral("UTF-8"), true, "xml", QString()},
        {&U_RoterizacaoVisilogWS::VisiLog_Rotas_PRO_WSSoap::InterfaceInfo, "{9077118E-58D1-808B-0617-66BCB229FBDB}",
         QStringLiteral(KORVA_SOAP_ROOT_SERVICE), QStringLiteral("utf-8"), true, "deletePedidosLote",
         QStringLiteral(KORVA_SOAP_ROOT_SERVICE "deletePedidosLote")},
        {&U_AverbacaoSeguroATM::ATMWebSvrPortType::InterfaceInfo, "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}",
         QStringLiteral("urn:ATMWebSvr"), QStringLiteral("ISO-8859-1"), false, "averbaATM",
         QStringLiteral("urn:ATMWebSvr#averbaATM")},
        {&WS_PamCard::WSTransacional::InterfaceInfo, "{A6A849BF-5D18-B19D-674A-39B261FB9539}",
         QStringLiteral(KORVA_SOAP_ROOT_FREIGHTCARD), QString(), true, "execute", QString()},
    };
    for (const Case &C : Cases) {
        TIntfRegEntry E;
        // The entry is filled by the lookup, so a contract that is not found ends the test before
        // the empty entry is compared.
        ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(C.Info, E));
        SCOPED_TRACE(E.Name.toStdString());
        EXPECT_EQ(E.GUID, QLatin1String(C.GUID));
        EXPECT_EQ(E.Namespace, C.Namespace);
        EXPECT_EQ(E.WSDLEncoding, C.Encoding);
        EXPECT_EQ(bool(E.InvokeOptions & ioDocument), C.Document) << "RPC where no option is registered";
        EXPECT_TRUE(E.InvokeOptions & ioHasDefaultSOAPAction);
        // The registered action may be a pattern: urn:ATMWebSvr#%operationName% asked for
        // averbaATM must give urn:ATMWebSvr#averbaATM. The default action flag is expected even
        // where the resulting action is empty.
        EXPECT_EQ(InvRegistry()->GetActionURIOfInfo(C.Info, QLatin1String(C.Operation)), C.Action);
    }
}

// Checks what the registry holds for the one operation, then that its types can be found by
// namespace and XML name.
TEST_F(AuxiliaryServices, FreightCardMethodAndParameterEntries)
{
    TIntfRegEntry E;
    ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(&WS_PamCard::WSTransacional::InterfaceInfo, E));
    ASSERT_EQ(E.Methods.size(), 1);
    const TMethodRegEntry &M = E.Methods[0];
    EXPECT_EQ(M.Name, QStringLiteral("execute"));
    EXPECT_EQ(M.ExternalName, QString());
    // The attribute text is kept as it was registered, brackets and quotes included, not reduced
    // to the bare name.
    EXPECT_EQ(M.ReturnName, QStringLiteral("[ReturnName=\"return\"]"));
    EXPECT_EQ(M.XMLOptions, 9);
    // Both parameters are indexed below, so a wrong count must stop the test here. The result
    // counts as a parameter entry, after arg0.
    ASSERT_EQ(M.Params.size(), 2);
    EXPECT_EQ(M.Params[0].Name, QStringLiteral("arg0"));
    EXPECT_EQ(M.Params[0].Namespace, QString());
    EXPECT_EQ(M.Params[0].XMLOptions, 8);
    EXPECT_EQ(M.Params[1].Name, QStringLiteral("return"));
    // This field carries the attribute text rather than a plain URI; here it holds an item name
    // and no namespace.
    EXPECT_EQ(M.Params[1].Namespace, QStringLiteral("[ArrayItemName=\"fields\"]"));
    EXPECT_EQ(M.Params[1].XMLOptions, 8);

    const QString Root = QStringLiteral(KORVA_SOAP_ROOT_FREIGHTCARD);
    // Type infos and classes are compared by address, so an equal description under another object
    // would not pass.
    EXPECT_EQ(RemClassRegistry()->URIToInfo(Root, QStringLiteral("responseTO")), &WS_PamCard::responseTO_TypeInfo);
    EXPECT_EQ(RemClassRegistry()->URIToClass(Root, QStringLiteral("requestTO")), &WS_PamCard::requestTO::ClassInfo);
    EXPECT_EQ(RemClassRegistry()->ArrayItemName(&WS_PamCard::requestTO::ClassInfo, QStringLiteral("fields")),
              QStringLiteral("fields"));
    // The address class is registered under a different namespace from its interface, which uses
    // urn:U_SDM-ISDMCep.
    EXPECT_EQ(RemClassRegistry()->URIToClass(QStringLiteral("urn:ActionWebService"), QStringLiteral("CepStruct")),
              &WS_CEP::CepStruct::ClassInfo);
}

TEST_F(AuxiliaryServices, RpcAddressIsWrittenWholeEmptyTextIncluded)
{
    WS_CEP::CepStruct C;
    // Fields of this class are assigned through the reference that the accessor returns, as there
    // is no setter to mark them as set.
    C.cep() = QStringLiteral("01310-100");
    C.uf() = QStringLiteral("SP");
    const XNode Root = ParseXml(SoapObjectToXml(&C));
    EXPECT_EQ(Root.Name, QStringLiteral("CepStruct"));
    EXPECT_EQ(Root.Ns, QStringLiteral("urn:ActionWebService"));
    // Two fields were filled, yet all six elements are expected, in this order.
    EXPECT_EQ(Root.ChildNames(), QStringList({"cod_munic", "cep", "endereco", "uf", "nome_munic", "bairro"}));
    EXPECT_EQ(Root.Child("cep")->Text, QStringLiteral("01310-100"));
    EXPECT_EQ(Root.Child("endereco")->Text, QString());
}

TEST_F(AuxiliaryServices, FreightCardRequestIsUnqualifiedItemsNamedFields)
{
    using namespace WS_PamCard;
    // Created on the heap because the test deletes it itself at the end to observe what it
    // destroys.
    auto *R = new requestTO;
    XNode Root = ParseXml(SoapObjectToXml(R, QStringLiteral("arg0"), QString()));
    EXPECT_TRUE(Root.Children.isEmpty()) << "nothing before a setter runs";

    auto *Key = new fieldTO;
    Key->Setkey(QStringLiteral("viagem.id"));
    Key->Setvalue(QStringLiteral("123"));
    // The key is never set, while the value is set to an empty text. The second item must
    // therefore have a value element and no key: calling the setter decides, not the content.
    auto *Empty = new fieldTO;
    Empty->Setvalue(QString());
    R->Setcontext(QStringLiteral("InsertContrato"));
    // The request takes over both fields from here on, so the test must not delete them.
    R->Setfields(responseTO{Key, Empty});
    Root = ParseXml(SoapObjectToXml(R, QStringLiteral("arg0"), QString()));
    EXPECT_EQ(Root.ChildNames(), QStringList({"context", "fields"}));
    EXPECT_EQ(Root.Child("context")->Ns, QString()) << "unqualified";
    const XNode *Fields = Root.Child("fields");
    // The name occurs at two levels: the outer element is the property, the inner ones are its
    // items. The assertion also guards the indexing that follows.
    ASSERT_EQ(Fields->ChildNames(), QStringList({"fields", "fields"}));
    EXPECT_EQ(Fields->Children[0].ChildNames(), QStringList({"key", "value"}));
    EXPECT_EQ(Fields->Children[0].Child("key")->Ns, QString());
    EXPECT_EQ(Fields->Children[1].ChildNames(), QStringList({"value"}));

    delete R;
    // Items go before the request that owns them, in list order. The pointers are compared as
    // addresses and not followed, since the objects are gone.
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Key, Empty, R}));
}

TEST_F(AuxiliaryServices, ASecondInitializationRegistersNothing)
{
    // The count has to be taken once the modules are registered; otherwise the calls below would
    // be their first and the log would grow.
    const int Before = int(SoapRegistrationLog().Entries().size());
    WS_CEP::InitializeModule();
    WS_PamCard::InitializeModule();
    U_AverbacaoSeguroATM::InitializeModule();
    RegistraContratosServico();
    EXPECT_EQ(SoapRegistrationLog().Entries().size(), Before);
}
