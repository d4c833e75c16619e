// A registration table against the registries' own calls, and what the registries keep of
// the texts they are given, on types made for the test.
#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapregistrationlog.h"
#include "platform/soap/soapregistrationtable.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {
// Stands as the last field of each TRemotableClass below. It returns false for whatever index it
// is given and leaves the TPropValue untouched, so these classes can be registered without one
// instance of them being made.
bool NoProps(const TRemotable *, int, TPropValue &)
{
    return false;
}

// Two twins of one contract, of the same names: one registered by a table, one by calls.
struct TTwin {
    // Array points at this member by address and the registries are handed addresses too, so a
    // twin has to stay where it is: the Array of a copy would still point into the original.
    TRemotableClass Class;
    TArrayInfo Array;
    TInterfaceInfo Intf;
    // Both twins have the same type names, so this is what tells their registrations apart when
    // the log is read back.
    QString Module;
};
// The initializer takes the address of its own Class, which is sound because the object has static
// storage and its address is fixed before any field is filled.
TTwin ByTable{{{TTypeKind::Class, "Gemeo"}, &TRemotable::ClassInfo, nullptr, nullptr, 0, &NoProps},
              {{TTypeKind::Array, "ArrayOfGemeo"}, TPropKind::Object, &ByTable.Class},
              {{TTypeKind::Interface, "IGemeo"}, "{21111111-2222-4333-8444-555555555555}"},
              QStringLiteral("tabela-gemea")};
// Repeats every type name of ByTable but has another GUID and other addresses. The registries must
// therefore keep two types of one name apart.
TTwin ByCalls{{{TTypeKind::Class, "Gemeo"}, &TRemotable::ClassInfo, nullptr, nullptr, 0, &NoProps},
              {{TTypeKind::Array, "ArrayOfGemeo"}, TPropKind::Object, &ByCalls.Class},
              {{TTypeKind::Interface, "IGemeo"}, "{31111111-2222-4333-8444-555555555555}"},
              QStringLiteral("chamadas-gemeas")};

// Every sort of step, with repeats, a parameter of an earlier operation, an operation known
// only by its parameter and types registered without a name.
const TSoapRegStep TwinSteps[] = {
    {TSoapStep::Interface, &ByTable.Intf, u"urn:gemeo/", u"utf-8", u"", 0},
    {TSoapStep::SOAPAction, &ByTable.Intf, u"urn:gemeo/%operationName%", u"", u"", 0},
    {TSoapStep::InvokeOptions, &ByTable.Intf, u"", u"", u"", ioDocument | ioLiteral},
    {TSoapStep::MethodInfo, &ByTable.Intf, u"Busca", u"", u"[ReturnName=\"BuscaResult\"]", 5},
    {TSoapStep::MethodInfo, &ByTable.Intf, u"Grava", u"", u"", 0},
    {TSoapStep::ParamInfo, &ByTable.Intf, u"Busca", u"filtro", u"[Namespace=\"urn:d\"]", 4},
    {TSoapStep::ParamInfo, &ByTable.Intf, u"Apaga", u"chave", u"", 0},
    {TSoapStep::ParamInfo, &ByTable.Intf, u"Busca", u"filtro", u"", 0},
    {TSoapStep::MethodInfo, &ByTable.Intf, u"Busca", u"Outra", u"", 1},
    {TSoapStep::XSClass, &ByTable.Class, u"urn:gemeo", u"", u"", 0},
    {TSoapStep::XSClass, &ByTable.Class, u"urn:gemeo", u"Outro", u"Externo", 0},
    {TSoapStep::XSClass, &ByTable.Class, u"urn:outro", u"Outro", u"", 0},
    {TSoapStep::XSInfo, &ByTable.Array, u"urn:gemeo", u"", u"", 0},
    {TSoapStep::ExternalPropName, &ByTable.Class, u"", u"Lista", u"[ArrayItemName=\"Item\"]", 0},
    {TSoapStep::ExternalPropName, &ByTable.Class, u"", u"Lista", u"[ArrayItemName=\"Outro\"]", 0},
};

