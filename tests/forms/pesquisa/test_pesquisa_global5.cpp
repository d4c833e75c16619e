// The second- and fifth-generation look-ups: the statement wrapped between the markers,
// the search condition with its bound value for each operator and letter case, the
// fifth generation's one-row choice and hidden ROWID, ordering by a title.
#include "pesquisa_fixture.h"

#include "core/u_biblioteca.h"
#include "forms/c_pesquisa_global5.h"
#include "forms/pesquisa_comum.h"

#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// Runs two look-up windows, F2 and F5, through scripted dialogs. Open wraps the caller's select as
// a subquery and adds two marker lines: a search writes its WHERE line after the first, a title
// click its ORDER BY line after the second, so either can change without disturbing the other.
// Each test queues its handler, calls Open, and checks the statement lines, the rows and the
// returned value; the last one calls the operator functions without a window. In this select the
// code is column 1 and the name column 2.
const QString Bancos = QStringLiteral("select codigo_banco \"Código\", nome \"Nome\" from korva_fin.banco");

class PesquisaGlobal5 : public PesquisaTest {
protected:
    TF_PesquisaGlobal2 *F2 = nullptr;
    TF_PesquisaGlobal5 *F5 = nullptr;
    void SetUp() override
    {
        PesquisaTest::SetUp();
        F2 = F_PesquisaGlobal2;
        F5 = F_PesquisaGlobal5;
        ASSERT_NE(F2, nullptr);
        ASSERT_NE(F5, nullptr);
        // The searches through Search5 count on capitals: "banco" finds Banco do Brasil because
        // both the column and the bound text are raised to upper case.
        F5->RadioMaiuscula->SetChecked(true);
        F2->RadioMaiuscula->SetChecked(true);
        // The windows are reused: what the last test typed stays in them.
        F5->Word_Search->SetText(QString());
        F2->Word_Search->SetText(QString());
    }
    // The column is not set here: the search uses the one in ComboBox1, which Open preselects from
    // its third argument. Text goes in before the click, since an empty box leaves B_Localiza
    // disabled.
    void Search5(const QString &Operator, const QString &Text)
    {
        F5->ComboBox2->SetText(Operator);
        F5->Word_Search->SetText(Text);
        F5->B_Localiza->Click();
    }
    // Counts by the start of a line and by exact case, so a "where" the caller wrote further along
    // inside the wrapped select is not taken for the window's own condition.
    static int LinesStartingWith(TQuery *q, const QString &Prefix)
    {
        int n = 0;
        for (const QString &l : q->SQL->Lines())
            n += l.startsWith(Prefix) ? 1 : 0;
        return n;
    }
    // Gives an empty string when no search has written a condition yet.
    QString WhereLine(TQuery *q) const
    {
        for (const QString &l : q->SQL->Lines())
            if (l.startsWith(QLatin1String("WHERE ")))
                return l;
        return QString();
    }
};

