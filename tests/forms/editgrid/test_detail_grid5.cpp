// The second-generation record window: the delete that can skip its question, its
// messages in the interface language, the exit processing of the focused control before
// saving and closing, the consultation giving each control its own state back, and the
// ordering of a detail grid by a clicked title.
#include "banco_fixture.h"

#include "forms/c_detail_grid5.h"

namespace {

using TF_Banco_Detalhe5 = TF_BancoDetalheT<TF_DetailGrid5>;

// Drives the bank window over TF_DetailGrid5 with the same fixture: modal steps are scripted
// first, the operation is called, and the second session shows what was committed. The tests cover
// the delete with or without its question, translated texts, leaving the focused control, rights,
// consultation and ordering by title. The last test calls the line-ordering function directly,
// without a window. The interface language is shared state outside the window, so TearDown sets it
// back to Portuguese for whatever runs next.
class DetailGrid5 : public BancoFixture {
protected:
    void SetUp() override
    {
        BancoFixture::SetUp();
        F = CreateForm<TF_Banco_Detalhe5>(nullptr);
        F->Edita(Q.get());
    }
    void TearDown() override
    {
        // Freed before the base TearDown destroys the query that the window's data source points
        // at.
        F->Free();
        DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(LangPortuguese);
        BancoFixture::TearDown();
    }
    TF_Banco_Detalhe5 *F = nullptr;
};

// Without the question the caller's answer decides; with it, the user's.
struct Exclusao {
    const char *Nome;
    // True asks the user; false takes Retorno as the answer.
    bool Pergunta;
    // Counts only when no question is asked, and then only mrYes deletes; 0 does not.
    int Retorno;
    int Resposta; // mrNone: no question expected
    bool Exclui;
};

class ExclusaoDetalhe5 : public DetailGrid5, public ::testing::WithParamInterface<Exclusao> {};

TEST_P(ExclusaoDetalhe5, DeletesOnlyOnYes)
{
    const Exclusao e = GetParam();
    ASSERT_TRUE(Q->Locate(QStringLiteral("CODIGO_BANCO"), 422));
    // An answer is scripted only where a question is due; the count of dialog calls at the end
    // catches one asked needlessly or left out.
    if (e.Resposta != mrNone)
        dialogs.Expect(QStringLiteral("Deseja excluir registro?"), e.Resposta);
    QList<int> commits;
    F->OnCommit = [&](quint8 op) { commits << op; };
    F->ExcluiRegistro(Q.get(), e.Pergunta, e.Retorno);
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 422")), e.Exclui ? 0 : 1);
    // OnCommit must run once with code 1 for a real delete and not at all otherwise.
    EXPECT_EQ(commits, e.Exclui ? QList<int>{1} : QList<int>{});
    EXPECT_EQ(int(dialogs.Calls.size()), e.Resposta != mrNone ? 1 : 0);
}

// The last case sets the two answers against each other: Retorno is mrYes but the user says No,
// and the record stays.
INSTANTIATE_TEST_SUITE_P(, ExclusaoDetalhe5,
                         ::testing::Values(Exclusao{"SemPerguntaRetornoZero", false, 0, mrNone, false},
                                           Exclusao{"SemPerguntaRetornoSim", false, mrYes, mrNone, true},
                                           Exclusao{"SemPerguntaRetornoNao", false, mrNo, mrNone, false},
                                           Exclusao{"PerguntaSim", true, 0, mrYes, true},
                                           Exclusao{"PerguntaNaoIgnoraRetorno", true, mrYes, mrNo, false}),
                         [](const auto &info) { return std::string(info.param.Nome); });

TEST_F(DetailGrid5, MessagesFollowTheInterfaceLanguage)
{
    // The window already exists at this point, so its captions have to change in place.
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(LangEnglish);
    EXPECT_EQ(F->B_Sair->Caption(), QStringLiteral("E&xit"));
    EXPECT_EQ(F->Novo1->Caption(), QStringLiteral("&New"));
    dialogs.Expect(QStringLiteral("Do you delete record?"), mrNo);
    F->ExcluiRegistro(Q.get(), true, 0);

    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(LangSpanish);
    dialogs.OnModal([&](TForm *) {
        Campo("NOME")->SetAsString(QStringLiteral("Otro"));
        // The closing question is matched by its Spanish text, and No then drops the change.
        dialogs.Expect(QStringLiteral("Desea gravar el registro?"), mrNo);
        F->B_Sair->Click();
    });
    F->AlteraRegistro(Q.get());
    EXPECT_FALSE(Q->UpdatesPending());
}

TEST_F(DetailGrid5, ClosingLeavesTheFocusedFieldFirstSoTypedTextIsAskedAbout)
{
    int saidasLeiaute = 0;
    F->E_Leiaute->OnExit = [&](TObject *) { ++saidasLeiaute; };
    int saidasNome = 0;
    F->E_Nome->OnExit = [&](TObject *) { ++saidasNome; };
    ASSERT_TRUE(Q->Locate(QStringLiteral("CODIGO_BANCO"), 237));
    dialogs.OnModal([&](TForm *) {
        ASSERT_EQ(F->ActiveControl(), F->E_Nome);
        F->E_Nome->SetText(QStringLiteral("Banco Bradesco S.A."));
        dialogs.Expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrYes);
        // The typed name is still only in the edit when the exit is clicked. Leaving the control
        // first moves it into the field, and only then is there a change to ask about.
        F->B_Sair->Click();
    });
    F->AlteraRegistro(Q.get());
    // Closing and the save it leads to both process the focused control, yet its handler runs just
    // once.
    EXPECT_EQ(saidasNome, 1);
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 237 AND NOME = 'Banco Bradesco S.A.'")), 1);