// Makes the fifteen registrations of TwinSteps in the same order. The log is compared row by row,
// so a step added, dropped or moved here needs the same change in TwinSteps and in TwinLog.
void RegisterByCalls(const TTwin &T)
{
    TInvokableClassRegistry *Inv = InvRegistry();
    TRemotableTypeRegistry *Rem = RemClassRegistry();
    Inv->RegisterInterface(&T.Intf, QStringLiteral("urn:gemeo/"), QStringLiteral("utf-8"));
    // The placeholder is stored as it stands and filled in when an action is asked for: with
    // "Grava" the test expects "urn:gemeo/Grava". This call is also what puts
    // ioHasDefaultSOAPAction among the options.
    Inv->RegisterDefaultSOAPAction(&T.Intf, QStringLiteral("urn:gemeo/%operationName%"));
    // Comes after the default action on purpose: the options given here have to join the flag set
    // by that call, not replace it.
    Inv->RegisterInvokeOptions(&T.Intf, ioDocument | ioLiteral);
    Inv->RegisterMethodInfo(&T.Intf, QStringLiteral("Busca"), QString(), QStringLiteral("[ReturnName=\"BuscaResult\"]"),
                            5);
    Inv->RegisterMethodInfo(&T.Intf, QStringLiteral("Grava"), QString(), QString(), 0);
    // Grava has been registered since Busca, so the parameter has to find its operation by name
    // and not simply join the latest one.
    Inv->RegisterParamInfo(&T.Intf, QStringLiteral("Busca"), QStringLiteral("filtro"), QString(),
                           QStringLiteral("[Namespace=\"urn:d\"]"), 4);
    // No MethodInfo ever names Apaga. The parameter alone creates the operation, with options 0,
    // as the third in the list.
    Inv->RegisterParamInfo(&T.Intf, QStringLiteral("Apaga"), QStringLiteral("chave"), QString(), QString(), 0);
    // A repeat of Busca.filtro with empty text and options 0. It is refused, so the namespace text
    // and the 4 of the first call must survive.
    Inv->RegisterParamInfo(&T.Intf, QStringLiteral("Busca"), QStringLiteral("filtro"), QString(), QString(), 0);
    // Refused because Busca is known already. Had it been taken, the external name would become
    // "Outra" and the options would drop from 5 to 1.
    Inv->RegisterMethodInfo(&T.Intf, QStringLiteral("Busca"), QStringLiteral("Outra"), QString(), 1);
    // With no name given, the entry takes the name of the type itself, "Gemeo".
    Rem->RegisterXSClass(&T.Class, QStringLiteral("urn:gemeo"));
    Rem->RegisterXSClass(&T.Class, QStringLiteral("urn:gemeo"), QStringLiteral("Outro"), QStringLiteral("Externo"));
    // The type and the registered name decide what a repeat is, not the URI: "Outro" is taken for
    // this class, so "urn:outro" does not make a new entry.
    Rem->RegisterXSClass(&T.Class, QStringLiteral("urn:outro"), QStringLiteral("Outro"));
    Rem->RegisterXSInfo(&T.Array, QStringLiteral("urn:gemeo"));
    Rem->RegisterExternalPropName(&T.Class, QStringLiteral("Lista"), QStringLiteral("[ArrayItemName=\"Item\"]"));
    Rem->RegisterExternalPropName(&T.Class, QStringLiteral("Lista"), QStringLiteral("[ArrayItemName=\"Outro\"]"));
}

