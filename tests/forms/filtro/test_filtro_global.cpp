// The filter and sort builder over a real list query: every operator button binds what
// was typed as a parameter of the statement handed back (the trial and the caller's
// query run with the same values), the sort list becomes the ORDER BY text, and the
// trial refuses a bad column, bad free text or an unknown parameter, changing nothing.
#include "core/session/core_session.h"

#include "forms/c_filtro_global.h"
#include "platform/data/dbtables.h"
#include "platform/exceptions.h"
#include "fixture/scripted_dialogs.h"

#include <functional>

namespace {

// The list statement under every filter here. It has one parameter, EMPRESA, which takes the first
// place, so the first typed value is named FILTRO_2. It has no trailing newline and no ORDER BY,
// which lets the tests compare the wrapped text exactly.
const QString kLista = QStringLiteral("select SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, DATA_VENCIMENTO, VALOR_TITULO "
                                      "from korva_fin.titulo_pagar where codigo_empresa = :EMPRESA");
// Only the beginning of the message: details of the failure follow it, so the tests check the
// prefix and, in the trial test, that the text is longer.
const QString kErroFiltro = QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r");

// Holds one filter window and one open list query. Mostra runs the window and returns the
// statement, Aplica runs that statement with the window's values, and Sent records what reached
// the database, so the trial and the real run can be compared.
class Filtro : public Synced {
protected:
    void SetUp() override
    {
        Synced::SetUp();
        // The rows are chosen to tell the operators apart: a quote in a value, ABC at the start
        // and in the middle of a number, a fractional amount, and a null date that no date
        // comparison may find.
        const char *rows[] = {
            "9001, 'D''AVILA-1', TO_DATE('10/03/2020','DD/MM/YYYY'), 100",
            "9002, 'ABC-2', TO_DATE('15/03/2020','DD/MM/YYYY'), 250.5",
            "9003, 'XABCY', TO_DATE('20/04/2020','DD/MM/YYYY'), 80",
            "9004, 'NF-4', NULL, 1000",
        };
        for (const char *r : rows)
            Exec(QStringLiteral("INSERT INTO korva_fin.titulo_pagar (sequencial_titulo_pagar, numero_titulo, "
                                "data_vencimento, valor_titulo, codigo_empresa, codigo_fornecedor) VALUES (%1, 77, 1)")
                     .arg(QLatin1String(r)));
        Q = new TQuery(nullptr);
        Q->setObjectName(QStringLiteral("Q_Lista"));
        Q->SetDatabaseName(QStringLiteral("Data_Base"));
        Q->SQL->Add(kLista);
        Q->ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(77);
        Q->Open();
        F = CreateForm<TF_FiltroGlobal>(nullptr);
        F->SQL_MAINTABLE = kLista;
        // Hooked up last, so Sent holds nothing from the insertions or the first opening of the
        // list.
        Db.Session()->OnTrace = [this](const SqlTraceEntry &e) { Sent.push_back(e); };
    }
    void TearDown() override
    {
        F->Free();
        delete Q;
        Synced::TearDown();
    }

