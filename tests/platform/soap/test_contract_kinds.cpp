// The generator's output for every kind of property and parameter, written by the
// runtime's XML writer (module SoapKinds, described beside this file).
#include "soapkinds.h"
#include "soapxmltree.h"

#include "platform/soap/invokableclassregistry.h"
#include "platform/soap/remotabletyperegistry.h"
#include "platform/soap/soapregistrationlog.h"
#include "platform/soap/soapxmlwriter.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace SoapKinds;

namespace {
const QString DadosNs = QStringLiteral(KORVA_SOAP_ROOT_DATACONTRACT "/2004/07/Kinds.Dados");
const QString ArraysNs = QStringLiteral(KORVA_SOAP_ROOT_SERIALIZATION "/2003/10/Serialization/Arrays");

QStringList Texts(const XNode &N)
{
    QStringList T;
    for (const XNode &C : N.Children)
        T << C.Text;
    return T;
}

QList<const TRemotable *> Destroyed;
void Record(const TRemotable *O, const TRemotableClass *)
{
    Destroyed.append(O);
}

class ContractKinds : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SoapKinds::InitializeModule(); }
    void SetUp() override
    {
        Destroyed.clear();
        TRemotable::OnDestroy = &Record;
    }
    void TearDown() override { TRemotable::OnDestroy = nullptr; }
};
} // namespace

TEST_F(ContractKinds, EveryKindIsWrittenInItsLexicalFormAndWireOrder)
{
    Tudo2 T;
    TByteDynArray Bytes(3);
    Bytes[0] = 0;
    Bytes[1] = 0xFF;
    Bytes[2] = 'A';
    T.SetAnexo(Bytes);
    T.SetAtivo(false);
    T.SetContas(ArrayOfTipoConta{TipoConta::Poupança, TipoConta::TipoEspecial});
    T.SetDados(QVariant(QStringLiteral("abc")));
    T.SetGrande(std::numeric_limits<qint64>::max());
    T.SetInteiros(ArrayOfint{-1, 0});
    T.SetLivres(ArrayOfanyType{QVariant(7), QVariant(QStringLiteral("sete"))});
    T.SetOcteto(255);
    auto *Especial = new ItemEspecial2;
    Especial->SetMarca(QStringLiteral("M"));
    T.SetPrincipal(Especial);
    T.SetReal(0.1);
    T.SetTipo(TipoConta::delete_);
    T.SetTextos(ArrayOfstring{QStringLiteral("a"), QString()});
    T.SetValor(new TXSDecimal(QStringLiteral("123.4500")));
    T.Setclass(QStringLiteral("x"));

    const XNode Root = ParseXml(SoapObjectToXml(&T));
    EXPECT_EQ(Root.Name, QStringLiteral("Tudo"));
    EXPECT_EQ(Root.Ns, DadosNs);
    EXPECT_EQ(Root.ChildNames(),
              QStringList({"Anexo", "Ativo", "Contas", "Dados", "Grande", "Inteiros", "Livres", "Octeto", "Principal",
                           "Real", "Tipo", "Textos", "Valor", "class"}));
    EXPECT_EQ(Root.Child("Anexo")->Text, QStringLiteral("AP9B"));
    EXPECT_EQ(Root.Child("Ativo")->Text, QStringLiteral("false"));
    EXPECT_EQ(Texts(*Root.Child("Contas")), QStringList({QStringLiteral("Poupança"), QStringLiteral("tipo-especial")}));
    EXPECT_EQ(Root.Child("Contas")->ChildNames(), QStringList({"TipoConta", "TipoConta"}));
    EXPECT_EQ(Root.Child("Dados")->Text, QStringLiteral("abc"));
    EXPECT_EQ(Root.Child("Grande")->Text, QStringLiteral("9223372036854775807"));
    const XNode *Inteiros = Root.Child("Inteiros");
    EXPECT_EQ(Inteiros->ChildNames(), QStringList({"int", "int"}));
    EXPECT_EQ(Inteiros->Children[0].Ns, ArraysNs);
    EXPECT_EQ(Texts(*Inteiros), QStringList({"-1", "0"}));
    EXPECT_EQ(Root.Child("Livres")->ChildNames(), QStringList({"anyType", "anyType"}));
    EXPECT_EQ(Texts(*Root.Child("Livres")), QStringList({"7", "sete"}));
    EXPECT_EQ(Root.Child("Octeto")->Text, QStringLiteral("255"));
    const XNode *Principal = Root.Child("Principal");
    EXPECT_TRUE(Principal->Attr(QStringLiteral("{http://www.w3.org/2001/XMLSchema-instance}type"))
                    .endsWith(QStringLiteral(":ItemEspecial")))
        << "a derived object in a base-typed place says its type";
    EXPECT_EQ(Principal->ChildNames(), QStringList({"Marca"}));
    EXPECT_EQ(Root.Child("Real")->Text, QStringLiteral("0.1"));
    EXPECT_EQ(Root.Child("Tipo")->Text, QStringLiteral("delete"));
    EXPECT_EQ(Texts(*Root.Child("Textos")), QStringList({"a", ""}));
    EXPECT_EQ(Root.Child("Valor")->Text, QStringLiteral("123.4500"));
    EXPECT_EQ(Root.Child("class")->Ns, QString()) << "unqualified element";
    EXPECT_EQ(Root.Child("Ativo")->Ns, DadosNs);
}

