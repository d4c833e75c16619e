// The invoice-data service (DovadazIvevServices1: two operations answering text types of
// their own, a SOAP action without the interface's name) and the received-NF-e look-up
// (WS_MDE: remote-procedure style, the always-written record NFeStruct and its array).
#include "../platform/soap/soapxmltree.h"
#include "contracttest.h"

#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapregistrationlog.h"
#include "platform/soap/soapxmlwriter.h"
#include "services/fiscal/dovadazivevservices1.h"
#include "services/fiscal/ws_mde.h"

#include <type_traits>

namespace {
using Kind = TSoapRegistrationKind;
// Serves three checks below: the port's namespace, the namespace of both text types and the front
// of the SOAP action, to which the operation name is appended with nothing in between.
const QString ServiceRoot = QStringLiteral(KORVA_SOAP_ROOT_SERVICE);
// Adds nothing to ContractTest and inherits its suite set-up; the separate type only gives these
// tests a suite name of their own.
class FiscalServices : public ContractTest {};

using WS_MDE::ISDM;
using WS_MDE::NFeStruct;
using WS_MDE::NFeStructArray;
using Invoice = DovadazIvevServices1::DovadazIvevServicesSoap;

// Each answer is a text type of its own, not a class.
static_assert(std::is_same_v<decltype(&Invoice::ObterDadosNFe),
                             DovadazIvevServices1::ObterDadosNFeResult (Invoice::*)(const QString &, const QString &,
                                                                                    const QString &)>);
// Comparing the whole member-pointer type pins what a plain call would let through: the third
// parameter is a qint32 here and a string in ObterDadosNFe, and an integer of another width would
// still convert silently at a call site.
static_assert(std::is_same_v<decltype(&Invoice::ObterListagemNFe),
                             DovadazIvevServices1::ObterListagemNFeResult (Invoice::*)(const QString &, const QString &,
                                                                                       qint32, const QString &)>);
// If both names were aliases of one type, the two signature checks above would still compile. This
// line keeps them distinct, which the separate type infos compared further down depend on.
static_assert(!std::is_same_v<DovadazIvevServices1::ObterDadosNFeResult, DovadazIvevServices1::ObterListagemNFeResult>);
// Outside the TRemotable tree the answer is a plain value returned by value, so a caller has no
// object to delete.
static_assert(!std::is_base_of_v<TRemotable, DovadazIvevServices1::ObterDadosNFeResult>);

// In-out and out parameters by reference; the stored XML answers one byte, not an array.
static_assert(std::is_same_v<decltype(&ISDM::AS_ApplyUpdates),
                             QVariant (ISDM::*)(const QString &, const QVariant &, qint32, QVariant &, qint32 &)>);
// The last three parameters are plain references, so the call can write back through them.
// Dropping one of these ampersands would still let callers compile, but their variables would keep
// the old values; here it stops the build.
static_assert(std::is_same_v<decltype(&ISDM::AS_GetRecords),
                             QVariant (ISDM::*)(const QString &, qint32, qint32, const QString &, QVariant &,
                                                QVariant &, qint32 &)>);
// The second QVariant is const, so it is input only and the answer comes back solely as the return
// value. AS_GetParams takes its QVariant by plain reference instead.
static_assert(std::is_same_v<decltype(&ISDM::AS_DataRequest), QVariant (ISDM::*)(const QString &, const QVariant &)>);
static_assert(std::is_same_v<decltype(&ISDM::AS_GetProviderNames), QVariant (ISDM::*)()>);
static_assert(std::is_same_v<decltype(&ISDM::AS_GetParams), QVariant (ISDM::*)(const QString &, QVariant &)>);
static_assert(std::is_same_v<decltype(&ISDM::AS_RowRequest),
                             QVariant (ISDM::*)(const QString &, const QVariant &, qint32, QVariant &)>);
// The one operation of this port checked here that returns nothing: whatever it answers has to
// come through the two plain QVariant references.
static_assert(std::is_same_v<decltype(&ISDM::AS_Execute),
                             void (ISDM::*)(const QString &, const QString &, QVariant &, QVariant &)>);
static_assert(std::is_same_v<decltype(&ISDM::XmlArmazenado), quint8 (ISDM::*)(const QString &, const QString &)>);
// The array is returned by value; of the six parameters only the fifth is an integer, the others
// are texts.
static_assert(std::is_same_v<decltype(&ISDM::ConsultaNotasDestinadas),
                             NFeStructArray (ISDM::*)(const QString &, const QString &, const QString &,
                                                      const QString &, qint32, const QString &)>);

// The record's properties are its fields: no setter, no specified flag.
template <class T>
concept HasSetChave = requires(T O)
{
    // The call is never run. Because O has the template's type, a missing Setchave makes the
    // concept false; the same expression outside a template would be a compile error instead of an
    // answer.
    O.Setchave(QString());
};
template <class T>
concept HasSpecified = requires(T O)
{
    O.chave_Specified();
};
// Only chave is probed, standing for the other fields. The flags of every property are checked at
// run time in ARecordNeverSetWritesAllFourteenElements.
static_assert(!HasSetChave<NFeStruct> && !HasSpecified<NFeStruct>);
} // namespace