    // Shows the window, lets the test act on it, then OK (or whatever the action did).
    QString Mostra(const std::function<void()> &Acao, bool ok = true)
    {
        // Only queued here; it runs when Filtro shows the window on the last line. The captures by
        // reference hold because that call ends before this function returns.
        dialogs.OnModal(QStringLiteral("F_FiltroGlobal"), [&, ok](TForm *) {
            Acao();
            Clique(ok ? F->B_OK : F->B_Cancela);
        });
        // False shows the window and waits for it; the tests of the hidden filter pass true and
        // need no modal handler.
        return F->Filtro(Q, false);
    }
    // A click as the user makes it: a silent abort ends only the handler.
    static void Clique(TControl *c)
    {
        // Goes through Dispatch, so an abort raised by a button does not unwind the test. A test
        // that wants the error itself calls Click directly.
        Dispatch([c] { c->Click(); });
    }
    void Seleciona(TListBox *Lista, const QString &Item)
    {
        // IndexOf gives -1 for a missing item, and selecting that would merely clear the choice.
        // The assertion names the item, but it leaves only this helper; the test itself goes on.
        const int i = Lista->Items->IndexOf(Item);
        ASSERT_GE(i, 0) << Item.toStdString();
        Lista->SetItemIndex(i);
    }
    // Applies the result to the list's query as a list window does.
    QList<qint64> Aplica(const QString &Sql)
    {
        Q->SQL->SetText(Sql);
        // Has to follow SetText, because the parameters belong to the new text and take their
        // values only once they exist. F must still be alive, since it holds those values.
        AtribuiParametrosFiltro(Q->Params, F->ParametersValues);
        Q->Open();
        QList<qint64> keys;
        for (Q->First(); !Q->Eof(); Q->Next())
            keys << Q->Fields->Fields(0)->AsLargeInt();
        // The first column of the list is the key, so the result shows both which rows were found
        // and in what order.
        return keys;
    }
    // The parameters sent with the last statement that contained Texto.
    QVector<SqlParam> EnviadoCom(const QString &Texto) const
    {
        // Searches from the newest entry backwards, because one test sends several statements that
        // contain the same text.
        for (auto it = Sent.rbegin(); it != Sent.rend(); ++it)
            if (it->Sql.contains(Texto))
                return it->Params;
        // Records the failure and goes on with an empty list, so the comparison that follows fails
        // as well instead of stopping the run.
        ADD_FAILURE() << "not sent: " << Texto.toStdString();
        return {};
    }
    // Works on its own copy and sorts by name without regard to case, so the order in which the
    // parameters were sent does not matter. EMPRESA comes before FILTRO_2 and FILTRO_3, which
    // keeps typed values in the order of their numbers.
    static QVariantList Valores(QVector<SqlParam> Params)
    {
        std::sort(Params.begin(), Params.end(),
                  [](const SqlParam &a, const SqlParam &b) { return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0; });
        QVariantList v;
        for (const SqlParam &p : Params)
            v << p.Value;
        return v;
    }

