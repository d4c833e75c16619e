// The boleto API's field lists as the library builds them at load.
#include "contracttest.h"

#include "services/integrations/u_mapeamentodadosplugboleto.h"

using namespace U_MapeamentoDadosPlugBoleto;
using UDeDadosParaJSON::TJSONTipoCampo;

namespace {
// The tests read lists held in variables of the module, shared by the whole program. The last test
// frees them and must build them again before it ends.
class PlugBoletoMapping : public ContractTest {};

// What one list item should hold. Key is the string of the list; the other three come from the
// object stored beside it. They are separate because outside the title list the key may be set
// while column and field are empty.
struct Row {
    const char *Key;
    const char *Column;
    const char *Field;
    TJSONTipoCampo Type;
};

// Index counts from zero, while the trace prints the position from one. A fatal check leaves only
// this helper, so the caller goes on with its next row.
void ExpectRow(const TListaCampos &L, int Index, const Row &R)
{
    SCOPED_TRACE(Index + 1);
    ASSERT_LT(Index, L.Count());
    EXPECT_EQ(L.Strings(Index), QLatin1String(R.Key));
    const TDeDadosParaJSON *I = L.Objects(Index);
    ASSERT_NE(I, nullptr);
    EXPECT_EQ(I->NomeColunaDataSet(), QLatin1String(R.Column));
    EXPECT_EQ(I->NomeColunaAPI(), QLatin1String(R.Field));
    EXPECT_EQ(I->TipoDoCampoJSON(), R.Type);
}
} // namespace

TEST_F(PlugBoletoMapping, ListSizesAndTheirEdges)
{
    struct Case {
        // The address of the module's variable, not the list itself; the loop reads the current
        // pointer through it and checks it for null before use.
        TListaCampos *const *List;
        int Size;
        Row First, Last;
    };
    // The print list has a single item, so its first and last rows are the same.
    const Case Cases[] = {
        {&ListaCamposTitulo,
         59,
         {"LOCAL_PAGAMENTO", "LOCAL_PAGAMENTO", "TituloLocalPagamento", TJSONTipoCampo::tpString},
         {"hibrido", "hibrido", "hibrido", TJSONTipoCampo::tpBoolean}},
        {&ListaCamposImpressao,
         1,
         {"TIPO_IMPRESSAO_PLUGBOLETO", "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", TJSONTipoCampo::tpInteger},
         {"TIPO_IMPRESSAO_PLUGBOLETO", "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", TJSONTipoCampo::tpInteger}},
        {&ListaCamposCedente,
         11,
         {"CedenteRazaoSocial", "", "", TJSONTipoCampo::tpString},
         {"CedenteEmail", "", "", TJSONTipoCampo::tpString}},
        {&ListaCamposConta,
         10,
         {"ContaCodigoBanco", "", "", TJSONTipoCampo::tpString},
         {"ContaImpressaoAtualizada", "", "", TJSONTipoCampo::tpBoolean}},
        {&ListaCamposConvenio,
         15,
         {"ConvenioNumero", "", "", TJSONTipoCampo::tpString},
         {"ConvenioNossoNumeroBanco", "", "", TJSONTipoCampo::tpBoolean}},
    };
    // The first key in the trace tells which of the five lists failed, since all go through the
    // same lines.
    for (const Case &C : Cases) {
        ASSERT_NE(*C.List, nullptr);
        const TListaCampos &L = **C.List;
        SCOPED_TRACE(C.First.Key);
        EXPECT_EQ(L.Count(), C.Size);
        ExpectRow(L, 0, C.First);
        ExpectRow(L, L.Count() - 1, C.Last);
    }
}

TEST_F(PlugBoletoMapping, TitleListKeepsEveryEmptyKeyInOrder)
{
    const TListaCampos &L = *ListaCamposTitulo;
    QList<int> Empty;
    for (int I = 0; I < L.Count(); ++I) {
        EXPECT_EQ(L.Strings(I), L.Objects(I)->NomeColunaDataSet()) << "the key is the data-set column";
        if (L.Strings(I).isEmpty())
            Empty << I + 1;
    }
    // Positions from one: seven listed here and nineteen from 40 to 58, so 26 of the 59 keys are
    // empty. Position 26 is index 25 in the checks below.
    QList<int> Expected{26, 29, 30, 31, 32, 33, 34};
    for (int R = 40; R <= 58; ++R)
        Expected << R;
    EXPECT_EQ(Empty, Expected);
    ExpectRow(L, 25, {"", "", "TituloCodDesconto", TJSONTipoCampo::tpString});
    ExpectRow(L, 57, {"", "", "TituloTipoCobranca", TJSONTipoCampo::tpString});
    // With many equal keys the search returns the lowest index, so the other rows with an empty
    // key can be reached by index only.
    EXPECT_EQ(L.IndexOf(QString()), 25) << "the first empty key";
}

