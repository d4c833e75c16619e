// The payable-titles list: what the first search lists, the state filter, the company
// filter, the search fields and operators (values always bound), the reload after a
// company change, own titles only, colours and icons, F9 and the print.
#include "titulo_pagar_fixture.h"

#include "core/u_biblioteca.h"
#include "forms/u_preview.h"
#include "platform/reports/quickrep.h"
#include "fixture/pagina_visivel.h"
#include "fixture/texto_inteiro.h"

#include <QFile>
#include <QHash>
#include <QSet>

// Nothing is clicked here: opening the window alone must run the search, with the open titles as
// its default state.
TEST_F(TituloPagarFixture, FirstShowListsTheOpenTitlesOfTheAllowedCompanies)
{
    Abre();
    EXPECT_TRUE(Q()->Active());
    EXPECT_EQ(L->v_origem, QStringLiteral("T"));
    EXPECT_TRUE(Lista(7001));
    EXPECT_FALSE(Lista(7003)) << "settled";
}

namespace {

// The first three flags are the boxes to tick, the last three whether the title that stands for
// each state must then be listed.
struct Estado {
    bool Abertos, Liquidados, Vencidos;
    bool Lista7001, Lista7002, Lista7003; // open not due, open overdue, settled
};
class FiltroDeEstado : public TituloPagarFixture, public ::testing::WithParamInterface<Estado> {};

TEST_P(FiltroDeEstado, ListsTheTitlesOfTheTickedStates)
{
    const Estado e = GetParam();
    Abre();
    // The three boxes are set in every case, ticked or not, so the result does not depend on how
    // the window starts.
    L->CheckBox1->SetChecked(e.Abertos);
    L->CheckBox2->SetChecked(e.Liquidados);
    L->CheckBox3->SetChecked(e.Vencidos);
    L->B_Pesquisa->Click();
    EXPECT_EQ(Lista(7001), e.Lista7001);
    EXPECT_EQ(Lista(7002), e.Lista7002);
    EXPECT_EQ(Lista(7003), e.Lista7003);
    EXPECT_FALSE(Lista(7011));
}

// Each ticked state brings in its own title and the states add up: open with settled lists 7001
// and 7003 but not the overdue 7002. The last case is the exception to plain addition, since no
// box ticked means no state filter and lists the same three titles as ticking them all.
INSTANTIATE_TEST_SUITE_P(
    , FiltroDeEstado,
    ::testing::Values(Estado{true, false, false, true, false, false}, Estado{true, true, false, true, false, true},
                      Estado{true, false, true, true, true, false}, Estado{false, true, false, false, false, true},
                      Estado{false, true, true, false, true, true}, Estado{false, false, true, false, true, false},
                      Estado{true, true, true, true, true, true}, Estado{false, false, false, true, true, true}));

// Adds two companies and a title in each, with the user allowed into only one of them, then opens
// the list. The tests start with the first search already done, so data they change later shows
// only after another search.
class ListaTitulos : public TituloPagarFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, and the list is opened only after the inserts, so that its
        // first search and its company combo already include the new rows.
        TituloPagarFixture::SetUp();
        Commit(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CODIGO_INDICE) VALUES "
                              "(2, 'Filial Toledo', '11444777000242', 1)"));
        Commit(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CODIGO_INDICE) VALUES "
                              "(3, 'Korva Participações S.A.', '76438215000150', 1)"));
        // Company 2 is granted to the user and company 3 is not; that missing row is what must
        // keep title 7011 out.
        Commit(QStringLiteral("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('KORVA', 2)"));
        Commit(QStringLiteral(
            "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "CODIGO_FORNECEDOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, "
            "DATA_VENCIMENTO, VALOR, USUARIO_CRIACAO) VALUES (7008, 2, 1, 5, 'NF 10.402', 1, 1, 'M', TRUNC(SYSDATE), "
            "TRUNC(SYSDATE) + 27, 7650, 'KORVA')"));
        // Title 7011 falls due in 20 days and so counts as open. The state filter would let it
        // through, which leaves the company right as the reason for its absence.
        Commit(QStringLiteral(
            "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "CODIGO_FORNECEDOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, "
            "DATA_VENCIMENTO, VALOR, USUARIO_CRIACAO) VALUES (7011, 3, 3, 1, 'NF 3001', 2, 1, 'D', TRUNC(SYSDATE), "
            "TRUNC(SYSDATE) + 20, 99.9, 'KORVA')"));
        Abre();
    }
    // Searches as a user would: field, operator, value, button. The change handler is called by
    // hand right after the field is set and before the operator, because the operators on offer
    // depend on the field: comparisons such as "<" for the key, "Iniciado" or "Contendo" for text.
    void Busca(int Campo, const QString &Operador, const QString &Valor)
    {
        L->ComboBox1->SetItemIndex(Campo);
        L->ComboBox1Change(L->ComboBox1);
        L->ComboBox2->SetText(Operador);
        L->Word_Search->SetText(Valor);
        L->B_Pesquisa->Click();
    }
    // Returns the trimmed lines of the statement that carry the marker, joined by line breaks, or
    // an empty string if none does. The marker's flag tells what became of the criterion: these
    // tests find (I) on one that was applied and (R) on one left out.
    QString LinhaDaMarca(const QString &Sql, const QString &Marca) const
    {
        QStringList l;
        for (const QString &x : Sql.split(QLatin1Char('\n')))
            if (x.contains(Marca))
                l << x.trimmed();
        return l.join(QLatin1Char('\n'));
    }
};