    ScriptedDialogs dialogs;
    TQuery *Q = nullptr;
    TF_FiltroGlobal *F = nullptr;
    std::vector<SqlTraceEntry> Sent;
};

// One operator button with what is typed for it, the criterion it writes, the values it binds and
// the keys it finds.
struct Operador {
    const char *nome;
    // A pointer to member, not to a button: the window is created anew for each case, and the
    // button is looked up in the current one.
    TSpeedButton *TF_FiltroGlobal::*botao;
    const char *coluna;
    // One entry for each input the button asks for, so a period has two.
    QStringList digitados;
    QString criterio;     // the memo afterwards
    QVariantList valores; // the entries made for it
    QList<qint64> chaves;
};

QDateTime Dia(int d, int m, int y)
{
    // Midnight in UTC, the form in which a typed day is expected among the bound values.
    return QDateTime(QDate(y, m, d), QTime(0, 0), Qt::UTC);
}

TEST_F(Filtro, EveryOperatorBindsWhatWasTypedAndFindsTheSameRowsAsTheTrial)
{
    // Numbers stay bound as the typed text, while dates become date values. For "< 250,5" the
    // comma counts as the decimal mark: 100 and 80 qualify, and the row with exactly 250.5 does
    // not. "%BC%" finds ABC-2 and XABCY, where "ABC%" finds only the first.
    const Operador casos[] = {
        {"igual, a quote in the value",
         &TF_FiltroGlobal::SpeedButton3,
         "NUMERO_TITULO",
         {"D'AVILA-1"},
         " \"NUMERO_TITULO\" = :FILTRO_2",
         {"D'AVILA-1"},
         {9001}},
        {"diferente",
         &TF_FiltroGlobal::SpeedButton6,
         "NUMERO_TITULO",
         {"ABC-2"},
         " \"NUMERO_TITULO\" <> :FILTRO_2",
         {"ABC-2"},
         {9001, 9003, 9004}},
        {"menor, decimal comma",
         &TF_FiltroGlobal::SpeedButton14,
         "VALOR_TITULO",
         {"250,5"},
         " \"VALOR_TITULO\" < :FILTRO_2",
         {"250,5"},
         {9001, 9003}},
        {"maior",
         &TF_FiltroGlobal::SpeedButton16,
         "VALOR_TITULO",
         {"100"},
         " \"VALOR_TITULO\" > :FILTRO_2",
         {"100"},
         {9002, 9004}},
        {"menor ou igual",
         &TF_FiltroGlobal::SpeedButton13,
         "VALOR_TITULO",
         {"100"},
         " \"VALOR_TITULO\" <= :FILTRO_2",
         {"100"},
         {9001, 9003}},
        {"maior ou igual, a date",
         &TF_FiltroGlobal::SpeedButton15,
         "DATA_VENCIMENTO",
         {"15/03/2020"},
         " \"DATA_VENCIMENTO\" >= :FILTRO_2",
         {Dia(15, 3, 2020)},
         {9002, 9003}},
        {"iniciado por",
         &TF_FiltroGlobal::SpeedButton7,
         "NUMERO_TITULO",
         {"ABC"},
         " \"NUMERO_TITULO\" like :FILTRO_2",
         {"ABC%"},
         {9002}},
        {"contendo, blanks trimmed",
         &TF_FiltroGlobal::SpeedButton11,
         "NUMERO_TITULO",
         {"  BC  "},
         " \"NUMERO_TITULO\" like :FILTRO_2",
         {"%BC%"},
         {9002, 9003}},
        {"finalizado por",
         &TF_FiltroGlobal::SpeedButton10,
         "NUMERO_TITULO",
         {"-1"},
         " \"NUMERO_TITULO\" like :FILTRO_2",
         {"%-1"},
         {9001}},
        {"periodo of numbers",
         &TF_FiltroGlobal::SpeedButton12,
         "VALOR_TITULO",
         {"80", "100"},
         " \"VALOR_TITULO\" BETWEEN :FILTRO_2 AND :FILTRO_3",
         {"80", "100"},
         {9001, 9003}},
        {"periodo of dates",
         &TF_FiltroGlobal::SpeedButton12,
         "DATA_VENCIMENTO",
         {"01/03/2020", "31/03/2020"},
         " \"DATA_VENCIMENTO\" BETWEEN :FILTRO_2 AND :FILTRO_3",
         {Dia(1, 3, 2020), Dia(31, 3, 2020)},
         {9001, 9002}},
    };
    for (const Operador &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new window for each case, because the criterion and the collected values stay in the
        // window; with the old one, the next value would not be FILTRO_2 again.
        F->Free();
        F = CreateForm<TF_FiltroGlobal>(nullptr);
        F->SQL_MAINTABLE = kLista;
        // The previous case left its filtered statement in the query. Without this reset its
        // parameters would be found there and the numbering would shift.
        Q->SQL->SetText(kLista);
        Q->ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(77);
        Q->Open();
        for (const QString &v : c.digitados)
            dialogs.Answer(mrOk, v);
        const QString sql = Mostra([&] {
            Seleciona(F->ListFieldWhere, QLatin1String(c.coluna));
            Clique(F->*c.botao);
            EXPECT_EQ(F->MemoWhere->Text(), c.criterio);
        });
        // The criterion goes in unchanged, with its leading blank, so the text reads "where ( "
        // before the column name.
        EXPECT_EQ(sql,
                  QStringLiteral("SELECT * FROM ( ") + kLista + QStringLiteral(") X where (") + c.criterio +
                      QLatin1Char(')'));
        // The list's own parameter plus the typed ones: 2 for most operators, 3 for a period. An
        // assertion, because the lines below index into the values.
        ASSERT_EQ(F->ParametersCount, 1 + c.valores.size());
        EXPECT_EQ(F->ParametersValues[0].Name, QStringLiteral("EMPRESA"));
        for (int i = 0; i < c.valores.size(); ++i)
            EXPECT_EQ(F->ParametersValues[1 + i].Value, c.valores[i]);

        // "and 1 = 0" marks the trial: the condition is never true, so the database checks the
        // statement and its values without returning a row.
        const QVariantList trial = Valores(EnviadoCom(QStringLiteral("and 1 = 0")));
        EXPECT_EQ(Aplica(sql), c.chaves);
        // Aplica has just run, so the newest match is the caller's query. Equal lists mean that
        // what the trial accepted is what the list really runs.
        EXPECT_EQ(Valores(EnviadoCom(QStringLiteral(") X where ("))), trial);
        EXPECT_EQ(trial.size(), 1 + c.valores.size());
    }
}

TEST_F(Filtro, ButtonsComposeOneCriterionAndTheFreeTextStaysEditable)
{
    // The answers are used up in the order of the value buttons: the two comparisons on the number
    // first, then the amount.
    dialogs.Answer(mrOk, QStringLiteral("NF-4"))
        .Answer(mrOk, QStringLiteral("XABCY"))
        .Answer(mrOk, QStringLiteral("90"));
    const QString sql = Mostra([&] {
        Seleciona(F->ListFieldWhere, QStringLiteral("NUMERO_TITULO"));
        // SpeedButton4 and SpeedButton5 write the parentheses, SpeedButton8 writes OR and
        // SpeedButton9 writes AND. These ask for nothing, so they use up no answer.
        Clique(F->SpeedButton4);
        Clique(F->SpeedButton3);
        Clique(F->SpeedButton8);
        Clique(F->SpeedButton3);
        Clique(F->SpeedButton5);
        Clique(F->SpeedButton9);
        Seleciona(F->ListFieldWhere, QStringLiteral("VALOR_TITULO"));
        Clique(F->SpeedButton16);
        // Typed by hand after the buttons.
        F->MemoWhere->SetText(F->MemoWhere->Text() + QStringLiteral(" AND \"SEQUENCIAL_TITULO_PAGAR\" > 9000"));
    });
    EXPECT_EQ(F->MemoWhere->Text(),
              QStringLiteral(" (  \"NUMERO_TITULO\" = :FILTRO_2 OR  \"NUMERO_TITULO\" = :FILTRO_3 )  AND  "
                             "\"VALOR_TITULO\" > :FILTRO_4 AND \"SEQUENCIAL_TITULO_PAGAR\" > 9000"));
    // The parentheses let NF-4 and XABCY through, and the amount above 90 then drops XABCY with
    // its 80. Only 9004, with 1000, is left.
    EXPECT_EQ(Aplica(sql), (QList<qint64>{9004}));
}

TEST_F(Filtro, TheSortListBecomesTheOrderByText)
{
    // The quotes keep "VALOR_TITULO desc" together as one item; comma text would otherwise split
    // it at the blank.
    F->ListFieldOrderSelect->Items->SetCommaText(QStringLiteral("\"VALOR_TITULO desc\""));
    const QString sql = Mostra([&] {
        // A column already in the sort list, in either direction, is not offered again.
        EXPECT_EQ(F->ListFieldOrder->Items->Lines(),
                  (QStringList{"DATA_VENCIMENTO", "NUMERO_TITULO", "SEQUENCIAL_TITULO_PAGAR"}));
        F->B_RemoveClick(nullptr); // nothing chosen: nothing moves
        Seleciona(F->ListFieldOrderSelect, QStringLiteral("VALOR_TITULO desc"));
        // A double click on the chosen side gives the column back: it returns without its " desc"
        // and lands in alphabetical order, here at the end.
        F->ListFieldOrderSelect->DblClick();
        EXPECT_EQ(F->ListFieldOrder->Items->Lines(),
                  (QStringList{"DATA_VENCIMENTO", "NUMERO_TITULO", "SEQUENCIAL_TITULO_PAGAR", "VALOR_TITULO"}));
        // The box counts at the moment a column is added. Clearing it later does not alter the
        // item already moved, as the two entries below show.
        F->ckDesc->SetChecked(true);
        Seleciona(F->ListFieldOrder, QStringLiteral("NUMERO_TITULO"));
        Clique(F->B_adiciona);
        F->ckDesc->SetChecked(false);
        Seleciona(F->ListFieldOrder, QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
        F->ListFieldOrder->DblClick();
        EXPECT_EQ(F->ListFieldOrderSelect->Items->Lines(),
                  (QStringList{"NUMERO_TITULO desc", "SEQUENCIAL_TITULO_PAGAR"}));
    });
    // Only the descending item appears in quotes, with its direction outside them. With no
    // criterion there is no where clause, and the order comment follows the X directly.
    EXPECT_EQ(sql,
              QStringLiteral("SELECT * FROM ( ") + kLista +
                  QStringLiteral(") X/* Clausula ORDER BY */ order by \"NUMERO_TITULO\" desc,SEQUENCIAL_TITULO_PAGAR"));
    EXPECT_EQ(F->ListFieldOrderSelect->Items->CommaText(),
              QStringLiteral("\"NUMERO_TITULO desc\",SEQUENCIAL_TITULO_PAGAR"));
    // Descending by number: XABCY, NF-4, D'AVILA-1, ABC-2.
    EXPECT_EQ(Aplica(sql), (QList<qint64>{9003, 9004, 9001, 9002}));
}

TEST_F(Filtro, ColumnNamesAreQuotedWhateverTheyHold)
{
    // A column whose name holds a double quote and a blank stays one name in the
    // criterion and in the sort list.
    const QString lista = QStringLiteral(
        "select SEQUENCIAL_TITULO_PAGAR, numero_titulo as \"Nº \"\"doc\"\"\" from korva_fin.titulo_pagar "
        "where codigo_empresa = :EMPRESA");
    Q->SQL->SetText(lista);
    Q->ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(77);
    Q->Open();
    F->SQL_MAINTABLE = lista;
    // The name as the list shows it, with single double quotes. Inside the statement each of them
    // is doubled again and the whole name is quoted.
    const QString coluna = QStringLiteral("Nº \"doc\"");
    // The operator is "different from", not a like, so "%" is an ordinary character here. No
    // number equals it, all four rows stay, and the result tests the order alone.
    dialogs.Answer(mrOk, QStringLiteral("%"));
    const QString sql = Mostra([&] {
        Seleciona(F->ListFieldWhere, coluna);
        Clique(F->SpeedButton6);
        F->ckDesc->SetChecked(true);
        Seleciona(F->ListFieldOrder, coluna);
        Clique(F->B_adiciona);
    });
    EXPECT_EQ(F->MemoWhere->Text(), QStringLiteral(" \"Nº \"\"doc\"\"\" <> :FILTRO_2"));
    EXPECT_TRUE(sql.endsWith(QStringLiteral(" order by \"Nº \"\"doc\"\"\" desc"))) << sql.toStdString();
    EXPECT_EQ(Aplica(sql), (QList<qint64>{9003, 9004, 9001, 9002}));
}

TEST_F(Filtro, CriterionAndExtraConditionCombine)
{
    // The two texts to combine and the where clause expected from them. A text of blanks only
    // counts as empty, but one with content keeps its blanks. With both present, each gets its own
    // parentheses, so an OR in one cannot reach into the other.
    struct Caso {
        QString memo, extra, onde;
    } casos[] = {
        {QString(), QString(), QString()},
        {QStringLiteral("  "), QStringLiteral(" "), QString()},
        {QString(), QStringLiteral("valor_titulo > 90"), QStringLiteral(" where (valor_titulo > 90)")},
        {QStringLiteral(" numero_titulo like 'X%' "), QString(), QStringLiteral(" where ( numero_titulo like 'X%' )")},
        {QStringLiteral("numero_titulo <> 'NF-4'"), QStringLiteral("valor_titulo > 90"),
         QStringLiteral(" where (numero_titulo <> 'NF-4') AND (valor_titulo > 90)")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.memo.toStdString() + " / " + c.extra.toStdString());
        F->MemoWhere->SetText(c.memo);
        F->CONDICAO_EXTRA = c.extra;
        EXPECT_EQ(F->Filtro(Q, true), QStringLiteral("SELECT * FROM ( ") + kLista + QStringLiteral(") X") + c.onde);
    }
    // ResultCommand still holds the last case: NF-4 is excluded by its number and XABCY by its 80,
    // which leaves 9001 and 9002.
    EXPECT_EQ(Aplica(F->ResultCommand), (QList<qint64>{9001, 9002}));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(Filtro, TheTrialRefusesWhatTheDatabaseRefusesAndTheWindowStaysOpen)
{
    struct Caso {
        const char *nome;
        QString memo, ordem;
    } casos[] = {
        {"unknown column", QStringLiteral("\"NAO_EXISTE\" = 1"), QString()},
        {"syntax error", QStringLiteral("numero_titulo = = 1"), QString()},
        {"unknown parameter typed by hand", QStringLiteral("numero_titulo = :NAO_HA"), QString()},
        {"unknown sort column", QString(), QStringLiteral("NAO_EXISTE")},
    };
    const QString antes = Q->SQL->Text();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied for each case, so finding it empty afterwards proves that the refused trial
        // stored nothing.
        F->ResultCommand.clear();
        F->MemoWhere->SetText(c.memo);
        F->ListFieldOrderSelect->Items->SetCommaText(c.ordem);
        // Counted before the window is shown, so that exactly one message can be expected: the
        // refusal. The cancel that follows must add none.
        const size_t shown = dialogs.Calls.size();
        // Passes false, so after the refused OK the helper ends the show with Cancel; another OK
        // would be refused again.
        const QString sql = Mostra(
            [&] {
                Clique(F->B_OK);
                // Refused: the show goes on with the user's text; then the user cancels.
                EXPECT_FALSE(F->TryCloseModal());
                EXPECT_EQ(F->MemoWhere->Text(), c.memo);
            },
            false);
        ASSERT_EQ(dialogs.Calls.size(), shown + 1);
        EXPECT_TRUE(dialogs.Calls.back().Text.startsWith(kErroFiltro)) << dialogs.Calls.back().Text.toStdString();
        // The prefix alone is not enough: the message also has to say what was wrong.
        EXPECT_GT(dialogs.Calls.back().Text.size(), kErroFiltro.size());
        EXPECT_EQ(dialogs.Calls.back().Type, mtError);
        EXPECT_EQ(sql, antes);
        EXPECT_TRUE(F->ResultCommand.isEmpty());
    }
    // No refused trial has touched the caller's query: it still has its statement, is still open
    // and holds its four rows.
    EXPECT_EQ(Q->SQL->Text(), antes);
    EXPECT_TRUE(Q->Active());
    EXPECT_EQ(Q->RecordCount(), 4);
}

TEST_F(Filtro, HiddenFilterAbortsSilentlyOnARefusedTrial)
{
    F->CONDICAO_EXTRA = QStringLiteral("\"NAO_EXISTE\" = 1");
    // Hidden, there is no window to stay open for a correction, so the refusal shows its message
    // and then ends the call with a silent abort.
    EXPECT_THROW(F->Filtro(Q, true), EAbort);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].startsWith(kErroFiltro));
    EXPECT_TRUE(F->ResultCommand.isEmpty());
}

