// Look-ups, settings, sequences and id lists on the host database, through the
// library's own connection.
#include "../session/core_session.h"
#include "fixture/raises.h"

#include "core/u_funcoes_bd.h"
#include "platform/data/tparams.h"
#include "platform/data/tquery.h"

using Lookups = Synced;

// The arguments are table, wanted column, key column, an extra condition and the key's value. The
// value travels as a bound parameter, so the statement's text shows only its placeholder.
TEST_F(Lookups, BuscaValorBindsTheKeyAndGivesNullForNoRow)
{
    EXPECT_EQ(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("CGC"), QStringLiteral("CODIGO_EMPRESA"),
                         QString(), 1)
                  .isNull(),
              false);
    ASSERT_EQ(Trace.size(), 1);
    EXPECT_EQ(Trace[0], QStringLiteral("SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1"));

    // A typed value never becomes statement text.
    const QString typed = QStringLiteral("1' OR '1'='1");
    // Pasted into the statement, this text would make the condition true and bring back a name.
    // Bound, it is compared whole with CGC and matches no row.
    EXPECT_TRUE(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CGC"),
                           QString(), typed)
                    .isNull());
    EXPECT_FALSE(Trace.last().contains(typed));

    // Company 1 exists, so the null comes from the extra condition alone. The condition is added
    // in parentheses, which keeps an OR inside it from loosening the match on the key.
    EXPECT_TRUE(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                           QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("1 = 0"), 1)
                    .isNull());
    EXPECT_EQ(Trace.last(),
              QStringLiteral("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1\nAND (1 = 0)"));
}

// The result has one parameter for each column asked for, in the same order. A missing row gives a
// null pointer, while a null column gives an empty text, so the two cases stay apart.
TEST_F(Lookups, BuscaRegistroGivesColumnsInOrderAndEmptyTextForNull)
{
    Exec(QStringLiteral("INSERT INTO korva_ven.entidade (id_entidade, nome, ativa) VALUES (77, NULL, 0)"));
    auto regs = BuscaRegistro(QStringLiteral("korva_ven.entidade e"), QStringLiteral("e.id_entidade, e.nome, e.ativa"),
                              QStringLiteral("e.id_entidade"), QString(), 77);
    ASSERT_NE(regs, nullptr);
    ASSERT_EQ(regs->Count(), 3);
    EXPECT_EQ(regs->Items(0)->Name().toUpper(), QStringLiteral("ID_ENTIDADE"));
    EXPECT_EQ(regs->Items(1)->Name().toUpper(), QStringLiteral("NOME"));
    EXPECT_EQ(regs->Items(1)->AsString(), QString());
    EXPECT_EQ(regs->Items(1)->ParamType(), ptInputOutput);
    EXPECT_EQ(regs->Items(2)->AsString(), QStringLiteral("0"));
    EXPECT_EQ(BuscaRegistro(QStringLiteral("korva_ven.entidade"), QStringLiteral("nome"), QStringLiteral("id_entidade"),
                            QString(), 78),
              nullptr);
}

// A null setting and an empty table both read as null, so a caller cannot tell them apart; only a
// column that does not exist raises. The table is emptied last because the earlier checks need its
// row.
TEST_F(Lookups, ValorConfiguracaoOnValueNullEmptyTableAndUnknownColumn)
{
    EXPECT_EQ(ValorConfiguracao(QStringLiteral("validar_cnpj_cpf")).toInt(), 1);
    Exec(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET CODIGO_COOPERATIVA = NULL"));
    EXPECT_TRUE(ValorConfiguracao(QStringLiteral("CODIGO_COOPERATIVA")).isNull());
    EXPECT_TRUE(Raises([&] { ValorConfiguracao(QStringLiteral("NAO_EXISTE")); },
                       QStringLiteral("ORA-00904: identificador inválido (a coluna NAO_EXISTE não existe)")));
    Exec(QStringLiteral("DELETE KORVA.CONFIG_KORVA"));
    EXPECT_TRUE(ValorConfiguracao(QStringLiteral("validar_cnpj_cpf")).isNull());
}

TEST_F(Lookups, ProximoValorSequenciaTrimsTheNameInStatementAndMessage)
{
    const double first = ProximoValorSequencia(QStringLiteral("  KORVA_FIN.SQ_CONFIG_BOLETO  "));
    // Drawing one more than before shows that the padded and the plain name reach the same
    // sequence.
    EXPECT_EQ(ProximoValorSequencia(QStringLiteral("KORVA_FIN.SQ_CONFIG_BOLETO")), first + 1);
    EXPECT_EQ(Trace[0], QStringLiteral("SELECT KORVA_FIN.SQ_CONFIG_BOLETO.NEXTVAL SEQUENCIAL FROM DUAL"));
    try {
        ProximoValorSequencia(QStringLiteral(" KORVA_FIN.SQ_NADA "));
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Sequence KORVA_FIN.SQ_NADA não existe!"));
    }
}

TEST_F(Lookups, SessionCompanyUserClockAndNames)
{
    EXPECT_EQ(EmpresaAtual(), QVariant(1));
    EXPECT_EQ(UsuarioAtual(), QStringLiteral("KORVA"));
    EXPECT_GT(CodigoUsuarioAtual(), 0);
    // The server's clock is a wall-clock reading without a zone.
    const QDateTime agora = QDateTime::currentDateTime();
    // The local time is labelled as UTC so that only the clock readings are compared. With its
    // real zone, a machine three hours behind UTC would seem to be 10800 seconds off, far over the
    // 5 allowed.
    EXPECT_LT(std::abs(DataHoraServidor().secsTo(QDateTime(agora.date(), agora.time(), Qt::UTC))), 5);
    EXPECT_EQ(EntidadeAtiva(1), 1);
    EXPECT_EQ(EntidadeAtiva(999), 0);
    EXPECT_FALSE(NomeEmpresa(1).isEmpty());
    EXPECT_EQ(NomeEmpresa(1), NomeEmpresa(1).toUpper());
    EXPECT_EQ(NomeEmpresa(999), QString());
    // Cleared so that the check below proves that codes of zero or less are answered without a
    // query.
    Trace.clear();
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-3), QStringLiteral("<Todas>"));
    EXPECT_TRUE(Trace.isEmpty());
}