TEST_F(ListaTitulos, TheCompanyFilterListsOneAllowedCompanyOrAll)
{
    EXPECT_TRUE(Lista(7001));
    EXPECT_TRUE(Lista(7008));
    EXPECT_FALSE(Lista(7011)) << "company 3 is not allowed";
    QStringList empresas;
    for (int i = 0; i < L->Q_Empresa->RecordCount(); ++i)
        empresas << L->Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->ValueAt(i).toString();
    // Oracle's "09" keeps the sign's place: "( 01)".
    EXPECT_EQ(empresas,
              (QStringList{QStringLiteral("( 01) Cooperativa Agroindustrial Vale do Korva Ltda"),
                           QStringLiteral("( 02) Filial Toledo"), QStringLiteral("<Todas>")}));
    // Setting the key and calling the close-up handler stands for a pick in the combo. The search
    // button is not clicked, so the handler itself has to reload the list.
    L->Combo_Empresa->SetKeyValue(2);
    L->Combo_Empresa->OnCloseUp(L->Combo_Empresa);
    EXPECT_EQ(Chaves(), QList<qint64>{7008});
    EXPECT_TRUE(LinhaDaMarca(UltimaLista(), QStringLiteral("CRITERIO-E")).contains(QLatin1String("(I)*/")));
}

TEST_F(ListaTitulos, ATypedValueIsBoundNeverWrittenIntoTheStatement)
{
    // Identical mode keeps the letters as typed, so the bound value can be compared with its
    // capital and its accent.
    L->RadioIdentico->SetChecked(true);
    // The two leading blanks are dropped and "Iniciado" adds a trailing %, while the quote and the
    // rest stay as typed. The parameter becomes Gráf' OR 1=1 --% and matches no supplier.
    Busca(4, QStringLiteral("Iniciado"), QStringLiteral("  Gráf' OR 1=1 --"));
    EXPECT_TRUE(Chaves().isEmpty());
    const QString sql = UltimaLista();
    EXPECT_FALSE(sql.contains(QLatin1String("OR 1=1")));
    EXPECT_TRUE(ParametrosDaUltimaLista().contains(QStringLiteral("FAVORECIDO=Gráf' OR 1=1 --%")));
    // The same search with a plain prefix does find titles, which shows that the empty result
    // above came from the value and not from a search that finds nothing.
    Busca(4, QStringLiteral("Iniciado"), QStringLiteral("  Gráf"));
    ASSERT_FALSE(Chaves().isEmpty());
    for (int i = 0; i < Q()->RecordCount(); ++i)
        EXPECT_EQ(Campo("CODIGO_FORNECEDOR")->ValueAt(i).toInt(), 3) << "Gráfica Ômega S/A";
    EXPECT_TRUE(LinhaDaMarca(UltimaLista(), QStringLiteral("CRITERIO-04"))
                    .contains(QLatin1String("F.RAZAO_SOCIAL LIKE :FAVORECIDO")));
    // Upper-case mode changes the value before it is bound, and "Contendo" puts a % on both sides:
    // papelaria becomes %PAPELARIA%.
    L->RadioMaiuscula->SetChecked(true);
    Busca(4, QStringLiteral("Contendo"), QStringLiteral("papelaria"));
    EXPECT_TRUE(ParametrosDaUltimaLista().contains(QStringLiteral("FAVORECIDO=%PAPELARIA%")));
}