// Cancels with a criterion and a sort column already composed, so the unchanged result cannot come
// from an empty window.
TEST_F(Filtro, CancelLeavesTheCallersStatementAsItWas)
{
    const QString antes = Q->SQL->Text();
    dialogs.Answer(mrOk, QStringLiteral("ABC-2"));
    const QString sql = Mostra(
        [&] {
            Seleciona(F->ListFieldWhere, QStringLiteral("NUMERO_TITULO"));
            Clique(F->SpeedButton3);
            Seleciona(F->ListFieldOrder, QStringLiteral("VALOR_TITULO"));
            Clique(F->B_adiciona);
        },
        false);
    EXPECT_EQ(sql, antes);
    EXPECT_EQ(Q->SQL->Text(), antes);
    EXPECT_TRUE(Q->Active());
    EXPECT_EQ(Q->RecordCount(), 4);
    EXPECT_TRUE(F->ResultCommand.isEmpty());
}

TEST_F(Filtro, ARememberedCriterionFindsItsValuesInTheListsParameters)
{
    dialogs.Answer(mrOk, QStringLiteral("XABCY"));
    const QString primeiro = Mostra([&] {
        Seleciona(F->ListFieldWhere, QStringLiteral("NUMERO_TITULO"));
        Clique(F->SpeedButton3);
    });
    // An assertion, because the rest depends on it: Aplica leaves FILTRO_2 with its value XABCY in
    // the list's query, the only place where the next window can find it.
    ASSERT_EQ(Aplica(primeiro), (QList<qint64>{9003}));
    const QString criterio = F->MemoWhere->Text();

    // The next use starts from the list's query, which now holds the typed value; a
    // new value gets a name of its own.
    F->Free();
    F = CreateForm<TF_FiltroGlobal>(nullptr);
    F->SQL_MAINTABLE = kLista;
    // The new window receives only the text, whose :FILTRO_2 has no value of its own there.
    F->MemoWhere->SetText(criterio + QStringLiteral(" OR "));
    dialogs.Answer(mrOk, QStringLiteral("NF-4"));
    const QString segundo = Mostra([&] {
        Seleciona(F->ListFieldWhere, QStringLiteral("NUMERO_TITULO"));
        Clique(F->SpeedButton3);
    });
    // EMPRESA and FILTRO_2 already take two places, so the new value becomes FILTRO_3 and does not
    // overwrite the remembered one.
    EXPECT_EQ(F->MemoWhere->Text(), criterio + QStringLiteral(" OR  \"NUMERO_TITULO\" = :FILTRO_3"));
    EXPECT_EQ(Aplica(segundo), (QList<qint64>{9003, 9004}));

    // Hidden, as a list applies its remembered filter from code.
    F->Free();
    F = CreateForm<TF_FiltroGlobal>(nullptr);
    F->SQL_MAINTABLE = kLista;
    F->MemoWhere->SetText(criterio);
    F->CONDICAO_EXTRA = QStringLiteral("valor_titulo > 0");
    // The query now holds FILTRO_2 and FILTRO_3, and the criterion uses only the first. The extra
    // condition keeps XABCY, whose 80 is above 0, so the one row comes back.
    EXPECT_EQ(Aplica(F->Filtro(Q, true)), (QList<qint64>{9003}));
}