    // Saving leaves any focused control, not only a data-aware edit, and comes back to it.
    ASSERT_TRUE(Q->Locate(QStringLiteral("CODIGO_BANCO"), 341));
    dialogs.OnModal([&](TForm *) {
        // E_Leiaute is a plain edit without a field behind it, so the layout is set on the field
        // directly and the focus serves only to test the exit.
        F->E_Leiaute->SetFocus();
        Campo("LEIAUTE_PAGFOR")->SetAsString(QStringLiteral("CNAB 400"));
        F->Grava1->Click();
        EXPECT_EQ(saidasLeiaute, 1);
    });
    F->AlteraRegistro(Q.get());
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 341 AND LEIAUTE_PAGFOR = 'CNAB 400'")), 1);
}

TEST_F(DetailGrid5, ConsultationGivesEachControlItsOwnStateBack)
{
    // One button and one menu item are switched off beforehand, and their counterparts left on, so
    // that enabling everything on return would show up as an error.
    F->B_Novo->SetEnabled(false);
    F->Grava1->SetEnabled(false);
    dialogs.OnModal([&](TForm *) {
        for (TSpeedButton *b : {F->B_Novo, F->B_Grava})
            EXPECT_FALSE(b->Enabled());
        for (TMenuItem *m : {F->Novo1, F->Grava1})
            EXPECT_FALSE(m->Enabled());
        F->B_Sair->Click();
    });
    F->ConsultaRegistro(Q.get());
    // The two controls disabled before stay disabled, and the two that were enabled come back
    // enabled.
    EXPECT_FALSE(F->B_Novo->Enabled());
    EXPECT_TRUE(F->B_Grava->Enabled());
    EXPECT_TRUE(F->Novo1->Enabled());
    EXPECT_FALSE(F->Grava1->Enabled());
    EXPECT_EQ(LeiturasDeDireitos(), 0);
}

TEST_F(DetailGrid5, WithoutUpdateRightsTheShowingIsReadOnlyAndClosingAsksNothing)
{
    Direitos(0, 1, 0);
    dialogs.OnModal([&](TForm *) {
        EXPECT_FALSE(F->B_Grava->Enabled());
        EXPECT_FALSE(F->Exclui1->Enabled());
        EXPECT_TRUE(F->B_Sair->Enabled());
        EXPECT_TRUE(F->Grid_Agencias->ReadOnly());
        // The record is changed on purpose with no answer scripted: the exit must discard it
        // without asking.
        Campo("NOME")->SetAsString(QStringLiteral("Sem direito"));
        F->B_Sair->Click();
    });
    F->AlteraRegistro(Q.get());
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("NOME = 'Sem direito'")), 0);
    // The one reading belongs to the change; Direitos cleared the trace before it.
    EXPECT_EQ(LeiturasDeDireitos(), 1);

    Direitos(0, 0, 0);
    dialogs.OnModal([&](TForm *) {
        EXPECT_TRUE(F->B_Grava->Enabled());
        EXPECT_FALSE(F->Grid_Agencias->ReadOnly());
        // The insert with full rights gives the actions back, and this save shows that they work.
        Campo("CODIGO_BANCO")->SetAsInteger(77);
        Campo("NOME")->SetAsString(QStringLiteral("Banco Inter"));
        F->B_Grava->Click();
    });
    F->NovoRegistro(Q.get());
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 77")), 1);
}