TEST_F(ContractKinds, EnumerationsCarryTheirWireNamesLetterForLetter)
{
    ASSERT_EQ(TipoConta_TypeInfo.Count, 5);
    const QStringList Expected{QStringLiteral("Corrente"), QStringLiteral("Poupança"), QStringLiteral("A_Pagar"),
                               QStringLiteral("tipo-especial"), QStringLiteral("delete")};
    for (int I = 0; I < 5; ++I)
        EXPECT_EQ(QString::fromUtf8(TipoConta_TypeInfo.Values[I]), Expected[I]);
    EXPECT_EQ(int(TipoConta::Corrente), 0);
    EXPECT_EQ(Tudo2().Tipo(), TipoConta::Corrente) << "an enumeration starts at its first value";
}

TEST_F(ContractKinds, AlwaysWrittenPropertiesGoOutUnassigned)
{
    Reserva R;
    XNode Root = ParseXml(SoapObjectToXml(&R));
    EXPECT_EQ(Root.Name, QStringLiteral("Reserva")) << "a class without an element class keeps the type's name";
    EXPECT_EQ(Root.ChildNames(), QStringList({"Nome", "Quando", "Numero", "Itens"}));
    EXPECT_EQ(Root.Child("Nome")->Text, QString());
    EXPECT_EQ(Root.Child("Numero")->Text, QStringLiteral("0"));
    EXPECT_TRUE(Root.Child("Itens")->Children.isEmpty());

    // A referenced XML document goes in whole, in its own namespace.
    R.schema() = (std::make_shared<TXMLDocument>(QStringLiteral(
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"A\"/></xs:schema>")));
    auto *Item = new Item2;
    Item->SetCodigo(3);
    ArrayOfItem2 Itens(1);
    Itens[0] = Item;
    R.Itens() = Itens;
    R.Quando() = new TXSDateTime(QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC));
    Root = ParseXml(SoapObjectToXml(&R));
    EXPECT_EQ(Root.ChildNames(), QStringList({"Nome", "Quando", "Numero", "Itens", "schema"}));
    EXPECT_EQ(Root.Child("Quando")->Text, QStringLiteral("2024-05-01T08:00:00Z"));
    EXPECT_EQ(Root.Child("Itens")->ChildNames(), QStringList({"Item"}));
    EXPECT_EQ(Root.Child("schema")->Ns, XMLSchemaNamespace());
    EXPECT_EQ(Root.Child("schema")->ChildNames(), QStringList({"element"}));
}

TEST_F(ContractKinds, OperationsAndTheirParameterEntries)
{
    class Client : public IKinds {
    public:
        Tudo2 *Envia(qint32 token, const QString &nome, const ArrayOfstring &codigos, QVariant &dados,
                     qint32 &total) override
        {
            dados = QVariant(nome);
            total = token + codigos.Length();
            return new Tudo2;
        }
        void Apaga(TipoConta, const StreamBody &) override {}
    } C;
    QVariant Dados;
    qint32 Total = 0;
    delete C.Envia(40, QStringLiteral("n"), ArrayOfstring{QStringLiteral("a"), QStringLiteral("b")}, Dados, Total);
    EXPECT_EQ(Total, 42) << "out parameter carried back";
    EXPECT_EQ(Dados.toString(), QStringLiteral("n")) << "var parameter carried back";

    TIntfRegEntry E;
    ASSERT_TRUE(InvRegistry()->GetInterfaceEntry(&IKinds::InterfaceInfo, E));
    EXPECT_EQ(E.GUID, QStringLiteral("{0A1B2C3D-4E5F-4A6B-8C7D-0E1F2A3B4C5D}"));
    const TMethodRegEntry *Envia = E.Method(QStringLiteral("Envia"));
    ASSERT_NE(Envia, nullptr);
    EXPECT_EQ(Envia->ReturnName, QStringLiteral("[ReturnName=\"EnviaResult\"]"));
    ASSERT_EQ(Envia->Params.size(), 3);
    EXPECT_EQ(Envia->Params[0].Name, QStringLiteral("nome"));
    EXPECT_EQ(Envia->Params[0].Namespace, QString());
    EXPECT_EQ(Envia->Params[0].XMLOptions, 4);
    EXPECT_EQ(Envia->Params[1].Namespace, QStringLiteral("[Namespace=\"%1\", ArrayItemName=\"string\"]").arg(ArraysNs));
    EXPECT_EQ(Envia->Params[2].Name, QStringLiteral("EnviaResult"));
    const TMethodRegEntry *Apaga = E.Method(QStringLiteral("Apaga"));
    ASSERT_NE(Apaga, nullptr);
    EXPECT_EQ(Apaga->ReturnName, QString()) << "a procedure has no result element";
    ASSERT_EQ(Apaga->Params.size(), 2);
    EXPECT_EQ(Apaga->Params[0].XMLOptions, 0);
    EXPECT_EQ(Apaga->Params[1].XMLOptions, 0);
}