TEST_F(Filtro, NewParameterNamesAvoidNamesTheTextsAlreadyUse)
{
    // A reference typed by hand keeps its name for itself.
    F->MemoWhere->SetText(QStringLiteral("numero_titulo <> :FILTRO_2 AND"));
    dialogs.Answer(mrOk, QStringLiteral("NF-4"));
    // OK is pressed twice: inside the action, where it is refused, and by the helper at the end,
    // where the corrected text is accepted.
    Mostra([&] {
        Seleciona(F->ListFieldWhere, QStringLiteral("NUMERO_TITULO"));
        Clique(F->SpeedButton3);
        // By count alone the name would be FILTRO_2, as EMPRESA is the only parameter. The text
        // already uses that name, so the next free one is taken.
        EXPECT_EQ(F->MemoWhere->Text(), QStringLiteral("numero_titulo <> :FILTRO_2 AND \"NUMERO_TITULO\" = :FILTRO_3"));
        Clique(F->B_OK);
        EXPECT_FALSE(F->TryCloseModal()); // :FILTRO_2 has no value
        F->MemoWhere->SetText(QStringLiteral("\"NUMERO_TITULO\" = :FILTRO_3"));
    });
    EXPECT_EQ(F->ParametersValues.last().Name, QStringLiteral("FILTRO_3"));
    // Uses the stored ResultCommand, which is filled by the accepted second OK.
    EXPECT_EQ(Aplica(F->ResultCommand), (QList<qint64>{9004}));
}