TEST_F(PesquisaGlobal5, OpenWrapsTheStatementOffersTheColumnsAndPreselects)
{
    dialogs.OnModal(QStringLiteral("F_PesquisaGlobal5"), [&](TForm *) {
        // The whole caller's select stays one line of its own between the brackets, and the order
        // line comes last, after its marker.
        EXPECT_EQ(F5->Query->SQL->Lines(),
                  (QStringList{"SELECT * FROM (", Bancos, ")", MarcadorWhere, MarcadorOrderBy, "ORDER BY \"Nome\""}));
        EXPECT_EQ(F5->ComboBox1->Items(), (QStringList{"Código", "Nome"}));
        EXPECT_EQ(F5->ComboBox1->Text(), QStringLiteral("Nome"));
        EXPECT_EQ(F5->ComboBox2->Text(), QStringLiteral("Iniciado"));
        EXPECT_EQ(F5->Tag, 1);
        EXPECT_TRUE(F5->Panel1->Visible());
        EXPECT_EQ(F5->ActiveControl(), F5->Word_Search);
        // The box is already empty, so typing a letter first makes the clearing a real change, to
        // which the button must react by going disabled.
        F5->Word_Search->SetText(QStringLiteral("x"));
        F5->Word_Search->SetText(QString());
        EXPECT_FALSE(F5->B_Localiza->Enabled());
        F5->Word_Search->SetText(QStringLiteral("b"));
        EXPECT_TRUE(F5->B_Localiza->Enabled());
        // Text sorts by character code, and the 1 in Banco 100 Juros comes before the S of Safra
        // and the d of do Brasil.
        EXPECT_EQ(Column(F5->Query, QStringLiteral("Nome")).first(), QStringLiteral("Banco 100 Juros"));
        F5->Cancela1->Click();
    });
    // After the statement come the result column, the preselected column and the preselected
    // operator, all counted from 1, then the style and the order column. The blanks around " Nome
    // " are trimmed before it is quoted in the ORDER BY line.
    EXPECT_TRUE(F5->Open(Bancos, 1, 2, 1, pgWordSearch, QStringLiteral(" Nome ")).isNull());
    EXPECT_FALSE(F5->Query->Active());

    dialogs.OnModal(QStringLiteral("F_PesquisaGlobal2"), [&](TForm *) {
        EXPECT_EQ(F2->Query->SQL->Lines(),
                  (QStringList{"SELECT * FROM (", Bancos, ")", MarcadorWhere, MarcadorOrderBy}));
        // The two generations list the operators in different orders.
        EXPECT_EQ(F2->ComboBox2->Text(), QStringLiteral("Contendo"));
        EXPECT_EQ(F2->ComboBox1->Text(), QStringLiteral("Código"));
        EXPECT_EQ(F2->ActiveControl(), F2->Word_Search);
        // The operators in bold, each whole in its box beside the arrow.
        EXPECT_TRUE(F2->ComboBox2->font().bold());
        QStyleOptionComboBox opcao;
        opcao.initFrom(F2->ComboBox2);
        // The style reports the room left for the text once the arrow and the frame are taken off,
        // which is the width every operator must fit in.
        const int campo = F2->ComboBox2->style()
                              ->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, F2->ComboBox2)
                              .width();
        for (int i = 0; i < F2->ComboBox2->count(); ++i)
            EXPECT_LE(F2->ComboBox2->fontMetrics().horizontalAdvance(F2->ComboBox2->itemText(i)), campo)
                << F2->ComboBox2->itemText(i).toStdString();
        F2->B_Cancela->Click();
    });
    // Column 1 preselects Código, and operator 1 is Contendo here but Iniciado in the fifth
    // generation. With no order passed, the statement ends at the order marker.
    EXPECT_TRUE(F2->Open(Bancos, 1, 1, 1, pgWordSearch).isNull());
}

TEST_F(PesquisaGlobal5, TheSingleStyleHidesTheSearchAndFocusesTheGrid)
{
    dialogs.OnModal([&](TForm *) {
        EXPECT_FALSE(F5->Panel1->Visible());
        EXPECT_FALSE(F5->B_Localiza->Visible());
        EXPECT_FALSE(F5->Pesquisar1->Enabled());
        EXPECT_EQ(F5->Tag, 0);
        EXPECT_EQ(F5->ActiveControl(), F5->DBGrid1);
        F5->Query->Last();
        F5->DBGrid1->DblClick();
    });
    // The result column is 2, so the last row gives its name. No order is passed, and the rows
    // come as the table holds them, with 756 at the end.
    EXPECT_EQ(F5->Open(Bancos, 2, 1, 1, pgSingle, QString()).toString(), QStringLiteral("Banco 100 Juros"));
}