// One expected row of the log. It has no module, because the same rows are held against both
// twins.
struct TLogged {
    TSoapRegistrationKind Kind;
    const char *Subject;
    // What the log writes here depends on the kind: the namespace of an interface, the text of an
    // action, the options as a decimal number, "operation.parameter" for a parameter, and the
    // registered name for a type.
    const char *Name;
    bool Accepted;
};
// Refused registrations have rows too, so there is one row for each step and the index of a row is
// the index of its step.
const TLogged TwinLog[] = {
    {TSoapRegistrationKind::Interface, "IGemeo", "urn:gemeo/", true},
    {TSoapRegistrationKind::SOAPAction, "IGemeo", "urn:gemeo/%operationName%", true},
    {TSoapRegistrationKind::InvokeOptions, "IGemeo", "3", true},
    {TSoapRegistrationKind::MethodInfo, "IGemeo", "Busca", true},
    {TSoapRegistrationKind::MethodInfo, "IGemeo", "Grava", true},
    {TSoapRegistrationKind::ParamInfo, "IGemeo", "Busca.filtro", true},
    {TSoapRegistrationKind::ParamInfo, "IGemeo", "Apaga.chave", true},
    {TSoapRegistrationKind::ParamInfo, "IGemeo", "Busca.filtro", false},
    {TSoapRegistrationKind::MethodInfo, "IGemeo", "Busca", false},
    {TSoapRegistrationKind::XSClass, "Gemeo", "Gemeo", true},
    {TSoapRegistrationKind::XSClass, "Gemeo", "Outro", true},
    {TSoapRegistrationKind::XSClass, "Gemeo", "Outro", false},
    {TSoapRegistrationKind::XSInfo, "ArrayOfGemeo", "ArrayOfGemeo", true},
    {TSoapRegistrationKind::ExternalPropName, "Gemeo", "Lista", true},
    {TSoapRegistrationKind::ExternalPropName, "Gemeo", "Lista", false},
};

// The texts expected of one entry. An empty ExtName means that the type was registered without an
// external name.
struct TKept {
    const char *URI, *Name, *ExtName;
};
// Picks the entries of one type by its address, since the registry is shared with other types and
// tests, and compares them in the order of registration.
void ExpectEntries(const TTypeInfo *Info, const QString &Module, std::initializer_list<TKept> Expected)
{
    QList<TRemRegEntry> Found;
    for (const TRemRegEntry &E : RemClassRegistry()->Entries())
        if (E.Info == Info)
            Found.append(E);
    // Guards the indexing below. It leaves this helper only, so the calling test goes on after a
    // failure here.
    ASSERT_EQ(Found.size(), qsizetype(Expected.size())) << Info->Name;
    int I = 0;
    for (const TKept &K : Expected) {
        // The index moves on here, before the messages are built, so a failure on the first entry
        // is reported as 1.
        const TRemRegEntry &E = Found[I++];
        EXPECT_EQ(E.URI, QLatin1String(K.URI)) << Info->Name << ' ' << I;
        EXPECT_EQ(E.Name, QLatin1String(K.Name)) << Info->Name << ' ' << I;
        EXPECT_EQ(E.ExtName, QLatin1String(K.ExtName)) << Info->Name << ' ' << I;
        EXPECT_FALSE(E.IsScalar);
        EXPECT_EQ(E.Module, Module);
    }
}
} // namespace