TEST_F(ListaTitulos, AnOperatorComparesTheKeyAndAnEmptyValueAppliesNoSearch)
{
    // The chosen operator goes into the statement's text while the key remains a parameter, so the
    // criterion reads "< :CHAVE" with 7002 bound to it.
    Busca(1, QStringLiteral("<"), QStringLiteral("7002"));
    for (qint64 k : Chaves())
        EXPECT_LT(k, 7002);
    EXPECT_TRUE(Lista(7001));
    EXPECT_TRUE(LinhaDaMarca(UltimaLista(), QStringLiteral("CRITERIO-01"))
                    .contains(QLatin1String("SEQUENCIAL_TITULO_PAGAR < :CHAVE")));
    // The key is compared, not matched by pattern, so the combo holds just these six operators for
    // it.
    EXPECT_EQ(L->ComboBox2->Items(), (QStringList{"=", "<", "<=", ">", ">=", "<>"}));
    Busca(9, QStringLiteral(">="), QStringLiteral("2500"));
    EXPECT_TRUE(Lista(7001));
    EXPECT_FALSE(Lista(7002));
    // The date is counted from P_HOJE, the today the list itself carries, so the match with title
    // 7001, due in 15 days, does not hang on the clock of the machine running the test.
    Busca(7, QStringLiteral("="),
          L->Q_TituloPagar->FieldByName(QStringLiteral("P_HOJE"))
              ->AsDateTime()
              .addDays(15)
              .toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(Chaves(), QList<qint64>{7001});
    // An empty value leaves the criterion out, marked (R), instead of looking for titles with an
    // empty number.
    Busca(0, QStringLiteral("Contendo"), QString());
    EXPECT_TRUE(Lista(7001));
    EXPECT_TRUE(Lista(7002) == false);
    EXPECT_TRUE(LinhaDaMarca(UltimaLista(), QStringLiteral("CRITERIO-00")).contains(QLatin1String("(R)")));
}

TEST_F(ListaTitulos, AReloadAfterACompanyChangeStartsFromTheStatementAsWritten)
{
    // The first search leaves "<" in the statement. The operator is then changed and the reload
    // started from the company combo; a reload that edited the statement of the previous search
    // would find its text already altered and could keep the old operator.
    Busca(1, QStringLiteral("<"), QStringLiteral("7002"));
    L->ComboBox2->SetText(QStringLiteral("="));
    L->Combo_Empresa->SetKeyValue(1);
    L->Combo_Empresa->OnCloseUp(L->Combo_Empresa);
    EXPECT_EQ(Chaves(), QList<qint64>{}) << "7002 is overdue, not open";
    const QString linhas = LinhaDaMarca(UltimaLista(), QStringLiteral("CRITERIO-01"));
    EXPECT_FALSE(linhas.contains(QLatin1String("<"))) << linhas.toStdString();
    EXPECT_TRUE(linhas.contains(QLatin1String("SEQUENCIAL_TITULO_PAGAR = :CHAVE")));
}

TEST_F(ListaTitulos, AUserWhoMaySeeOnlyHisOwnTitlesSeesThem)
{
    // Title 7001 now belongs to another user. It is still listed at first, which shows that the
    // user begins with the right to see the titles of others.
    Commit(QStringLiteral(
        "UPDATE KORVA_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = 'OUTRO' WHERE SEQUENCIAL_TITULO_PAGAR = 7001"));
    L->B_Pesquisa->Click();
    EXPECT_TRUE(Lista(7001));
    // The right is taken away while the window is open, and the next search must obey it. Title
    // 7004 stays because it is the user's own.
    Commit(QStringLiteral("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 0"));
    L->B_Pesquisa->Click();
    EXPECT_FALSE(Lista(7001));
    EXPECT_TRUE(Lista(7004));
    // With no employee row there is nothing to grant the wider view, so the search falls back to
    // the narrow one.
    Commit(QStringLiteral("DELETE FROM KORVA_RH.FUNCIONARIO"));
    L->B_Pesquisa->Click();
    EXPECT_FALSE(Lista(7001)) << "no employee row: own titles only";
}

TEST_F(ListaTitulos, PagForTicksOpenAndOverdueAndListsTitlesSentAndNotReturned)
{
    // CheckBox2 is ticked beforehand so that ticking CheckBox4 has something to clear.
    L->CheckBox2->SetChecked(true);
    L->CheckBox4->SetChecked(true);
    EXPECT_TRUE(L->CheckBox1->Checked());
    EXPECT_TRUE(L->CheckBox3->Checked());
    EXPECT_FALSE(L->CheckBox2->Checked());
    EXPECT_TRUE(L->CheckBox4->Checked()) << "unticking Liquidados for PagFor leaves PagFor";
    L->B_Pesquisa->Click();
    // Title 5001 was sent and has no return yet, while 7001 is open but was never sent, so being
    // open is not enough under this filter.
    EXPECT_TRUE(Lista(5001));
    EXPECT_FALSE(Lista(7001));
    Posiciona(5001);
    EXPECT_EQ(Campo("RETORNO")->AsInteger(), 1);
    // The exclusion works the other way too: ticking CheckBox2 clears CheckBox4, so the two are
    // never left ticked together here.
    L->CheckBox2->SetChecked(true);
    EXPECT_FALSE(L->CheckBox4->Checked());
}

TEST_F(ListaTitulos, RowsAreColouredByTheServersTodayAndTheBatchColumnHasItsIcon)
{
    // The colours of three states are compared, so overdue and settled titles have to be listed
    // beside the open ones.
    L->CheckBox2->SetChecked(true);
    L->CheckBox3->SetChecked(true);
    L->B_Pesquisa->Click();
    // Turns a key into a grid row: Locate moves the list to the title and RecNo, which counts from
    // 1, gives the row after subtracting 1. A title that is not listed gives row -1.
    const auto cor = [&](qint64 chave, int coluna) {
        const int linha = L->Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave)
            ? L->Q_TituloPagar->RecNo() - 1
            : -1;
        // The list goes back to its first record before the colours are read, so a title further
        // down is not the current row.
        L->Q_TituloPagar->First();
        return L->DBGrid1->CellColors(linha, coluna);
    };
    // Overdue is red, open and not yet due is blue, settled keeps the window's own text colour.
    EXPECT_EQ(cor(7002, 3).TextColor, clRed);
    EXPECT_EQ(cor(7001, 3).TextColor, clBlue);
    EXPECT_EQ(cor(7003, 3).TextColor, clWindowText);
    const TCellDrawInfo pagfor = cor(5001, 10);
    EXPECT_EQ(pagfor.Icon, L->Image2->Picture());
    // The icon's offset inside the cell. The picture test below starts its comparison from this
    // same 14, 2, so the two must change together.
    EXPECT_EQ(pagfor.IconAt, QPoint(14, 2));
    EXPECT_EQ(cor(7001, 10).Icon, L->Image1->Picture());
    EXPECT_EQ(L->DBGrid1->Columns(10)->Caption(), QStringLiteral("PagFor"));
}