// A text type: a string with a name of its own, registered like an enumeration by its
// type information, converting to and from QString.
static_assert(std::is_same_v<decltype(&ITextos::Consulta), Chave (ITextos::*)(const QString &, qint32)>);
static_assert(!std::is_same_v<Chave, QString> && !std::is_same_v<Chave, ChaveLonga>);
static_assert(std::is_convertible_v<Chave, QString> && std::is_convertible_v<QString, Chave>);

TEST_F(ContractKinds, ATextTypeRegistersUnderItsOwnName)
{
    EXPECT_EQ(Chave_TypeInfo.Kind, TTypeKind::Text);
    EXPECT_EQ(RemClassRegistry()->URIToInfo(DadosNs, QStringLiteral("Chave")), &Chave_TypeInfo);
    EXPECT_EQ(RemClassRegistry()->URIToInfo(DadosNs, QStringLiteral("ChaveExtensa")), &ChaveLonga_TypeInfo);
    QString URI, Name;
    ASSERT_TRUE(RemClassRegistry()->TypeInfoToXSD(&ChaveLonga_TypeInfo, URI, Name));
    EXPECT_EQ(URI, DadosNs);
    EXPECT_EQ(Name, QStringLiteral("ChaveExtensa"));
    int Logged = 0;
    for (const TSoapRegistration &R : SoapRegistrationLog().Entries(QStringLiteral("SoapKinds")))
        if (R.Subject == QLatin1String("Chave") || R.Subject == QLatin1String("ChaveLonga")) {
            EXPECT_EQ(R.Kind, TSoapRegistrationKind::XSInfo);
            ++Logged;
        }
    EXPECT_EQ(Logged, 2);

    // A property of a text type is written as its text.
    Rotulado2 R;
    R.SetRotulo(QStringLiteral("NF-77"));
    const Chave Rotulo = R.Rotulo();
    EXPECT_EQ(QString(Rotulo), QStringLiteral("NF-77"));
    const XNode Root = ParseXml(SoapObjectToXml(&R));
    ASSERT_EQ(Root.ChildNames(), QStringList({"Rotulo"}));
    EXPECT_EQ(Root.Children[0].Text, QStringLiteral("NF-77"));
    EXPECT_EQ(Rotulado2::ClassInfo.Props[0].Kind, TPropKind::String);
    EXPECT_EQ(Rotulado2::ClassInfo.Props[0].Type, &Chave_TypeInfo);
}

TEST_F(ContractKinds, NumberedArrayRegistersUnderTheUnnumberedName)
{
    QString URI, Name;
    ASSERT_TRUE(RemClassRegistry()->TypeInfoToXSD(&ArrayOfItem2_TypeInfo, URI, Name));
    EXPECT_EQ(Name, QStringLiteral("ArrayOfItem"));
    EXPECT_EQ(RemClassRegistry()->URIToInfo(DadosNs, QStringLiteral("ArrayOfItem")), &ArrayOfItem_TypeInfo)
        << "the first array registered under the name";
}

TEST_F(ContractKinds, ASharedArrayIsFreedOnceByItsFirstHolder)
{
    ArrayOfItem Shared(3);
    Shared[0] = new Item2;
    Shared[2] = new Item2;
    const TRemotable *A = Shared[0];
    const TRemotable *B = Shared[2];
    auto *First = new Item2;
    auto *Second = new Item2;
    First->SetFilhos(Shared);
    Second->SetFilhos(Shared);
    EXPECT_TRUE(First->Filhos().SharesWith(Second->Filhos()));

    delete First;
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({A, B, First}));
    EXPECT_EQ(Shared.At(0), nullptr) << "every slot of the shared array is emptied";
    EXPECT_EQ(Shared.At(2), nullptr);
    delete Second;
    EXPECT_EQ(Destroyed.size(), 4) << "nothing freed twice";
}