TEST_F(PesquisaGlobal5, EachOperatorAndLetterCaseWritesItsConditionAndBindsItsValue)
{
    // where is the exact condition line, bound the value with its percent signs, and codes the
    // rows in the order expected. " brades " in capitals is trimmed, raised and wrapped to
    // "%BRADES%". The identical mode changes neither side, so "%Banco%" misses Itau Unibanco with
    // its small b. Comparison operators bind the text with no percent signs.
    struct Case {
        const char *column, *op, *typed;
        int mode; // 0 Maiúsculas, 1 Minúsculas, 2 Idêntico
        const char *where, *bound;
        QStringList codes;
    } cases[] = {
        {"Nome", "Contendo", " brades ", 0, "WHERE Upper(\"Nome\") LIKE :WordSearch", "%BRADES%", {"237"}},
        {"Nome", "Iniciado", "banco", 0, "WHERE Upper(\"Nome\") LIKE :WordSearch", "BANCO%", {"1", "422", "756"}},
        {"Nome", "Finalizado", "BANCO", 1, "WHERE Lower(\"Nome\") LIKE :WordSearch", "%banco", {"341", "655"}},
        {"Nome", "Contendo", "Banco", 2, "WHERE \"Nome\" LIKE :WordSearch", "%Banco%", {"1", "422", "655", "756"}},
        {"Nome", "Contendo", "d'ávila", 0, "WHERE Upper(\"Nome\") LIKE :WordSearch", "%D'ÁVILA%", {"655"}},
        {"Nome", "=", "Bradesco", 2, "WHERE \"Nome\" = :WordSearch", "Bradesco", {"237"}},
        {"Código", ">=", "422", 2, "WHERE \"Código\" >= :WordSearch", "422", {"422", "655", "756"}},
        {"Código", "<>", "1", 2, "WHERE \"Código\" <> :WordSearch", "1", {"237", "341", "422", "655", "756"}},
        {"Código", "<", "341", 2, "WHERE \"Código\" < :WordSearch", "341", {"1", "237"}},
    };
    dialogs.OnModal([&](TForm *) {
        // The order of the buttons follows the mode numbers in the cases: 0 capitals, 1 small
        // letters, 2 as typed.
        TRadioButton *modes[] = {F2->RadioMaiuscula, F2->RadioMinuscula, F2->RadioIdentico};
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.op) + " " + c.typed);
            F2->ComboBox1->SetText(QString::fromUtf8(c.column));
            F2->ComboBox2->SetText(QString::fromUtf8(c.op));
            modes[c.mode]->SetChecked(true);
            F2->Word_Search->SetText(QString::fromUtf8(c.typed));
            // The previous case left the focus on the grid, so it has to come back to the search
            // box for Enter to start a search.
            F2->Word_Search->SetFocus();
            F2->PressKey(VK_RETURN);
            EXPECT_EQ(WhereLine(F2->Query), QString::fromUtf8(c.where));
            EXPECT_EQ(F2->Query->ParamByName(QStringLiteral("WordSearch"))->AsString(), QString::fromUtf8(c.bound));
            EXPECT_EQ(Column(F2->Query, QStringLiteral("Código")), c.codes);
            // One condition at a time, between the markers.
            EXPECT_EQ(LinesStartingWith(F2->Query, QStringLiteral("WHERE ")), 1);
            EXPECT_EQ(F2->Query->SQL->Lines().filter(MarcadorWhere).size(), 1);
            // Enter in the search panel goes on to the grid.
            EXPECT_EQ(F2->ActiveControl(), F2->DBGrid1);
        }
        F2->Cancela1->Click();
    });
    F2->Open(Bancos, 1, 2, 1, pgWordSearch);
    // These two typed texts can be looked for because the statements do not contain them
    // otherwise; "banco" could not, being the table's name.
    for (const QString &s : BankStatements()) {
        EXPECT_FALSE(s.contains(QStringLiteral("BRADES"), Qt::CaseInsensitive)) << s.toStdString();
        EXPECT_FALSE(s.contains(QStringLiteral("VILA"), Qt::CaseInsensitive)) << s.toStdString();
    }
}

// A search in the fifth generation can close the window by itself. ModalResult shows which way it
// went: mrNone for no row or several, mrOk as soon as exactly one is left.
TEST_F(PesquisaGlobal5, OneMatchChoosesItNoneStaysOnAnEmptyGridManyGoBackToTheFirst)
{
    dialogs.OnModal([&](TForm *) {
        Search5(QStringLiteral("Contendo"), QStringLiteral("zzz"));
        EXPECT_EQ(F5->Query->RecordCount(), 0);
        EXPECT_EQ(F5->ModalResult(), mrNone);
        Search5(QStringLiteral("Iniciado"), QStringLiteral("banco"));
        EXPECT_EQ(F5->Query->RecordCount(), 3);
        // Three banks begin with "banco": 1, 422 and 756. The cursor must stand on the first.
        EXPECT_EQ(F5->Query->RecNo(), 1);
        EXPECT_EQ(F5->ModalResult(), mrNone);
        // One row matches, so nothing else is clicked and Open still returns 422.
        Search5(QStringLiteral("Contendo"), QStringLiteral("safra"));
        EXPECT_EQ(F5->ModalResult(), mrOk);
    });
    EXPECT_EQ(F5->Open(Bancos, 1, 2, 1, pgWordSearch, QString()).toInt(), 422);

    dialogs.OnModal([&](TForm *) {
        Search5(QStringLiteral("Iniciado"), QStringLiteral("banco"));
        // Ordered by code the matches are 1, 422 and 756; one step down is 422, whose column 2 is
        // the name expected below.
        F5->Query->Next();
        F5->OK1->Click();
    });
    EXPECT_EQ(F5->Open(Bancos, 2, 2, 1, pgWordSearch, QStringLiteral("Código")).toString(),
              QStringLiteral("Banco Safra S.A."));
}

TEST_F(PesquisaGlobal5, ARowidColumnIsNeitherShownNorOfferedButStillCounts)
{
    const QString sql = QStringLiteral("select rowid, codigo_banco, nome from korva_fin.banco");
    dialogs.OnModal([&](TForm *) {
        ASSERT_EQ(F5->Query->FieldCount(), 3);
        EXPECT_EQ(F5->Query->Fields->Fields(0)->FieldName().toUpper(), QStringLiteral("ROWID"));
        EXPECT_FALSE(F5->DBGrid1->ColumnByFieldName(QStringLiteral("ROWID"))->Visible());
        EXPECT_EQ(F5->ComboBox1->count(), 2);
        for (const QString &item : F5->ComboBox1->Items())
            EXPECT_NE(item.toUpper(), QStringLiteral("ROWID"));
        // Preselected before ROWID left the list: the third column.
        EXPECT_EQ(F5->ComboBox1->Text().toUpper(), QStringLiteral("NOME"));
        // The single match closes the window, so the handler ends without a click on OK.
        Search5(QStringLiteral("Contendo"), QStringLiteral("itau"));
    });
    // Positions include the hidden ROWID: result column 2 is the code and preselected column 3 is
    // the name.
    EXPECT_EQ(F5->Open(sql, 2, 3, 1, pgWordSearch, QString()).toInt(), 341);
}