// What the user sees in the "PagFor" cell of a title never sent: the empty box alone, the
// column's field not showing through it.
TEST_F(ListaTitulos, TheBatchColumnShowsItsIconWithoutTheFieldUnderIt)
{
    L->resize(1100, 560);
    L->B_Pesquisa->Click();
    ASSERT_TRUE(L->Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 7001));
    const int linha = L->Q_TituloPagar->RecNo() - 1;
    // The field holds 0, a value that could be drawn in the cell along with the icon; that is what
    // makes this title fit for the check.
    ASSERT_EQ(Campo("RETORNO")->AsInteger(), 0);
    L->Q_TituloPagar->First();
    ASSERT_NE(linha, 0) << "a row other than the current one, drawn in its plain colours";
    TDBGrid *g = L->DBGrid1;
    // The cell must be inside the viewport, since only what is in view appears in the grabbed
    // picture.
    g->scrollTo(g->model()->index(linha, 10));
    g->viewport()->grab(); // lays the rows out where the picture shows them
    // The rectangle is read after the first grab has settled the layout and before the second
    // grab, whose picture is compared. Taken earlier, it could point to where the cell used to be.
    const QRect celula = g->visualRect(g->model()->index(linha, 10));
    ASSERT_TRUE(celula.isValid());
    const QImage tela = g->viewport()->grab().toImage();
    const QImage icone = L->Image1->Picture();
    // The cell's rectangle is in logical units and the grabbed image in device pixels. At a ratio
    // of 2 the point (20, 5) is found at pixel (40, 10).
    const qreal escala = tela.devicePixelRatio();
    for (int y = 0; y < icone.height(); ++y)
        for (int x = 0; x < icone.width(); ++x) {
            const QPoint c = celula.topLeft() + QPoint(14 + x, 2 + y);
            if (!celula.contains(c))
                continue; // the grid's line under the cell
            const QPoint p = c * escala;
            // Each icon pixel within the cell must have exactly the colour seen on screen, so even
            // one stroke of text across the icon fails the test. Comparing the colours by name
            // makes a failure readable.
            ASSERT_EQ(tela.pixelColor(p).name().toStdString(), icone.pixelColor(x, y).name().toStdString())
                << "at " << x << "," << y;
        }
}

// The amounts take their formats once the list is open: the grid's columns are measured
// with the texts it shows, search after search, and the grid goes on following the list.
TEST_F(ListaTitulos, EachSearchShowsItsAmountsFormattedInColumnsThatHoldThemWhole)
{
    // Each text supplies the first three values of the insert and the rest is the same for both
    // titles. The two amounts differ in length, so a column fitted to the shorter would cut the
    // longer.
    for (const char *titulo : {"(7012, 'NF 88.120', 1234567.8", "(7013, 'NF 88.121', 98765.4"})
        Commit(QStringLiteral("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR, "
                              "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, "
                              "CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, USUARIO_CRIACAO) VALUES ") +
               QString::fromLatin1(titulo) +
               QStringLiteral(", 1, 1, 5, 1, 1, 'M', TRUNC(SYSDATE), TRUNC(SYSDATE) + 30, 'KORVA')"));
    TDBGrid *g = L->DBGrid1;
    int coluna = -1;
    // CellText and the model count visible columns only, while Columns(i) runs over hidden ones as
    // well. The counter vista advances only on visible columns: a field at index 5 with one hidden
    // column before it is view column 4.
    for (int i = 0, vista = 0; i < g->ColumnCount(); ++i)
        if (g->Columns(i)->Visible()) {
            if (g->Columns(i)->FieldName().compare(QLatin1String("VALOR"), Qt::CaseInsensitive) == 0)
                coluna = vista;
            ++vista;
        }
    ASSERT_GE(coluna, 0);
    // Moves the list to the title, then checks its row in the grid: the formatted text, the
    // column's width and the current row. FaltaNaColuna passes by returning an empty string;
    // otherwise its text appears in the failure.
    const auto inteiro = [&](qint64 chave, const QString &texto) {
        SCOPED_TRACE(chave);
        Posiciona(chave);
        const int linha = Q()->RecNo() - 1;
        EXPECT_EQ(g->CellText(linha, coluna), texto);
        EXPECT_EQ(FaltaNaColuna(g, coluna, texto), QString());
        EXPECT_EQ(g->currentIndex().row(), linha) << "the grid follows the list";
    };
    L->B_Pesquisa->Click();
    inteiro(7012, QStringLiteral("1.234.567,80"));
    // The prefix fits both NF 88.120 and NF 88.121, so this second search lists just the two new
    // titles. The shorter amount is checked first and the longer again after it, in the columns as
    // this search left them.
    Busca(0, QStringLiteral("Iniciado"), QStringLiteral("NF 88.12"));
    EXPECT_EQ(Chaves(), (QList<qint64>{7012, 7013}));
    inteiro(7013, QStringLiteral("98.765,40"));
    inteiro(7012, QStringLiteral("1.234.567,80"));
}