TEST_F(FiscalServices, TheInvoiceDataServiceRegistersItsPortAndTwoTextTypes)
{
    const QString Module = QStringLiteral("DovadazIvevServices1");
    // The eight numbers are counts per kind of registration and add up to the size of the module's
    // log: 1 + 1 + 1 + 2 = 5, the value asserted two lines further on.
    ExpectRegistrations(Module, {1, 1, 1, 0, 0, 2, 0, 0});
    const QList<TSoapRegistration> E = SoapRegistrationLog().Entries(Module);
    // Fatal on purpose, since E[3] and E[4] are read next. The three entries of the port take
    // indexes 0 to 2, so the two text types follow at 3 and 4.
    ASSERT_EQ(E.size(), 5);
    EXPECT_EQ(E[3].Name, QStringLiteral("ObterDadosNFeResult"));
    EXPECT_EQ(E[4].Name, QStringLiteral("ObterListagemNFeResult"));

    TIntfRegEntry I;
    ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(&Invoice::InterfaceInfo, I));
    EXPECT_EQ(I.Name, QStringLiteral("DovadazIvevServicesSoap"));
    EXPECT_EQ(I.GUID, QStringLiteral("{FD8528D2-28B5-6B58-DB7B-2B480F856475}"));
    EXPECT_EQ(I.Namespace, ServiceRoot);
    EXPECT_EQ(I.WSDLEncoding, QStringLiteral("utf-8"));
    EXPECT_TRUE(I.Documentation.isEmpty());
    EXPECT_TRUE(I.ExtName.isEmpty());
    // Tests one bit only, so other invoke options may be set beside it.
    EXPECT_TRUE(I.InvokeOptions & ioDocument);
    EXPECT_TRUE(I.Methods.isEmpty()) << "no return names, no parameter entries";
    EXPECT_EQ(InvRegistry()->GetActionURIOfInfo(&Invoice::InterfaceInfo, QStringLiteral("ObterDadosNFe")),
              ServiceRoot + QStringLiteral("ObterDadosNFe"))
        << "no interface name between the namespace and the operation";

    // Each type is looked up both ways: from namespace and name to its type info, then from the
    // type info back to the same namespace and name.
    for (const TTypeInfo *Info : {&DovadazIvevServices1::ObterDadosNFeResult_TypeInfo,
                                  &DovadazIvevServices1::ObterListagemNFeResult_TypeInfo}) {
        SCOPED_TRACE(Info->Name);
        EXPECT_EQ(Info->Kind, TTypeKind::Text);
        // Compares addresses: the registry has to hand back this very type info, not another one
        // with equal contents.
        EXPECT_EQ(RemClassRegistry()->URIToInfo(ServiceRoot, QLatin1String(Info->Name)), Info);
        QString URI, Name;
        ASSERT_TRUE(RemClassRegistry()->TypeInfoToXSD(Info, URI, Name));
        EXPECT_EQ(URI, ServiceRoot);
        EXPECT_EQ(Name, QLatin1String(Info->Name));
    }
    // A text type holds text.
    const DovadazIvevServices1::ObterDadosNFeResult Answer = QStringLiteral("<nfeProc/>");
    EXPECT_EQ(QString(Answer), QStringLiteral("<nfeProc/>"));
}