TEST_F(PlugBoletoMapping, NamesAndTypesAsTheApiSpellsThem)
{
    const TListaCampos &L = *ListaCamposTitulo;
    const Row Rows[] = {
        {"VALOR", "VALOR", "TituloValor", TJSONTipoCampo::tpMoney},
        {"DATA_VENCIMENTO", "DATA_VENCIMENTO", "TituloDataVencimento", TJSONTipoCampo::tpString},
        {"CODIGO_PROTESTO", "CODIGO_PROTESTO", "titulocodprotesto", TJSONTipoCampo::tpString},
        {"COMPLEMENTO_CEDENTE", "COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", TJSONTipoCampo::tpString},
        {"SacadoEnderecoPais", "SacadoEnderecoPais", "SacadoEnderecoPais", TJSONTipoCampo::tpString},
        {"TituloDataMulta", "TituloDataMulta", "TituloDataMulta", TJSONTipoCampo::tpString},
    };
    // Rows are found by key here, so their place in the list is left to the other tests.
    for (const Row &R : Rows)
        ExpectRow(L, L.IndexOf(QLatin1String(R.Key)), R);
    int NotText = 0;
    // Each comparison adds 0 or 1, so the sum is the number of fields that are not strings.
    for (int I = 0; I < L.Count(); ++I)
        NotText += L.Objects(I)->TipoDoCampoJSON() != TJSONTipoCampo::tpString;
    EXPECT_EQ(NotText, 2) << "only the value and the hybrid flag";

    EXPECT_EQ(L.IndexOf(QStringLiteral("HIBRIDO")), 58) << "keys are found without regard to case";
    EXPECT_EQ(L.IndexOf(QStringLiteral("NAO_EXISTE")), -1);
    const TListaCampos &Conv = *ListaCamposConvenio;
    ExpectRow(Conv, Conv.IndexOf(QStringLiteral("ConvenioDensidaDeRemessa")),
              {"ConvenioDensidaDeRemessa", "", "", TJSONTipoCampo::tpInteger});
    ExpectRow(Conv, 8, {"Conta", "", "", TJSONTipoCampo::tpInteger});
    // Pins the number behind the name: a value inserted before tpMoney in the enumeration would
    // shift it.
    EXPECT_EQ(int(TJSONTipoCampo::tpMoney), 6);
}

TEST_F(PlugBoletoMapping, FreeingClearsTheVariableFirstAndToleratesNull)
{
    auto *Lista = new TListaCampos;
    Lista->AddObject(QStringLiteral("A"),
                     new TDeDadosParaJSON(QStringLiteral("A"), QStringLiteral("a"), TJSONTipoCampo::tpDate));
    Lista->AddObject(QStringLiteral("A"), new TDeDadosParaJSON(QString(), QString(), TJSONTipoCampo::tpDateTime));
    EXPECT_EQ(Lista->Count(), 2) << "a repeated key is kept";
    // The search for "a" matches both items named "A" and returns the first, whose type is tpDate;
    // the second would give tpDateTime.
    EXPECT_EQ(Lista->Objects(Lista->IndexOf(QStringLiteral("a")))->TipoDoCampoJSON(), TJSONTipoCampo::tpDate);
    // Takes the variable by reference and leaves it null, which is what makes the second call
    // harmless.
    LiberaListaCampos(Lista);
    EXPECT_EQ(Lista, nullptr);
    LiberaListaCampos(Lista);
    EXPECT_EQ(Lista, nullptr) << "a second call finds nothing to free";
}

TEST_F(PlugBoletoMapping, UnloadFreesTheListsAndALoadBuildsThemAgain)
{
    // Kept only to compare addresses; it must not be read through once the lists are freed.
    const TListaCampos *Before = ListaCamposTitulo;
    InitializeModule(); // a nested initialization builds nothing
    EXPECT_EQ(ListaCamposTitulo, Before);
    FinalizeModule();
    EXPECT_EQ(ListaCamposTitulo, Before) << "the outer initialization still holds them";
    // Every initialization so far in this program is matched; the last one frees.
    int Rounds = 0;
    // The number of open initializations depends on what ran earlier, so the loop finalizes until
    // the list is gone. The limit of 100 makes a list that is never freed fail the test instead of
    // hanging it.
    while (ListaCamposTitulo && Rounds < 100) {
        FinalizeModule();
        ++Rounds;
    }
    for (TListaCampos *L :
         {ListaCamposTitulo, ListaCamposImpressao, ListaCamposCedente, ListaCamposConta, ListaCamposConvenio})
        EXPECT_EQ(L, nullptr);
    // Restores the lists for any test that runs later in the same program, and shows that a load
    // after a full unload builds them complete.
    InitializeModule();
    ASSERT_NE(ListaCamposTitulo, nullptr);
    EXPECT_EQ(ListaCamposTitulo->Count(), 59);
    EXPECT_EQ(ListaCamposConvenio->Count(), 15);
}