TEST_F(ListaTitulos, F9SearchesFromAnyControl)
{
    // The operator is not chosen here: the one in place once the key field is picked has to find
    // exactly title 7001.
    L->Word_Search->SetText(QStringLiteral("7001"));
    L->ComboBox1->SetItemIndex(1);
    L->ComboBox1Change(L->ComboBox1);
    // The search box holds the focus and the key goes to the window, so F9 must work without the
    // button being focused or clicked.
    L->SetActiveControl(L->Word_Search);
    L->PressKey(VK_F9);
    EXPECT_EQ(Chaves(), QList<qint64>{7001});
}

TEST_F(ListaTitulos, AnApprovedTitleOpensReadOnlyUnlessItsCompanyAllowsChanges)
{
    Posiciona(7006);
    // The handler is registered before the click because the detail is modal: the list's state can
    // be looked at only from inside it, while B_Altera is still waiting.
    dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *f) {
        EXPECT_EQ(L->Q_TituloPagar->State(), dsBrowse);
        // Title 7006 is approved, so the list stays in browse state and the detail opens with its
        // editing switch off, even though the change button was used.
        EXPECT_FALSE(L->F_Titulo_Pagar_Detalhe->AtivaOuDesativa);
        f->SetModalResult(mrCancel);
    });
    L->B_Altera->Click();
    EXPECT_TRUE(L->F_Titulo_Pagar_Detalhe->Q_Total->Active());
    // The same title and the same button with only the company's parameter changed, so the
    // difference in state below comes from that parameter. It is picked up without opening the
    // list again.
    Commit(QStringLiteral("UPDATE KORVA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 1"));
    Posiciona(7006);
    dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *f) {
        EXPECT_EQ(L->Q_TituloPagar->State(), dsEdit);
        EXPECT_TRUE(L->F_Titulo_Pagar_Detalhe->AtivaOuDesativa);
        f->SetModalResult(mrCancel);
    });
    // Left untouched: what the show set by itself (the cleared exchange closing of a
    // national-currency title) asks nothing.
    L->B_Altera->Click();
    EXPECT_EQ(L->Q_TituloPagar->State(), dsBrowse);
    // Covers both openings: neither the read-only one nor the edit cancelled untouched may have
    // put a message before the user.
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

TEST_F(ListaTitulos, TheListPrintsThroughThePreviewWithItsTotals)
{
    // The overdue titles are added to the default open ones, while the box for settled titles
    // stays unticked for the check of the printed boxes below.
    L->CheckBox3->SetChecked(true);
    L->B_Pesquisa->Click();
    dialogs.OnModal(QStringLiteral("F_Preview"), [&](TForm *f) {
        // The report is prepared here, inside the preview, so the texts are read from the current
        // search and filters.
        const TReportDocument &d = L->ppRelatorio->Prepare();
        ASSERT_GE(d.PageCount(), 1);
        const QStringList t = d.Pages[0].Texts();
        EXPECT_TRUE(t.contains(QStringLiteral("Listagem de Títulos a Pagar")));
        EXPECT_TRUE(t.contains(QStringLiteral("<Todas>")));
        EXPECT_TRUE(t.contains(QStringLiteral("Usuário: KORVA")));
        // The totals close the list, on its last page however many titles the demo holds.
        EXPECT_TRUE(d.Pages.last().Texts().contains(QStringLiteral("Total")));
        // The printed boxes repeat the filters of the window: X for the ticked open state, nothing
        // for the settled one.
        EXPECT_EQ(d.Pages[0].Item(QStringLiteral("myCheckBox1"))->Text(), QStringLiteral("X"));
        // An unticked box may be left out of the page or printed without text. The emptiness test
        // comes first, so Item() is asked for the name only when the page has it.
        EXPECT_TRUE(d.Pages[0].ItemsNamed(QStringLiteral("myCheckBox2")).isEmpty() ||
                    d.Pages[0].Item(QStringLiteral("myCheckBox2"))->Text().isEmpty());
        const QString emissao = d.Pages[0].Item(QStringLiteral("ppEmissao"))->Text();
        // The issue date is expected from the local clock, unlike the row colours, which go by the
        // server's day.
        EXPECT_TRUE(emissao.contains(RelogioLocal()().toString(QStringLiteral("dd/MM/yyyy")))) << emissao.toStdString();
        f->SetModalResult(mrCancel);
    });
    L->B_Print->Click();
    // The global pointer is null again once the print is over, so the next print does not meet a
    // closed preview.
    EXPECT_EQ(F_Preview, nullptr);
}