TEST_F(FiscalServices, TheReceivedNFeServiceKeepsTheRemoteProcedureStyle)
{
    const QString Module = QStringLiteral("WS_MDE");
    // The counts again add up to the log's size, 1 + 1 + 1 + 1 = 4: two entries for the port, then
    // the record and its array.
    ExpectRegistrations(Module, {1, 1, 0, 0, 0, 1, 1, 0});
    const QList<TSoapRegistration> E = SoapRegistrationLog().Entries(Module);
    ASSERT_EQ(E.size(), 4);
    // The record is registered before the array, whose ItemType points at the record's class info.
    EXPECT_EQ(E[2].Kind, Kind::XSClass);
    EXPECT_EQ(E[2].Name, QStringLiteral("NFeStruct"));
    EXPECT_EQ(E[3].Kind, Kind::XSInfo);
    EXPECT_EQ(E[3].Name, QStringLiteral("NFeStructArray"));

    TIntfRegEntry I;
    ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(&ISDM::InterfaceInfo, I));
    EXPECT_EQ(I.GUID, QStringLiteral("{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}"));
    // The port's namespace ends in the interface name, while the record and the array live in the
    // shorter urn:U_SDM used below. Mixing the two makes the type look-ups miss.
    EXPECT_EQ(I.Namespace, QStringLiteral("urn:U_SDM-ISDM"));
    EXPECT_EQ(I.WSDLEncoding, QStringLiteral("utf-8"));
    // The document option is off, which is how the remote-procedure style shows in the entry. The
    // action also differs from the invoice service's: namespace and operation are joined by a
    // number sign.
    EXPECT_FALSE(I.InvokeOptions & ioDocument);
    EXPECT_TRUE(I.Methods.isEmpty());
    EXPECT_EQ(InvRegistry()->GetActionURIOfInfo(&ISDM::InterfaceInfo, QStringLiteral("ConsultaNotasDestinadas")),
              QStringLiteral("urn:U_SDM-ISDM#ConsultaNotasDestinadas"));

    const QString SDM = QStringLiteral("urn:U_SDM");
    EXPECT_EQ(RemClassRegistry()->URIToClass(SDM, QStringLiteral("NFeStruct")), &NFeStruct::ClassInfo);
    EXPECT_EQ(RemClassRegistry()->URIToInfo(SDM, QStringLiteral("NFeStructArray")), &WS_MDE::NFeStructArray_TypeInfo);
    EXPECT_EQ(WS_MDE::NFeStructArray_TypeInfo.ItemType, &NFeStruct::ClassInfo);
    // The registry holds the types of every loaded module, so entries are filtered by module name
    // before their options are compared.
    for (const TRemRegEntry &R : RemClassRegistry()->Entries())
        if (R.Module == Module) {
            EXPECT_TRUE(R.ExtName.isEmpty()) << R.Name.toStdString();
            EXPECT_FALSE(R.IsScalar);
            EXPECT_EQ(R.MultiRefOpt, ocDefault);
        }
}

TEST_F(FiscalServices, ARecordNeverSetWritesAllFourteenElements)
{
    // No field is touched before writing, so the output shows the record's initial values alone.
    // For classes with specified flags an unset property is left out; here all fourteen elements
    // must appear, in this order.
    NFeStruct Fresh;
    XNode Root = ParseXml(SoapObjectToXml(&Fresh));
    EXPECT_EQ(Root.Name, QStringLiteral("NFeStruct"));
    EXPECT_EQ(Root.Ns, QStringLiteral("urn:U_SDM"));
    EXPECT_EQ(
        Root.ChildNames(),
        QStringList({"chave", "situacao", "serie", "dtautorizacao", "dtemissao", "dtcancelamento", "docdestinatario",
                     "nomedestinatario", "cnpj", "nnf", "codnf", "xmldestinatario", "eventos", "email"}));
    for (const XNode &C : Root.Children) {
        // Three of the fourteen elements are integers and start as "0"; the other eleven are texts
        // and start empty. An empty text is still a present element, not a nil one.
        const bool Number =
            C.Name == QLatin1String("nnf") || C.Name == QLatin1String("codnf") || C.Name == QLatin1String("eventos");
        EXPECT_EQ(C.Text, Number ? QStringLiteral("0") : QString()) << C.Name.toStdString();
        EXPECT_FALSE(C.IsNil());
    }
    for (int I = 0; I < NFeStruct::ClassInfo.PropCount; ++I)
        EXPECT_EQ(NFeStruct::ClassInfo.Props[I].Flags, 0) << NFeStruct::ClassInfo.Props[I].Name;

    // Written through the fields themselves.
    NFeStruct Note;
    // The accessor returns a reference, so assigning to the call changes the field; this replaces
    // the setter the record lacks. The value has 44 digits, too many for a 64-bit integer, and
    // must come back unchanged as text.
    Note.chave() = QStringLiteral("35240311222333000181550010000012341000012346");
    Note.nnf() = 1234;
    Note.cnpj() = QStringLiteral("11222333000181");
    Root = ParseXml(SoapObjectToXml(&Note));
    EXPECT_EQ(Root.Child("chave")->Text, QStringLiteral("35240311222333000181550010000012341000012346"));
    EXPECT_EQ(Root.Child("nnf")->Text, QStringLiteral("1234"));
    EXPECT_EQ(Root.Child("cnpj")->Text, QStringLiteral("11222333000181"));
}

TEST_F(FiscalServices, ASecondInitializationRegistersNothing)
{
    const int Invoices = int(SoapRegistrationLog().Entries(QStringLiteral("DovadazIvevServices1")).size());
    const int Received = int(SoapRegistrationLog().Entries(QStringLiteral("WS_MDE")).size());
    // Each extra initialization is paired with a finalization below, so the test leaves the
    // modules' calls balanced for whatever runs next.
    DovadazIvevServices1::InitializeModule();
    WS_MDE::InitializeModule();
    DovadazIvevServices1::FinalizeModule();
    WS_MDE::FinalizeModule();
    // Read after both calls of each pair, so equality shows that the repeated initialization added
    // no entry and the matching finalization removed none.
    EXPECT_EQ(SoapRegistrationLog().Entries(QStringLiteral("DovadazIvevServices1")).size(), Invoices);
    EXPECT_EQ(SoapRegistrationLog().Entries(QStringLiteral("WS_MDE")).size(), Received);
}
