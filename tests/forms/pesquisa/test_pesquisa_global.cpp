// The first-generation look-up over a caller's statement: the typed text bound to
// :WordSearch, the chosen row's column and all its columns, cancel, and the title
// click's order toggling.
#include "pesquisa_fixture.h"
#include "fixture/raises.h"

#include "core/u_biblioteca.h"
#include "forms/c_pesquisa_global.h"

#include <algorithm>

namespace {

// Runs the first look-up window through scripted modal dialogs: SetUp loads a statement with
// :WordSearch, a test queues a handler with OnModal, and Open calls that handler while the window
// is up. The handler types, moves between rows and closes the window; the test then checks what
// Open returned and what GetResults still holds. The handler has to be queued before Open, because
// it runs inside that call. The window is a shared global, so SetUp restores the statement,
// ResultField and WordSearch for each test. The statement compares upper(nome), so a pattern
// matches when it is bound in capitals.
const QString BancosPorNome = QStringLiteral("select nome \"Nome\", codigo_banco \"Código\" from korva_fin.banco "
                                             "where upper(nome) like :WordSearch");

class PesquisaGlobal : public PesquisaTest {
protected:
    TF_PesquisaGlobal *F = nullptr;
    void SetUp() override
    {
        // The base goes first: it sets up the six bank rows and empties Trace, which the statement
        // checks rely on.
        PesquisaTest::SetUp();
        F = F_PesquisaGlobal;
        ASSERT_NE(F, nullptr);
        F->Query->SQL->Clear();
        F->Query->SQL->Add(BancosPorNome);
        // Result columns count from 1, so 2 is Código and Open gives back the bank's code, not its
        // name.
        F->ResultField = 2;
        F->WordSearch = true;
    }
    void Search(const QString &Text, TRadioButton *Mode)
    {
        // Mode and text are both set before the click, so the search that the click starts sees
        // them together.
        Mode->SetChecked(true);
        F->Word_Search->SetText(Text);
        F->B_Pesquisa->Click();
    }
};

// Confirms by double click and reads the row back twice: from Open, as the ResultField column, and
// from GetResults, which still answers after the query is closed.
TEST_F(PesquisaGlobal, OkReturnsTheResultColumnOfTheCurrentRowAndKeepsEveryColumn)
{
    dialogs.OnModal(QStringLiteral("F_PesquisaGlobal"), [&](TForm *) {
        // The empty text lists every bank.
        EXPECT_TRUE(F->Panel1->Visible());
        EXPECT_TRUE(F->Pesquisar1->Enabled());
        EXPECT_EQ(F->ActiveControl(), F->Word_Search);
        EXPECT_EQ(F->Query->RecordCount(), 6);
        // The contains mode puts a percent sign on each side of the text; with nothing typed that
        // leaves "%%", which matches all six names.
        EXPECT_EQ(F->Query->ParamByName(QStringLiteral("WordSearch"))->AsString(), QStringLiteral("%%"));
        // Moving to a chosen row ties the result to the current record; a window that took some
        // fixed row would not give 341.
        ASSERT_TRUE(F->Query->Locate(QStringLiteral("Código"), 341));
        F->DBGrid1->DblClick();
    });
    EXPECT_EQ(F->Open().toInt(), 341);
    EXPECT_EQ(F->GetResults(1).toString(), QStringLiteral("Itau Unibanco"));
    EXPECT_EQ(F->GetResults(2).toInt(), 341);
    // The statement has two columns, so position 3 is past the end and gives null, not an error.
    EXPECT_TRUE(F->GetResults(3).isNull());
    EXPECT_FALSE(F->Query->Active());
}

TEST_F(PesquisaGlobal, OneManyAndNoRowsAndTheSearchModes)
{
    // The names are compared in row order as well as content. "  banco " must be trimmed: with its
    // blanks kept, the pattern would ask for two spaces before BANCO and match no name.
    struct Case {
        const char *typed;
        int mode; // 1 Conteúdo, 2 Iniciado por, 3 Finalizado por
        QStringList names;
    } cases[] = {
        {"bradesco", 1, {"Bradesco"}},
        {"  banco ",
         1,
         {"Banco do Brasil", "Itau Unibanco", "Banco Safra S.A.", "D'Ávila 100% Banco", "Banco 100 Juros"}},
        {"banco", 2, {"Banco do Brasil", "Banco Safra S.A.", "Banco 100 Juros"}},
        {"banco", 3, {"Itau Unibanco", "D'Ávila 100% Banco"}},
        {"zzz", 1, {}},
    };
    dialogs.OnModal([&](TForm *) {
        // The empty slot at index 0 lets the mode numbers 1 to 3 index the array directly.
        TRadioButton *modes[] = {nullptr, F->RadioButton1, F->RadioButton2, F->RadioButton3};
        for (const Case &c : cases) {
            Search(QString::fromUtf8(c.typed), modes[c.mode]);
            EXPECT_EQ(Column(F->Query, QStringLiteral("Nome")), c.names) << c.typed << " mode " << c.mode;
        }
        // No row: OK gives nothing.
        F->B_OK->Click();
    });
    // The last case, "zzz", leaves the grid empty, so OK has no current row to take a value from
    // and Open returns null.
    EXPECT_TRUE(F->Open().isNull());
}

TEST_F(PesquisaGlobal, TheTypedTextIsBoundNeverWrittenIntoTheStatement)
{
    dialogs.OnModal([&](TForm *) {
        Search(QStringLiteral("d'ávila"), F->RadioButton1);
        EXPECT_EQ(Column(F->Query, QStringLiteral("Nome")), QStringList{QStringLiteral("D'Ávila 100% Banco")});
        // The starts-with mode adds one percent sign at the end, so "100%" is bound as "100%%".
        // The typed sign acts as a wildcard too, but no name begins with 100, hence no rows.
        Search(QStringLiteral("100%"), F->RadioButton2);
        EXPECT_EQ(F->Query->ParamByName(QStringLiteral("WordSearch"))->AsString(), QStringLiteral("100%%"));
        EXPECT_EQ(Column(F->Query, QStringLiteral("Nome")), QStringList());
        // Bound as "%100% BANCO%": D'Ávila 100% Banco has " BANCO" after the 100, while Banco 100
        // Juros does not, so one row is left.
        Search(QStringLiteral("100% banco"), F->RadioButton1);
        EXPECT_EQ(Column(F->Query, QStringLiteral("Nome")), QStringList{QStringLiteral("D'Ávila 100% Banco")});
        F->B_OK->Click();
    });
    EXPECT_EQ(F->Open().toInt(), 655);
    // Looking for VILA, without the quote and the accent, also catches the text if it were written
    // with a doubled quote. The fixture empties Trace after its own inserts, which contain both
    // texts.
    for (const QString &s : BankStatements()) {
        EXPECT_FALSE(s.contains(QStringLiteral("VILA"), Qt::CaseInsensitive)) << s.toStdString();
        EXPECT_FALSE(s.contains(QStringLiteral("100"))) << s.toStdString();
    }
}

// Opens the window twice. GetResults changes on a confirmed choice, so after the cancelled second
// run it must still describe bank 422 from the first, though Open itself returns null.
TEST_F(PesquisaGlobal, CancelReturnsNullAndKeepsTheLastConfirmedRow)
{
    dialogs.OnModal([&](TForm *) {
        Search(QStringLiteral("safra"), F->RadioButton1);
        F->OK1->Click();
    });
    EXPECT_EQ(F->Open().toInt(), 422);

    dialogs.OnModal([&](TForm *) {
        Search(QStringLiteral("bradesco"), F->RadioButton1);
        F->Cancela1->Click();
    });
    EXPECT_TRUE(F->Open().isNull());
    EXPECT_EQ(F->GetResults(2).toInt(), 422);
    EXPECT_EQ(F->GetResults(1).toString(), QStringLiteral("Banco Safra S.A."));
    EXPECT_FALSE(F->Query->Active());
}

TEST_F(PesquisaGlobal, WithoutWordSearchThePanelIsHiddenAndTheStatementRunsAsGiven)
{
    F->Query->SQL->Clear();
    F->Query->SQL->Add(QStringLiteral("select nome \"Nome\", codigo_banco \"Código\" from korva_fin.banco "
                                      "where codigo_banco > :MINIMO order by codigo_banco"));
    // A parameter of the caller's own keeps the value it was given.
    F->Query->ParamByName(QStringLiteral("MINIMO"))->SetAsInteger(400);
    F->WordSearch = false;
    F->ResultField = 1;
    dialogs.OnModal([&](TForm *) {
        EXPECT_FALSE(F->Panel1->Visible());
        EXPECT_FALSE(F->Pesquisar1->Enabled());
        EXPECT_EQ(Column(F->Query, QStringLiteral("Código")), (QStringList{"422", "655", "756"}));
        // With 400 as the lower bound the rows are 422, 655 and 756; the last is Banco 100 Juros,
        // and ResultField 1 now means the name.
        F->Query->Last();
        F->B_OK->Click();
    });
    EXPECT_EQ(F->Open().toString(), QStringLiteral("Banco 100 Juros"));
}

TEST_F(PesquisaGlobal, AStatementWithoutTheSearchParameterFailsToTheCallerAndTheWindowIsReusable)
{
    F->Query->SQL->Clear();
    F->Query->SQL->Add(QStringLiteral("select nome from korva_fin.banco"));
    // No handler is queued here: Open raises before the window is shown, and the error goes
    // straight to the caller.
    EXPECT_TRUE(Raises([&] { F->Open(); }, QStringLiteral("Query: Parameter 'WordSearch' not found")));
    EXPECT_FALSE(F->Visible());
    EXPECT_FALSE(F->Query->Active());

    F->Query->SQL->Clear();
    // Only the statement is put right; ResultField and WordSearch still hold what SetUp gave them,
    // so a normal search must work again.
    F->Query->SQL->Add(BancosPorNome);
    dialogs.OnModal([&](TForm *) {
        Search(QStringLiteral("itau"), F->RadioButton1);
        F->B_OK->Click();
    });
    EXPECT_EQ(F->Open().toInt(), 341);
}

TEST_F(PesquisaGlobal, TitleClicksToggleAscendingAndDescendingAndKeepTheSearch)
{
    dialogs.OnModal([&](TForm *) {
        Search(QStringLiteral("banco"), F->RadioButton1);
        TColumn *nome = F->DBGrid1->ColumnByFieldName(QStringLiteral("Nome"));
        ASSERT_NE(nome, nullptr);
        // Binary order, as the database sorts text.
        QStringList asc = Column(F->Query, QStringLiteral("Nome"));
        // QString compares by character code, so digits come before capitals and capitals before
        // small letters: Banco 100 Juros, Banco Safra S.A., Banco do Brasil, then D'Ávila and
        // Itau.
        std::sort(asc.begin(), asc.end());
        QStringList desc = asc;
        std::reverse(desc.begin(), desc.end());

        F->DBGrid1TitleClick(nome);
        EXPECT_TRUE(F->Query->SQL->Text().contains(QStringLiteral(" order by \"Nome\" ASC /* ORDER ASC */")));
        EXPECT_EQ(Column(F->Query, QStringLiteral("Nome")), asc);
        // The column is looked up again by name after each click, so the test does not depend on
        // the old pointer outliving the rerun query.
        F->DBGrid1TitleClick(F->DBGrid1->ColumnByFieldName(QStringLiteral("Nome")));
        EXPECT_TRUE(F->Query->SQL->Text().contains(QStringLiteral(" order by \"Nome\" DESC /* ORDER DESC */")));
        EXPECT_EQ(Column(F->Query, QStringLiteral("Nome")), desc);
        F->DBGrid1TitleClick(F->DBGrid1->ColumnByFieldName(QStringLiteral("Nome")));
        EXPECT_EQ(Column(F->Query, QStringLiteral("Nome")), asc);
        // One order clause at a time, and the criterion with its bound value stays.
        EXPECT_EQ(F->Query->SQL->Text().count(QStringLiteral("order by"), Qt::CaseInsensitive), 1);
        EXPECT_TRUE(F->Query->SQL->Text().contains(QStringLiteral("where upper(nome) like :WordSearch")));
        EXPECT_EQ(F->Query->ParamByName(QStringLiteral("WordSearch"))->AsString(), QStringLiteral("%BANCO%"));
        F->B_Cancela->Click();
    });
    F->Open();
}

// An order the caller wrote carries no ORDER marker comment. A click on that same column takes the
// clause out altogether instead of turning it to descending, and the rows stay at six.
TEST_F(PesquisaGlobal, ATitleClickOnTheColumnTheStatementIsOrderedByDropsTheOrder)
{
    F->Query->SQL->Clear();
    F->Query->SQL->Add(BancosPorNome + QStringLiteral(" order by \"Código\""));
    dialogs.OnModal([&](TForm *) {
        F->DBGrid1TitleClick(F->DBGrid1->ColumnByFieldName(QStringLiteral("Código")));
        EXPECT_FALSE(F->Query->SQL->Text().contains(QStringLiteral("order by"), Qt::CaseInsensitive));
        EXPECT_EQ(F->Query->RecordCount(), 6);
        F->B_Cancela->Click();
    });
    F->Open();
}

TEST_F(PesquisaGlobal, ATitleClickThatBreaksTheStatementPutsItBackAndEndsSilently)
{
    // The naive cut at "order by" inside a literal leaves a statement that cannot run.
    const QString sql = QStringLiteral("select nome \"Nome\", codigo_banco \"Código\" from korva_fin.banco "
                                       "where upper(nome) like :WordSearch and nome <> 'x order by y'");
    F->Query->SQL->Clear();
    F->Query->SQL->Add(sql);
    dialogs.OnModal([&](TForm *) {
        // Cutting inside the literal leaves an unclosed quote, so the rerun fails. The click is
        // called directly for its EAbort to reach this check; the user has by then seen one error
        // message.
        EXPECT_THROW(F->DBGrid1TitleClick(F->DBGrid1->ColumnByFieldName(QStringLiteral("Nome"))), EAbort);
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Erro no filtro!")});
        EXPECT_EQ(dialogs.Calls.back().Type, mtError);
        EXPECT_EQ(F->Query->SQL->Joined(), sql);
        EXPECT_TRUE(F->Query->Active());
        // No bank has the literal as its name, so the restored statement lists all six again.
        EXPECT_EQ(F->Query->RecordCount(), 6);
        EXPECT_EQ(Screen->Cursor(), crDefault);
        F->B_Cancela->Click();
    });
    F->Open();
}

} // namespace