// The demo's titles printed as the user does: the preview's "Imprime" into the PDF file
// the print dialog names. The file holds every page; each column's text keeps clear of its
// neighbours on the page as on the model, and reads back as the list's values. A file that
// cannot be written is an error message naming it, and nothing claims it was printed.
TEST_F(TituloPagarFixture, ThePreviewPrintsTheListIntoThePdfTheUserPicksWithItsColumnsApart)
{
    Abre();
    L->CheckBox3->SetChecked(true);
    L->B_Pesquisa->Click();
    const QString pdf = Db.TempDir() + QStringLiteral("/titulos.pdf");
    const QString semPasta = Db.TempDir() + QStringLiteral("/nao/existe/titulos.pdf");
    dialogs.OnModal(QStringLiteral("F_Preview"), [&](TForm *f) {
        auto *p = static_cast<TF_Preview *>(f);
        // PrintToFile gives the answer for the print dialog and so has to come before the click it
        // serves. Both prints run from one open preview: the first to a path that can be written,
        // the second to a folder that does not exist.
        dialogs.PrintToFile(pdf);
        p->B_Imprime->Click();
        dialogs.PrintToFile(semPasta);
        p->B_Imprime->Click();
        f->SetModalResult(mrCancel);
    });
    L->B_Print->Click();
    const TReportDocument &d = L->ppRelatorio->Document();
    ASSERT_GE(d.PageCount(), 1);
    EXPECT_EQ(TextosSemFolga(d), QStringList());

    // One message for two prints: the successful one stays silent and the failed one reports once.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    // Only the beginning is compared, up to the colon after the path, because the reason that
    // follows depends on the system.
    EXPECT_TRUE(dialogs.Messages()[0].startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + semPasta +
                                                 QStringLiteral(": ")))
        << dialogs.Messages()[0].toStdString();
    EXPECT_FALSE(QFile::exists(semPasta));

    QString erro;
    const QVector<QImage> paginas = RasterizaPdf(pdf, 200, &erro);
    ASSERT_EQ(paginas.size(), d.PageCount()) << erro.toStdString();
    QStringList valores;
    // Gathers the first page's column texts to look for in the picture. Texts with an ellipsis
    // (0x2026) are left out, as they were shortened to fit and do not hold the full value.
    for (const TReportItem &i : d.Pages[0].Items)
        if (i.Kind == TReportItemKind::Text && i.Name.startsWith(QStringLiteral("ppDB_")) &&
            !i.Text().contains(QChar(0x2026)))
            valores << i.Text();
    // Guards the tolerance below: with hardly any values collected, the reading check would prove
    // nothing.
    ASSERT_GE(valores.size(), 10);
    const QString lido = LeTextoImagem(paginas[0], &erro);
    const QStringList ausentes = PalavrasAusentes(valores, lido);
    // Reading text from a picture is not exact, so one value in eight may be missed. The division
    // drops the remainder: 10 values allow 1 miss, 40 allow 5.
    EXPECT_LE(ausentes.size(), valores.size() / 8)
        << "not read: " << ausentes.join(QStringLiteral(", ")).toStdString() << "\nread:\n"
        << lido.toStdString();
}