TEST_F(ContractKinds, ASecondInitializationRegistersNothing)
{
    const int Before = int(SoapRegistrationLog().Entries(QStringLiteral("SoapKinds")).size());
    ASSERT_GT(Before, 0);
    SoapKinds::InitializeModule();
    SoapKinds::FinalizeModule();
    SoapKinds::InitializeModule();
    EXPECT_EQ(SoapRegistrationLog().Entries(QStringLiteral("SoapKinds")).size(), Before);
}

// Envelopes and pages written as one line: the family's properties, flags and item names.
TEST_F(ContractKinds, EnvelopesAndPagesTakeTheFamilysProperties)
{
    struct Prop {
        const char *Name;
        TPropKind Kind;
        int Flags;
        const char *Item; // registered item name, or null
    };
    struct Case {
        const TRemotableClass *Class;
        const char *XmlName;
        QList<Prop> Props;
    };
    const auto Envelope = [](TPropKind Objeto, int Flags, const char *Item) {
        return QList<Prop>{{"CodigoMensagem", TPropKind::Integer, 1, nullptr},
                           {"DataRetorno", TPropKind::String, 5, nullptr},
                           {"Mensagem", TPropKind::String, 5, nullptr},
                           {"Objeto", Objeto, Flags, Item},
                           {"Status", TPropKind::Boolean, 1, nullptr}};
    };
    const Case Cases[] = {
        {&RetornoOfint2::ClassInfo, "RetornoOfint", Envelope(TPropKind::Integer, 1, nullptr)},
        {&RetornoOfTipoConta2::ClassInfo, "RetornoOfTipoConta", Envelope(TPropKind::Enumeration, 1, nullptr)},
        {&RetornoOfItem2::ClassInfo, "RetornoOfItem", Envelope(TPropKind::Object, 5, nullptr)},
        {&RetornoOfArrayOfstring2::ClassInfo, "RetornoOfArrayOfstring", Envelope(TPropKind::StringArray, 5, "string")},
        {&PaginacaoOfItem2::ClassInfo,
         "PaginacaoOfItem",
         {{"Itens", TPropKind::ObjectArray, 5, "Item"}, {"NumeroTotalDeRegistro", TPropKind::Integer, 1, nullptr}}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.XmlName);
        QString URI, Name;
        ASSERT_TRUE(RemClassRegistry()->TypeInfoToXSD(C.Class, URI, Name));
        EXPECT_EQ(URI, DadosNs);
        EXPECT_EQ(Name, QLatin1String(C.XmlName));
        // The element class bears the XML name and resolves to the same place.
        const TRemotableClass *Element = nullptr;
        for (const TRemRegEntry &E : RemClassRegistry()->Entries())
            if (E.Name == QLatin1String(C.XmlName) && E.URI == DadosNs)
                Element = static_cast<const TRemotableClass *>(E.Info);
        ASSERT_NE(Element, nullptr);
        EXPECT_EQ(Element->Parent, C.Class);
        EXPECT_EQ(RemClassRegistry()->URIToClass(DadosNs, QLatin1String(C.XmlName)), C.Class);
        ASSERT_EQ(C.Class->PropCount, C.Props.size());
        for (int I = 0; I < C.Props.size(); ++I) {
            const Prop &P = C.Props[I];
            EXPECT_STREQ(C.Class->Props[I].Name, P.Name);
            EXPECT_EQ(C.Class->Props[I].Kind, P.Kind) << P.Name;
            EXPECT_EQ(C.Class->Props[I].Flags, P.Flags) << P.Name;
            EXPECT_EQ(RemClassRegistry()->ArrayItemName(C.Class, QLatin1String(P.Name)),
                      P.Item ? QLatin1String(P.Item) : QString())
                << P.Name;
        }
    }

    // An envelope frees the object it returns; an envelope of a page frees the page's items.
    auto *R = new RetornoOfItem2;
    auto *Item = new Item2;
    R->SetObjeto(Item);
    delete R;
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({Item, R}));
    Destroyed.clear();
    auto *Page = new PaginacaoOfItem2;
    auto *A = new Item2, *B = new Item2;
    Page->SetItens(ArrayOfItem{A, nullptr, B});
    delete Page;
    EXPECT_EQ(Destroyed, QList<const TRemotable *>({A, B, Page}));

    // Objeto held by value: 0 sent is written, an unset one is not.
    RetornoOfint2 Zero;
    EXPECT_TRUE(ParseXml(SoapObjectToXml(&Zero)).Children.isEmpty());
    Zero.SetObjeto(0);
    const XNode Root = ParseXml(SoapObjectToXml(&Zero));
    ASSERT_EQ(Root.ChildNames(), QStringList({"Objeto"}));
    EXPECT_EQ(Root.Children[0].Text, QStringLiteral("0"));
}