// Registers one twin by the table and the other by calls, then holds both against the same literal
// values instead of against each other, so an error common to both ways still shows.
TEST(SoapRegistrationTable, ATableRegistersWhatTheCallsRegister)
{
    {
        // The module in force is what the log and the type entries record. The block ends this
        // scope before the other twin opens its own.
        TSoapModuleScope Scope(ByTable.Module);
        RunSoapRegistration(TwinSteps, int(std::size(TwinSteps)));
    }
    {
        TSoapModuleScope Scope(ByCalls.Module);
        RegisterByCalls(ByCalls);
    }
    for (const TTwin *T : {&ByTable, &ByCalls}) {
        // The checks below are the same for both twins; this adds the module to each failure,
        // which tells whose it was.
        SCOPED_TRACE(T->Module.toStdString());
        const QList<TSoapRegistration> Log = SoapRegistrationLog().Entries(T->Module);
        // The loop indexes TwinLog by the position in the log, so a different length has to end
        // the test first.
        ASSERT_EQ(Log.size(), qsizetype(std::size(TwinLog)));
        for (qsizetype I = 0; I < Log.size(); ++I) {
            EXPECT_EQ(Log[I].Kind, TwinLog[I].Kind) << I;
            EXPECT_EQ(Log[I].Subject, QLatin1String(TwinLog[I].Subject)) << I;
            EXPECT_EQ(Log[I].Name, QLatin1String(TwinLog[I].Name)) << I;
            EXPECT_EQ(Log[I].Accepted, TwinLog[I].Accepted) << I;
            EXPECT_EQ(Log[I].Module, T->Module) << I;
        }

        TIntfRegEntry E;
        ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(&T->Intf, E));
        EXPECT_EQ(E.Namespace, QStringLiteral("urn:gemeo/"));
        EXPECT_EQ(E.WSDLEncoding, QStringLiteral("utf-8"));
        // The third flag comes from the default action, not from the InvokeOptions step, which
        // gave only the other two.
        EXPECT_EQ(E.InvokeOptions, ioDocument | ioLiteral | ioHasDefaultSOAPAction);
        EXPECT_EQ(InvRegistry()->GetActionURIOfInfo(&T->Intf, QStringLiteral("Grava")),
                  QStringLiteral("urn:gemeo/Grava"));
        // Three MethodInfo and three ParamInfo steps leave three operations: Busca, Grava, and
        // Apaga from its parameter.
        ASSERT_EQ(E.Methods.size(), 3);
        EXPECT_EQ(E.Methods[0].Name, QStringLiteral("Busca"));
        EXPECT_EQ(E.Methods[0].ExternalName, QString()) << "the refused repeat changed nothing";
        EXPECT_EQ(E.Methods[0].ReturnName, QStringLiteral("[ReturnName=\"BuscaResult\"]"));
        EXPECT_EQ(E.Methods[0].XMLOptions, 5);
        ASSERT_EQ(E.Methods[0].Params.size(), 1) << "an earlier operation's parameter joins it";
        EXPECT_EQ(E.Methods[0].Params[0].Name, QStringLiteral("filtro"));
        EXPECT_EQ(E.Methods[0].Params[0].Namespace, QStringLiteral("[Namespace=\"urn:d\"]"));
        EXPECT_EQ(E.Methods[0].Params[0].XMLOptions, 4);
        EXPECT_EQ(E.Methods[1].Name, QStringLiteral("Grava"));
        EXPECT_TRUE(E.Methods[1].Params.isEmpty());
        EXPECT_EQ(E.Methods[2].Name, QStringLiteral("Apaga")) << "known by its parameter alone";
        EXPECT_EQ(E.Methods[2].XMLOptions, 0);
        ASSERT_EQ(E.Methods[2].Params.size(), 1);
        EXPECT_EQ(E.Methods[2].Params[0].Name, QStringLiteral("chave"));

        // Three XSClass steps leave two entries, the refused "urn:outro" being absent.
        ExpectEntries(&T->Class, T->Module, {{"urn:gemeo", "Gemeo", ""}, {"urn:gemeo", "Outro", "Externo"}});
        ExpectEntries(&T->Array, T->Module, {{"urn:gemeo", "ArrayOfGemeo", ""}});
        QString URI, Name;
        // The class has two names by now, and the one registered first is the one given back.
        ASSERT_TRUE(RemClassRegistry()->TypeInfoToXSD(&T->Class, URI, Name));
        EXPECT_EQ(URI, QStringLiteral("urn:gemeo"));
        EXPECT_EQ(Name, QStringLiteral("Gemeo"));
        EXPECT_EQ(RemClassRegistry()->GetExternalPropName(&T->Class, QStringLiteral("Lista")),
                  QStringLiteral("[ArrayItemName=\"Item\"]"));
        // Takes the value out of the kept text: [ArrayItemName="Item"] gives Item. The refused
        // repeat would give Outro.
        EXPECT_EQ(RemClassRegistry()->ArrayItemName(&T->Class, QStringLiteral("Lista")), QStringLiteral("Item"));
    }
    // The names both twins took resolve to the table's types, registered first.
    EXPECT_EQ(RemClassRegistry()->URIToClass(QStringLiteral("urn:gemeo"), QStringLiteral("Gemeo")), &ByTable.Class);
    // Found by the external name of the entry whose registered name is "Outro".
    EXPECT_EQ(RemClassRegistry()->URIToClass(QStringLiteral("urn:gemeo"), QStringLiteral("Externo")), &ByTable.Class);
    EXPECT_EQ(RemClassRegistry()->URIToInfo(QStringLiteral("urn:gemeo"), QStringLiteral("ArrayOfGemeo")),
              &ByTable.Array);
}