TEST_F(PesquisaGlobal5, ATitleClickReplacesTheOrderAndKeepsTheSearch)
{
    dialogs.OnModal([&](TForm *) {
        // Five banks contain "banco", so the window stays open and the title clicks have rows to
        // reorder.
        Search5(QStringLiteral("Contendo"), QStringLiteral("banco"));
        F5->DBGrid1TitleClick(F5->DBGrid1->ColumnByFieldName(QStringLiteral("Código")));
        QStringList lines = F5->Query->SQL->Lines();
        // The new order takes the place of the one Open wrote, directly after its marker and at
        // the end of the statement.
        EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{MarcadorOrderBy, "ORDER BY \"Código\""}));
        EXPECT_FALSE(lines.contains(QStringLiteral("ORDER BY \"Nome\"")));
        EXPECT_EQ(Column(F5->Query, QStringLiteral("Código")), (QStringList{"1", "341", "422", "655", "756"}));
        F5->DBGrid1TitleClick(F5->DBGrid1->ColumnByFieldName(QStringLiteral("Nome")));
        EXPECT_EQ(Column(F5->Query, QStringLiteral("Nome")).first(), QStringLiteral("Banco 100 Juros"));
        EXPECT_EQ(LinesStartingWith(F5->Query, QStringLiteral("ORDER BY")), 1);
        // A new search keeps the order and replaces only the condition.
        Search5(QStringLiteral("Finalizado"), QStringLiteral("banco"));
        // Itau Unibanco comes after D'Ávila although its code is lower, which shows that the order
        // by name from the last click is still in force.
        EXPECT_EQ(Column(F5->Query, QStringLiteral("Nome")), (QStringList{"D'Ávila 100% Banco", "Itau Unibanco"}));
        F5->B_Cancela->Click();
    });
    F5->Open(Bancos, 1, 2, 1, pgWordSearch, QStringLiteral("Nome"));
}

// The caller's condition sits inside the wrapped select and the search condition outside it, so
// both apply: 300 leaves four banks, and "banco" as a beginning then leaves 422 and 756.
TEST_F(PesquisaGlobal5, TheCallersOwnParametersAreBoundAndSurviveTheSearch)
{
    TParams valores;
    // The set is passed to Open by address, so it has to live until that call returns.
    valores.CreateParam(ftInteger, QStringLiteral("MINIMO"))->SetAsInteger(300);
    const QString sql = Bancos + QStringLiteral(" where codigo_banco >= :MINIMO");
    dialogs.OnModal([&](TForm *) {
        EXPECT_EQ(Column(F5->Query, QStringLiteral("Código")), (QStringList{"341", "422", "655", "756"}));
        Search5(QStringLiteral("Iniciado"), QStringLiteral("banco"));
        EXPECT_EQ(Column(F5->Query, QStringLiteral("Código")), (QStringList{"422", "756"}));
        // Two rows remain, so the window does not choose for itself; OK takes the current one, the
        // first.
        F5->B_OK->Click();
    });
    EXPECT_EQ(F5->Open(sql, 1, 2, 1, pgWordSearch, QString(), &valores).toInt(), 422);
    // The value must travel as a parameter; the traced text may name MINIMO but not show 300.
    for (const QString &s : BankStatements())
        EXPECT_FALSE(s.contains(QStringLiteral("300"))) << s.toStdString();
}

TEST_F(PesquisaGlobal5, AnUnknownOperatorIsRefusedBeforeAnyStatementRuns)
{
    EXPECT_EQ(PredicadoPesquisa(QStringLiteral("<=")), QStringLiteral("<= :WordSearch"));
    // The predicate is a bare LIKE on the parameter, without the typed text; the percent signs
    // belong to the bound value.
    EXPECT_EQ(F5->Predicado(QStringLiteral("Finalizado"), QStringLiteral("x")), QStringLiteral("LIKE :WordSearch"));
    // The operator becomes part of the statement's text, so it has to match a known one as a
    // whole. Beginning with a valid "=" is not enough.
    EXPECT_THROW(PredicadoPesquisa(QStringLiteral("= 1 or 1")), Exception);
    EXPECT_THROW(PredicadoPesquisa(QString()), Exception);
}

} // namespace