// Every text the schema allows prints whole on the list: "Adiantamento 14/2026" and a
// title number of 20 characters, a supplier's name of 60, a key of ten digits, each on the
// model and read back from the PDF's pictures; the columns keep clear of each other.
TEST_F(TituloPagarFixture, ThePrintedListShowsEveryNumberAndNameWhole)
{
    const QString numero = QStringLiteral("X2026/00012345678901");
    const QString nome = QStringLiteral("Cooperativa Agroindustrial dos Produtores Rurais do Oeste PR");
    // The sizes are asserted because the test is about the longest texts; an edit that shortened
    // one would otherwise weaken it unnoticed.
    ASSERT_EQ(numero.size(), 20);
    ASSERT_EQ(nome.size(), 60);
    Db.Session()->Execute(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET NUMERO_TITULO = :N "
                                         "WHERE SEQUENCIAL_TITULO_PAGAR = 7001"),
                          {{QStringLiteral("N"), ftString, numero}});
    // The name belongs to the supplier and not to one title, so it may print on several lines; the
    // count below therefore asks for at least one.
    Db.Session()->Execute(
        QStringLiteral("UPDATE KORVA_MAT.FORNECEDOR SET RAZAO_SOCIAL = :N WHERE CODIGO_FORNECEDOR = 10"),
        {{QStringLiteral("N"), ftString, nome}});
    // A title of a large company's ten-digit keys.
    Db.Session()->Execute(QStringLiteral(
        "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
        "CODIGO_FORNECEDOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, "
        "DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO_APROVACAO, MODALIDADE_PAGAMENTO, USUARIO_CRIACAO, "
        "NUMERO_TITULO_BANCO) SELECT 2026004711, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR, 'NF 4711', "
        "SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, "
        "VALOR, SITUACAO_APROVACAO, MODALIDADE_PAGAMENTO, USUARIO_CRIACAO, NUMERO_TITULO_BANCO "
        "FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 7001"));
    // The changes are committed before the window opens, so its first search already finds them.
    Db.Session()->Commit();
    Abre();
    const QString pdf = Db.TempDir() + QStringLiteral("/titulos.pdf");
    dialogs.OnModal(QStringLiteral("F_Preview"), [&](TForm *f) {
        dialogs.PrintToFile(pdf);
        static_cast<TF_Preview *>(f)->B_Imprime->Click();
        f->SetModalResult(mrCancel);
    });
    L->B_Print->Click();
    const TReportDocument &d = L->ppRelatorio->Document();
    ASSERT_GE(d.PageCount(), 1);
    EXPECT_EQ(TextosSemFolga(d), QStringList());
    // Each value as its lines show it (a break drops no character but a blank), and the
    // pages that hold the three.
    const auto semBrancos = [](QString t) { return t.remove(QLatin1Char(' ')); };
    // cortados holds the texts that were shortened, linhas the printed lines of the values looked
    // for. Together with the page numbers and the counts they are filled in one pass over the
    // document.
    QStringList cortados, linhas;
    QSet<int> paginasComValores;
    QHash<QString, int> achados;
    for (int n = 0; n < d.Pages.size(); ++n)
        for (const TReportItem &i : d.Pages[n].Items) {
            if (i.Kind != TReportItemKind::Text)
                continue;
            // This looks at every text item on every page, not just the four values, so any
            // shortened text in the report fails the test. The item's name is kept to show which
            // column is too narrow.
            if (i.Text().contains(QChar(0x2026)))
                cortados << i.Name + QStringLiteral(": ") + i.Text();
            // A value may be broken over several lines, so the lines are joined and the blanks
            // removed on both sides. "Adiantamento" and "14/2026" join to "Adiantamento14/2026",
            // the same as the full value without its blank.
            for (const QString &valor :
                 {numero, QStringLiteral("Adiantamento 14/2026"), nome, QStringLiteral("2026004711")})
                if (i.Name.startsWith(QStringLiteral("ppDB_")) &&
                    semBrancos(i.Lines.join(QString())) == semBrancos(valor)) {
                    ++achados[valor];
                    paginasComValores << n;
                    // The lines are kept as they were broken, since that is how the picture shows
                    // them.
                    linhas << i.Lines;
                }
        }
    EXPECT_EQ(cortados, QStringList());
    // Exactly one, because the title copied from 7001 was given the number NF 4711 and does not
    // repeat the long one.
    EXPECT_EQ(achados.value(numero), 1);
    EXPECT_EQ(achados.value(QStringLiteral("Adiantamento 14/2026")), 1);
    EXPECT_GE(achados.value(nome), 1);
    EXPECT_EQ(achados.value(QStringLiteral("2026004711")), 1);

    QString erro, lido;
    const QVector<QImage> paginas = RasterizaPdf(pdf, 200, &erro);
    ASSERT_EQ(paginas.size(), d.PageCount()) << erro.toStdString();
    // Only pages that hold one of the values are read. The set has no fixed order, which does no
    // harm because the words are looked for in the joined text.
    for (int n : paginasComValores)
        lido += LeTextoImagem(paginas[n], &erro) + QLatin1Char('\n');
    // No miss is allowed here, unlike the one in eight of the test before: these few values are
    // the point of the test.
    EXPECT_EQ(PalavrasAusentes(linhas, lido), QStringList()) << lido.toStdString();
}

TEST_F(TituloPagarFixture, TheExportShowsTheWindowModallyAndFreesIt)
{
    // ex_titulo_pagar returns only once its window is closed, so the checks on the open window are
    // registered first and the handler closes it.
    dialogs.OnModal(QStringLiteral("F_Titulo_Pagar"), [&](TForm *f) {
        ASSERT_EQ(f, F_Titulo_Pagar);
        EXPECT_TRUE(F_Titulo_Pagar->Q_TituloPagar->Active());
        EXPECT_FALSE(F_Titulo_Pagar->Permisses1->Visible());
        f->Close();
    });
    ex_titulo_pagar(0, true);
    // The exported function owns the window: after the call the global must be null, with nothing
    // left for the caller to free.
    EXPECT_EQ(F_Titulo_Pagar, nullptr);
}

// Each search field: its criterion switched on, the typed value bound to its parameter,
// and every title listed one whose column holds the value; the demo title that holds it
// is among them. Dates are days from the server's today.
struct CasoBusca {
    // The position of the field in ComboBox1, passed to Busca as it is.
    int Campo;
    const char *Marca;
    // The name of the bind variable, without its colon. It need not equal the column's name: field
    // 5 binds NOME_FANTASIA and compares NOME_FANTASIA_FORNECEDOR.
    const char *Parametro;
    const char *Coluna; // the list's column the criterion compares
    const char *Valor;  // typed; for a date, the days from today
    // A demo title that must be found. It keeps a case from passing on an empty list.
    qint64 Titulo;
};

class CriterioDeBusca : public ListaTitulos, public ::testing::WithParamInterface<CasoBusca> {};