namespace {
// Types apart from the twins, so nothing registered above can cause a refusal in the next test.
const TRemotableClass Own{{TTypeKind::Class, "Proprio"}, &TRemotable::ClassInfo, nullptr, nullptr, 0, &NoProps};
const TInterfaceInfo OwnIntf{{TTypeKind::Interface, "IProprio"}, "{41111111-2222-4333-8444-555555555555}"};
} // namespace

// A QString copy shares its text until one side writes, and then the writer gets its own. A
// registry that kept only a view of the caller's text would see the changes made below.
TEST(SoapRegistries, TheTextsOfACallersStringsAreTheRegistrysOwn)
{
    // Strings with text of their own, changed in place by their owner once registered.
    QString Ns = QStringLiteral("urn:proprio:%1").arg(1), Name = QString::fromLatin1("Proprio"),
            Ext = QString::fromLatin1("ProprioExterno"), Prop = QString::fromLatin1("Lista"),
            Attr = QString::fromLatin1("[ArrayItemName=\"Item\"]"), Method = QString::fromLatin1("Consulta"),
            Return = QString::fromLatin1("[ReturnName=\"ConsultaResult\"]"), Param = QString::fromLatin1("filtro"),
            ParamNs = QString::fromLatin1("[Namespace=\"urn:d\"]");
    const QString Module = QStringLiteral("textos-proprios");
    {
        TSoapModuleScope Scope(Module);
        RemClassRegistry()->RegisterXSClass(&Own, Ns, Name, Ext);
        RemClassRegistry()->RegisterExternalPropName(&Own, Prop, Attr);
        InvRegistry()->RegisterInterface(&OwnIntf, Ns);
        InvRegistry()->RegisterMethodInfo(&OwnIntf, Method, QString(), Return);
        InvRegistry()->RegisterParamInfo(&OwnIntf, Method, Param, QString(), ParamNs);
    }
    // None of the strings is empty, so index 0 exists in each. "urn:proprio:1", for one, becomes
    // "#rn:proprio:1".
    for (QString *S : {&Ns, &Name, &Ext, &Prop, &Attr, &Method, &Return, &Param, &ParamNs})
        (*S)[0] = QLatin1Char('#');

    ExpectEntries(&Own, Module, {{"urn:proprio:1", "Proprio", "ProprioExterno"}});
    // A lookup goes through whatever key the registry searches by, so this shows that the key has
    // not changed either, beyond the entry read above.
    EXPECT_EQ(RemClassRegistry()->URIToClass(QStringLiteral("urn:proprio:1"), QStringLiteral("ProprioExterno")), &Own);
    EXPECT_EQ(RemClassRegistry()->GetExternalPropName(&Own, QStringLiteral("Lista")),
              QStringLiteral("[ArrayItemName=\"Item\"]"));
    TIntfRegEntry E;
    ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(&OwnIntf, E));
    ASSERT_EQ(E.Methods.size(), 1);
    EXPECT_EQ(E.Methods[0].Name, QStringLiteral("Consulta"));
    EXPECT_EQ(E.Methods[0].ReturnName, QStringLiteral("[ReturnName=\"ConsultaResult\"]"));
    ASSERT_EQ(E.Methods[0].Params.size(), 1);
    EXPECT_EQ(E.Methods[0].Params[0].Name, QStringLiteral("filtro"));
    EXPECT_EQ(E.Methods[0].Params[0].Namespace, QStringLiteral("[Namespace=\"urn:d\"]"));
    QStringList Logged;
    for (const TSoapRegistration &R : SoapRegistrationLog().Entries(Module))
        Logged << R.Name;
    // The rows follow the order of the five calls. The log must have its own texts as well,
    // including "Consulta.filtro", which is joined from two of the changed strings.
    EXPECT_EQ(Logged,
              QStringList({QStringLiteral("Proprio"), QStringLiteral("Lista"), QStringLiteral("urn:proprio:1"),
                           QStringLiteral("Consulta"), QStringLiteral("Consulta.filtro")}));
}