TEST_F(DetailGrid5, TitleClickOrdersTheGridAscendingWithTheMarkers)
{
    auto agencias = std::make_unique<TQuery>();
    agencias->SetDatabaseName(QStringLiteral("Data_Base"));
    // The alias holds quotes, a space and an accent. Inside a quoted SQL name a quote is written
    // twice, so the column is really called Nome "da" agência, the name the grid column uses
    // below.
    agencias->SQL->Add(QStringLiteral("SELECT CODIGO_AGENCIA, NOME AS \"Nome \"\"da\"\" agência\""));
    agencias->SQL->Add(QStringLiteral("FROM KORVA_FIN.AGENCIA"));
    TDataSource ds;
    ds.SetDataSet(agencias.get());
    F->Grid_Agencias->SetDataSource(&ds);
    TColumn *codigo = F->Grid_Agencias->AddColumn(QStringLiteral("CODIGO_AGENCIA"));
    TColumn *nome = F->Grid_Agencias->AddColumn(QStringLiteral("Nome \"da\" agência"));
    agencias->Open();

    F->CliqueTitulo(nome);
    // The two markers are added because the statement had none, and the name is quoted again with
    // its inner quotes doubled.
    const QStringList esperado{QStringLiteral("SELECT CODIGO_AGENCIA, NOME AS \"Nome \"\"da\"\" agência\""),
                               QStringLiteral("FROM KORVA_FIN.AGENCIA"), QStringLiteral("/* Clausula WHERE */"),
                               QStringLiteral("/* Clausula ORDER BY */"),
                               QStringLiteral("ORDER BY \"Nome \"\"da\"\" agência\"")};
    EXPECT_EQ(agencias->SQL->Lines(), esperado);
    ASSERT_TRUE(agencias->Active());
    // Reading the rows shows that the reopened query really is ordered, not only that its text
    // changed.
    QStringList nomes;
    for (agencias->First(); !agencias->Eof(); agencias->Next())
        nomes << agencias->Fields->Fields(1)->AsString();
    EXPECT_EQ(nomes,
              (QStringList{QStringLiteral("Cascavel"), QStringLiteral("Cascavel"), QStringLiteral("Cascavel Centro")}));

    // The same title again: the same text, still ascending.
    F->CliqueTitulo(nome);
    EXPECT_EQ(agencias->SQL->Lines(), esperado);

    // Another title replaces the order from the marker on, the WHERE marker kept.
    F->CliqueTitulo(codigo);
    // The first four lines are the statement's two and both markers; only the ORDER BY line after
    // them is replaced.
    QStringList porCodigo = esperado.mid(0, 4);
    porCodigo << QStringLiteral("ORDER BY \"CODIGO_AGENCIA\"");
    EXPECT_EQ(agencias->SQL->Lines(), porCodigo);
    agencias->First();
    EXPECT_EQ(agencias->Fields->Fields(0)->AsString(), QStringLiteral("0123"));
    // The cursor has to be back to normal once the reordering is over.
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // The data source is local to this test while the grid lives until TearDown, so the link is
    // cut here.
    F->Grid_Agencias->SetDataSource(nullptr);
}

// Without a usable marker both are appended, followed by the new order. In the second case the cut
// is at the fourth line: the three lines above it stay, the older ORDER BY A included, the marker
// is rewritten without its trailing B, and ORDER BY "C" follows. No WHERE marker is added there.
TEST(OrdenaLinhasPorColuna, OnlyAMarkerAfterTheFirstLineCounts)
{
    // A marker on the first line belongs to the statement itself.
    EXPECT_EQ(
        OrdenaLinhasPorColuna({QStringLiteral("SELECT 1 X /* Clausula ORDER BY */ FROM DUAL")}, QStringLiteral("X")),
        (QStringList{QStringLiteral("SELECT 1 X /* Clausula ORDER BY */ FROM DUAL"),
                     QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
                     QStringLiteral("ORDER BY \"X\"")}));
    // The last marker line is the one cut at.
    EXPECT_EQ(OrdenaLinhasPorColuna({QStringLiteral("SELECT * FROM T"), QStringLiteral("/* Clausula ORDER BY */"),
                                     QStringLiteral("ORDER BY A"), QStringLiteral("/* Clausula ORDER BY */ B")},
                                    QStringLiteral("C")),
              (QStringList{QStringLiteral("SELECT * FROM T"), QStringLiteral("/* Clausula ORDER BY */"),
                           QStringLiteral("ORDER BY A"), QStringLiteral("/* Clausula ORDER BY */"),
                           QStringLiteral("ORDER BY \"C\"")}));
}

} // namespace