TEST_P(CriterioDeBusca, ListsOnlyTheTitlesThatHoldTheBoundValue)
{
    const CasoBusca c = GetParam();
    // The column's name decides how Valor is read: with the prefix DATA_ it is a number of days,
    // so "-40" becomes the date 40 days before the server's today. A new date case needs a column
    // named this way.
    const bool data = QByteArrayView(c.Coluna).startsWith("DATA_");
    QString valor = QString::fromUtf8(c.Valor);
    QDate dia;
    if (data) {
        dia = Campo("P_HOJE")->AsDateTime().date().addDays(valor.toInt());
        valor = dia.toString(QStringLiteral("dd/MM/yyyy"));
    }
    // The demo titles of the cases are in different states, 7003 settled and 7002 overdue among
    // them. With a box left out, the state filter could hide the title that the search should
    // find.
    L->CheckBox1->SetChecked(true);
    L->CheckBox2->SetChecked(true);
    L->CheckBox3->SetChecked(true);
    // Values such as "Dup 1207/2" mix upper and lower case and are compared exactly, so they must
    // be bound as typed.
    L->RadioIdentico->SetChecked(true);
    Busca(c.Campo, QStringLiteral("="), valor);
    // The opening parenthesis belongs to the marker's flag, so the line found is the one that
    // tells whether this criterion was applied.
    const QString marca = LinhaDaMarca(UltimaLista(), QString::fromLatin1(c.Marca) + QStringLiteral("("));
    EXPECT_TRUE(marca.contains(QLatin1String("(I)*/"))) << marca.toStdString();
    EXPECT_TRUE(marca.contains(QStringLiteral(":") + QString::fromLatin1(c.Parametro))) << marca.toStdString();
    const QString parametros = ParametrosDaUltimaLista();
    // For a date only the parameter's name and its equals sign are checked, as the way the date is
    // written out is not part of this test.
    EXPECT_TRUE(parametros.contains(QString::fromLatin1(c.Parametro) + QLatin1Char('=') + (data ? QString() : valor)))
        << parametros.toStdString();
    // Short values are skipped because they can occur in the statement on their own account: "6"
    // is in CRITERIO-06 and "TIT" in TITULO_PAGAR.
    if (!data && valor.size() > 3) {
        EXPECT_FALSE(UltimaLista().contains(valor)) << "the value is bound, never written into the statement";
    }
    // Fatal on purpose: if the expected title is missing, going through the remaining rows would
    // say little, and with an empty list nothing at all.
    ASSERT_TRUE(Lista(c.Titulo));
    TField *coluna = Campo(c.Coluna);
    // Every listed row is checked, not just the expected title, so a criterion that lets other
    // values through is caught too.
    for (int i = 0; i < Q()->RecordCount(); ++i) {
        const QVariant v = coluna->ValueAt(i);
        // Dates are compared by day, without the time. Numbers are compared as numbers, so 4320
        // matches however its decimals would be written, and other values must equal the typed
        // text.
        if (data)
            EXPECT_EQ(v.toDateTime().date(), dia);
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong)
            EXPECT_EQ(v.toDouble(), valor.toDouble());
        else
            EXPECT_EQ(v.toString(), valor);
    }
}

// One case per search field, 0 to 13, each with the marker of the same number. Fields 4 and 5 look
// for the same text, and only the marker, the parameter and the column tell the two criteria
// apart.
INSTANTIATE_TEST_SUITE_P(
    , CriterioDeBusca,
    ::testing::Values(
        CasoBusca{0, "CRITERIO-00", "NUMERO_TITULO", "NUMERO_TITULO", "Dup 1207/2", 7002},
        CasoBusca{1, "CRITERIO-01", "CHAVE", "SEQUENCIAL_TITULO_PAGAR", "7004", 7004},
        CasoBusca{2, "CRITERIO-02", "CODIGO_ESPECIE", "CODIGO_ESPECIE", "TIT", 7005},
        CasoBusca{3, "CRITERIO-03", "NUMERO_TITULO_BANCO", "NUMERO_TITULO_BANCO", "00099887766", 7002},
        CasoBusca{4, "CRITERIO-04", "FAVORECIDO", "FAVORECIDO", "Gráfica Ômega S/A", 7002},
        CasoBusca{5, "CRITERIO-05", "NOME_FANTASIA", "NOME_FANTASIA_FORNECEDOR", "Gráfica Ômega S/A", 7002},
        CasoBusca{6, "CRITERIO-06", "DATA_EMISSAO", "DATA_EMISSAO", "-40", 7002},
        CasoBusca{7, "CRITERIO-07", "DATA_VENCIMENTO", "DATA_VENCIMENTO", "15", 7001},
        CasoBusca{8, "CRITERIO-08", "DATA_BAIXA", "DATA_BAIXA", "-3", 7003},
        CasoBusca{9, "CRITERIO-09", "VALOR", "VALOR", "4320", 7006},
        CasoBusca{10, "CRITERIO-10", "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR", "6", 7004},
        CasoBusca{11, "CRITERIO-11", "NUMERO_ORDEM_VENDA", "NUMERO_ORDEM_VENDA", "31", 7002},
        CasoBusca{12, "CRITERIO-12", "NUMERO_REFERENCIA_FRIGORIFICO", "NUMERO_REFERENCIA_FRIGORIFICO", "FRG-2026-118",
                  7002},
        CasoBusca{13, "CRITERIO-13", "NUMERO_REFERENCIA_CLIENTE", "NUMERO_REFERENCIA_CLIENTE", "CLI-88412", 7002}));

} // namespace