TEST_F(Lookups, LogotipoEmpresaIsNoneForNoLogoAndForBadBytes)
{
    Exec(QStringLiteral("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = NULL"));
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    // Bytes that cannot be read as an image give the same null result as no logo at all, and no
    // exception.
    Exec(QStringLiteral("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :b"),
         {{QStringLiteral("b"), ftBlob, QByteArray("not an image")}});
    EXPECT_TRUE(LogotipoEmpresa().isNull());
}

// The value's type picks the column: 12 and 2.5 both go to NUMERO, the date to DATA and the text
// to CARACTER. The number 5 is the key that keeps this list apart from others in the same table.
TEST_F(Lookups, ClausulaInByTypeAndRefusedTypes)
{
    LimpaClausulaIn(5);
    InsereClausulaIn(5, 12);
    InsereClausulaIn(5, 2.5);
    InsereClausulaIn(5, QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
    InsereClausulaIn(5, QStringLiteral("abc"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KORVA.CLAUSULA_IN where CHAVE = 5 and NUMERO in (12, 2.5)")),
              2);
    EXPECT_EQ(
        Count(QStringLiteral(
            "select count(*) from KORVA.CLAUSULA_IN where CHAVE = 5 and DATA = TO_DATE('04/03/2026','DD/MM/YYYY')")),
        1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KORVA.CLAUSULA_IN where CHAVE = 5 and CARACTER = 'abc'")), 1);
    Trace.clear();
    // A 64-bit integer is refused although a plain int is accepted, so a caller holding one has to
    // convert it first. The empty trace after the loop shows that the refusal comes before any
    // statement.
    for (const QVariant &v : {QVariant(true), QVariant(qint64(1)), QVariant()}) {
        try {
            InsereClausulaIn(5, v);
            ADD_FAILURE() << "accepted " << v.typeName();
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message, QStringLiteral("Tipo de dado inválido!"));
        }
    }
    EXPECT_TRUE(Trace.isEmpty());
    LimpaClausulaIn(5);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KORVA.CLAUSULA_IN where CHAVE = 5")), 0);
}

// Walks one query through its states. The answer is true only in an edit or insert where a field's
// value differs from what it started with.
TEST_F(Lookups, RegistroAlteradoByState)
{
    EXPECT_FALSE(RegistroAlterado(nullptr));
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL->Add(QStringLiteral("select id_entidade, nome, ativa from korva_ven.entidade where id_entidade = :id"));
    q.ParamByName(QStringLiteral("id"))->SetAsInteger(1);
    EXPECT_FALSE(RegistroAlterado(&q));
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.Edit();
    EXPECT_FALSE(RegistroAlterado(&q));
    const QString nome = q.FieldByName(QStringLiteral("nome"))->AsString();
    q.FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("outro"));
    EXPECT_TRUE(RegistroAlterado(&q));
    // Putting the old value back counts as unchanged, so the check compares values and does not
    // just remember that a field was written.
    q.FieldByName(QStringLiteral("nome"))->SetAsString(nome);
    EXPECT_FALSE(RegistroAlterado(&q));
    q.Cancel();
    q.Insert();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName(QStringLiteral("ativa"))->SetAsInteger(0);
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();
    q.Close();
    q.ParamByName(QStringLiteral("id"))->SetAsInteger(999);
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q));
}

TEST_F(Lookups, AbreQueryOpensOnTheLibrarysConnection)
{
    TQuery *q = nullptr;
    TQuery *r = AbreQuery(q, QStringLiteral("select count(*) n from korva_ven.entidade"));
    // The query is created through the reference and belongs to the caller. It is handed over at
    // once, so a failed ASSERT below still frees it.
    std::unique_ptr<TQuery> owned(q);
    EXPECT_EQ(r, q);
    ASSERT_TRUE(q->Active());
    EXPECT_GE(q->Fields->Fields(0)->AsInteger(), 1);
}