TEST_F(Filtro, BadDatesAndMissingColumnsAppendNothing)
{
    // Queued in the order in which the clicks below use them up. The period takes two, a valid
    // start and an empty end.
    dialogs
        .Answer(mrOk, QStringLiteral("31/02/2020"))       // date refused
        .Answer(mrOk, QStringLiteral("10/03/2020 10:00")) // a time is no date
        .Answer(mrOk, QStringLiteral("01/03/2020"))
        .Answer(mrOk, QString())             // period: bad end
        .Answer(mrOk, QStringLiteral("ABC")) // no column chosen
        .Answer(mrOk, QString());            // nothing typed
    Mostra([&] {
        Seleciona(F->ListFieldWhere, QStringLiteral("DATA_VENCIMENTO"));
        Clique(F->SpeedButton3);
        Clique(F->SpeedButton15);
        Clique(F->SpeedButton12);
        EXPECT_TRUE(F->MemoWhere->Text().isEmpty());
        // The valid start of the period is not kept when its end fails, so only EMPRESA is
        // counted. A value left behind would have no reference in the criterion.
        EXPECT_EQ(F->ParametersCount, 1);
        EXPECT_EQ(F->ParametersValues.size(), 1);

        // Without a column the buttons differ: "=" asks for its value first and then complains,
        // the period complains without asking, and SpeedButton11 raises an error.
        F->ListFieldWhere->SetItemIndex(-1);
        Clique(F->SpeedButton3);
        Clique(F->SpeedButton12);
        try {
            F->SpeedButton11->Click(); // unguarded: the error itself is wanted
            ADD_FAILURE() << "no error without a column";
        } catch (const EAbort &) {
            // Comes before the general handler because EAbort is itself an Exception; in the other
            // order this case could never be reached.
            ADD_FAILURE() << "silent abort without a column";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message, QStringLiteral("Nenhum campo foi selecionado !"));
        }
        Seleciona(F->ListFieldWhere, QStringLiteral("NUMERO_TITULO"));
        // An empty answer adds nothing and shows no message, which is why the list of messages
        // below ends with the two about the column.
        Clique(F->SpeedButton7);
        EXPECT_TRUE(F->MemoWhere->Text().isEmpty());
        EXPECT_EQ(F->ParametersCount, 1);
    });
    const QString data = QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
    const QString campo = QStringLiteral("Selecione um campo disponível!");
    EXPECT_EQ(dialogs.Messages(), (QStringList{data, data, data, campo, campo}));
    QStringList captions;
    for (const auto &c : dialogs.Calls)
        if (c.Kind == TDialogKind::Input)
            captions << c.Caption;
    // Six inputs in all. The period without a column and the button that raised the error are
    // missing here, as neither asked for a value.
    EXPECT_EQ(captions,
              (QStringList{"Valor igual a", "Maior ou igual a", "Valor Inicial", "Valor Final", "Valor igual a",
                           "Iniciado por"}));
}

TEST_F(Filtro, LimparEmptiesAndRestaurarBringsBackTheCriterionItOpenedWith)
{
    F->MemoWhere->SetText(QStringLiteral("valor_titulo > 90"));
    const QString sql = Mostra([&] {
        EXPECT_EQ(F->PageControl1->ActivePage(), F->TabSheet1);
        // SpeedButton1 empties the criterion and SpeedButton2 restores the text present when the
        // window opened, not the one typed after the clearing.
        Clique(F->SpeedButton1);
        EXPECT_TRUE(F->MemoWhere->Text().isEmpty());
        F->MemoWhere->SetText(QStringLiteral("valor_titulo > 500"));
        Clique(F->SpeedButton2);
    });
    EXPECT_EQ(F->MemoWhere->Text(), QStringLiteral("valor_titulo > 90"));
    // With the restored limit of 90, the amounts 100, 250.5 and 1000 qualify. The discarded limit
    // of 500 would have left only 9004.
    EXPECT_EQ(Aplica(sql), (QList<qint64>{9001, 9002, 9004}));
}

} // namespace
