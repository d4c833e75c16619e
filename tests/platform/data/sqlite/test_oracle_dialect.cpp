// The Oracle dialect on the embedded database: the system's own statements, sessions,
// transactions, errors and the Oracle functions, against a real host database file.
#include "fixture/korva_test_db.h"
#include "fixture/raises.h"
#include "platform/data/sqlite/oracle_values.h"
#include "platform/exceptions.h"
#include <gtest/gtest.h>

namespace {

using Params = QVector<SqlParam>;

SqlParam P(const char *name, const QVariant &v, TFieldType t = ftUnknown)
{
    return {QString::fromLatin1(name), t, v};
}

class Dialect : public ::testing::Test {
protected:
    KorvaTestDb db;
    std::shared_ptr<OracleSqliteConnection> s = db.Session();

    SqlResult q(const QString &sql, const Params &p = {}) { return s->Execute(sql, p); }
    QVariant one(const QString &sql, const Params &p = {})
    {
        const SqlResult r = q(sql, p);
        EXPECT_FALSE(r.Rows.isEmpty()) << sql.toStdString();
        return r.Rows.isEmpty() ? QVariant() : r.Rows[0].value(0);
    }
    QString text(const QString &sql, const Params &p = {}) { return one(sql, p).toString(); }
    static QDateTime dt(int y, int m, int d, int h = 0, int mi = 0, int sec = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, mi, sec), Qt::UTC);
    }
};

// ---------------------------------------------------------------- the system's statements

struct StatementCase {
    const char *what;
    const char *sql;
    Params params;
    QVariant expected; // first column of the first row; for statements without rows: rows affected
};

class SystemStatements : public Dialect, public ::testing::WithParamInterface<StatementCase> {};

TEST_P(SystemStatements, RunAsOracleWould)
{
    const StatementCase &c = GetParam();
    db.Host().WriteHandOver();
    s->Execute(QStringLiteral("INSERT INTO KORVA_FIN.LIBERACAO_VENCIMENTO VALUES (1, 77, 'NF-1020', 'MARIA', :d)"),
               {P("d", dt(2026, 12, 20))});
    const SqlResult r = q(QString::fromUtf8(c.sql), c.params);
    const QVariant got =
        r.Columns.isEmpty() ? QVariant(r.RowsAffected) : (r.Rows.isEmpty() ? QVariant() : r.Rows[0].value(0));
    if (c.expected.typeId() == QMetaType::Double)
        EXPECT_DOUBLE_EQ(got.toDouble(), c.expected.toDouble()) << c.what;
    else
        EXPECT_EQ(got.toString(), c.expected.toString()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Statements, SystemStatements,
    ::testing::Values(
        StatementCase{"hand-over rows in n_value order",
                      "select * from korva.korva_session where name like '*BDE*%' order by n_value",
                      {},
                      QStringLiteral("*BDE*SERVER NAME")},
        StatementCase{
            "hand-over deletion without FROM", "delete korva.korva_session where name like '*BDE*%'", {}, qint64(4)},
        StatementCase{"company name",
                      "select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
                      {P("empresa", 1.0, ftFloat)},
                      QStringLiteral("Cooperativa Agroindustrial Vale do Korva Ltda")},
        StatementCase{"company logo through the package function without parentheses",
                      "SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA",
                      {},
                      QVariant()},
        StatementCase{"user", "SELECT USER \"USER\" FROM DUAL", {}, QStringLiteral("KORVA")},
        StatementCase{"uid", "SELECT UID \"CODIGO_USER\" FROM DUAL", {}, qint64(100)},
        StatementCase{"look-up with the key bound as text and a condition",
                      "SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1\nAND (UF = :UF)",
                      {P("1", QStringLiteral("1")), P("UF", QStringLiteral("PR"))},
                      QStringLiteral("Cooperativa Agroindustrial Vale do Korva Ltda")},
        StatementCase{"setting", "SELECT validar_cnpj_cpf FROM KORVA.CONFIG_KORVA", {}, qint64(1)},
        StatementCase{
            "setting read by name as written", "SELECT Recibo_Titulo_Pagar FROM KORVA.CONFIG_KORVA", {}, qint64(1)},
        StatementCase{"session company", "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual", {}, qint64(1)},
        StatementCase{"sequence", "SELECT KORVA_FIN.SQ_AGENCIA.NEXTVAL SEQUENCIAL FROM DUAL", {}, qint64(100)},
        StatementCase{"active entity",
                      " select ativa \n   from korva_ven.entidade \n  where id_entidade = :id_entidade ",
                      {P("id_entidade", 1.0, ftFloat)},
                      qint64(1)},
        StatementCase{
            "due-date release, released",
            "select korva_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa,\n:codigo_fornecedor,\n"
            ":numero_titulo,\n:usuario_liberado,\n:data_vencimento )liberacao\nfrom korva.dual ",
            {P("codigo_empresa", 1.0, ftFloat), P("codigo_fornecedor", 77.0, ftFloat),
             P("numero_titulo", QStringLiteral("NF-1020"), ftString),
             P("usuario_liberado", QStringLiteral("maria"), ftString),
             P("data_vencimento", QDateTime(QDate(2026, 12, 20), QTime(15, 0)), ftDateTime)},
            qint64(1)},
        StatementCase{
            "due-date release, another date",
            "select korva_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa,\n:codigo_fornecedor,\n"
            ":numero_titulo,\n:usuario_liberado,\n:data_vencimento )liberacao\nfrom korva.dual ",
            {P("codigo_empresa", 1.0, ftFloat), P("codigo_fornecedor", 77.0, ftFloat),
             P("numero_titulo", QStringLiteral("NF-1020"), ftString),
             P("usuario_liberado", QStringLiteral("MARIA"), ftString),
             P("data_vencimento", QDateTime(QDate(2026, 12, 21), QTime(0, 0)), ftDateTime)},
            qint64(0)},
        StatementCase{
            "id list clean-up", "DELETE KORVA.CLAUSULA_IN WHERE CHAVE = :Chave", {P("Chave", 5, ftInteger)}, qint64(0)},
        StatementCase{"id list number given as text with a decimal comma",
                      "INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )",
                      {P("CHAVE", 5, ftInteger), P("DADOS", QStringLiteral("1234,5"), ftString)},
                      qint64(1)},
        StatementCase{"error text for a message",
                      "select korva.pkg_erro.mensagem_erro(:1) mensagem from dual",
                      {P("1", QStringLiteral("ORA-00001: unique constraint (KORVA.PK) violated"), ftString)},
                      QStringLiteral("Já existe um registro com esta chave.")},
        StatementCase{"error text of an application error",
                      "select korva.pkg_erro.mensagem_erro(:1) mensagem from dual",
                      {P("1", QStringLiteral("ORA-20100: Título já está liquidado!\nORA-06512: at line 3"), ftString)},
                      QStringLiteral("Título já está liquidado!")},
        StatementCase{"NLS block", "BEGIN KORVA.SET_NLS_PARAMETERS; END;", {}, qint64(0)},
        StatementCase{"inconsistency list",
                      "select i.*,\nsubstr(i.descricao_erro, 1, 250) descricao\n"
                      "from korva_fis.inconsistencia_contabilizacao i\norder by i.data,\ni.especie",
                      {},
                      QVariant()},
        StatementCase{
            "permission flags",
            "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
            "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL",
            {},
            qint64(0)},
        StatementCase{
            "company list text",
            "SELECT '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL EMPRESA FROM KORVA_FIS.EMPRESA "
            "WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1",
            {},
            QStringLiteral("( 01) Cooperativa Agroindustrial Vale do Korva Ltda")},
        StatementCase{"problem log count with a program tag",
                      "SELECT /*PRG #7326*/ COUNT(*) FROM KORVA_FIN.LOG_REMESSA_PAGFOR",
                      {},
                      qint64(0)},
        StatementCase{"control field with 18 digits, exact",
                      "SELECT to_char((To_number(:dadosFavorecido) + To_number(:valor)) * To_number(:tipoOperacao), "
                      "'FM999999999999000000000000000000') retorno FROM dual",
                      {P("dadosFavorecido", QStringLiteral("034100001234567891")),
                       P("valor", QStringLiteral("0000000123456")), P("tipoOperacao", QStringLiteral("7"))},
                      QStringLiteral("238700008642839429")},
        StatementCase{"control field of an empty favoured party is null",
                      "SELECT to_char((To_number(:dadosFavorecido) + To_number(:valor)) * To_number(:tipoOperacao), "
                      "'FM999999999999000000000000000000') retorno FROM dual",
                      {P("dadosFavorecido", QString()), P("valor", QStringLiteral("0000000123456")),
                       P("tipoOperacao", QStringLiteral("1"))},
                      QVariant()}));

TEST_F(Dialect, ServerClockIsADateTime)
{
    const SqlResult r = q(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    ASSERT_EQ(r.Columns.size(), 1);
    EXPECT_EQ(r.Columns[0].Name, QStringLiteral("Data"));
    EXPECT_EQ(r.Columns[0].DataType, ftDateTime);
    // The server's wall clock, read without a zone.
    const QDateTime agora = QDateTime::currentDateTime();
    const QDateTime now(agora.date(), agora.time(), Qt::UTC);
    EXPECT_LE(qAbs(r.Rows[0][0].toDateTime().secsTo(now)), 5);
}

TEST_F(Dialect, SequenceAdvancesAndCurrvalFollows)
{
    // A sequence the demo leaves at its first value (100).
    EXPECT_EQ(one(QStringLiteral("SELECT KORVA_FIN.SQ_AGENCIA.NEXTVAL SEQUENCIAL FROM DUAL")).toLongLong(), 100);
    EXPECT_EQ(one(QStringLiteral("select korva_fin.sq_agencia.nextval sequencial from dual")).toLongLong(), 101);
    EXPECT_EQ(one(QStringLiteral("select korva_fin.sq_agencia.currval from dual")).toLongLong(), 101);
    // Another session draws the next number; its CURRVAL is its own. (The number is drawn
    // in the session's transaction here: one writer at a time on the embedded database.)
    s->Commit();
    auto other = db.OpenSecond();
    EXPECT_EQ(other->Execute(QStringLiteral("SELECT KORVA_FIN.SQ_AGENCIA.NEXTVAL FROM DUAL")).Rows[0][0].toLongLong(),
              102);
    EXPECT_TRUE(Raises([&] { other->Execute(QStringLiteral("SELECT KORVA_FIN.SQ_CONFIG_BOLETO.CURRVAL FROM DUAL")); },
                       QStringLiteral("ORA-08002")));
}

// Alone on the file: a session still holding the write lock would make any statement
// that writes fail with ORA-00054 after the lock wait, whatever its own fault.
TEST_F(Dialect, UnknownSequenceFails)
{
    EXPECT_TRUE(Raises([&] { q(QStringLiteral("SELECT KORVA_FIN.SQ_NAO_EXISTE.NEXTVAL SEQUENCIAL FROM DUAL")); },
                       QStringLiteral("ORA-02289: a sequência KORVA_FIN.SQ_NAO_EXISTE não existe")));
    EXPECT_TRUE(
        Raises([&] { q(QStringLiteral("SELECT SQ_NAO_EXISTE.NEXTVAL FROM DUAL")); }, QStringLiteral("ORA-02289")));
}

TEST_F(Dialect, IdListStoresDatesNumbersAndTextFromBoundText)
{
    const QString ins = QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , %1 VALUES ( :CHAVE , :DADOS )");
    q(ins.arg(QStringLiteral("DATA )")), {P("CHAVE", 7, ftInteger), P("DADOS", QStringLiteral("15/12/2026"))});
    q(ins.arg(QStringLiteral("DATA )")), {P("CHAVE", 7, ftInteger), P("DADOS", QStringLiteral("16/12/2026 10:30:00"))});
    q(ins.arg(QStringLiteral("NUMERO ) ")), {P("CHAVE", 7, ftInteger), P("DADOS", QStringLiteral("-12,75"))});
    q(ins.arg(QStringLiteral("CARACTER ) ")), {P("CHAVE", 7, ftInteger), P("DADOS", QStringLiteral("015"))});
    const SqlResult r =
        q(QStringLiteral("SELECT DATA, NUMERO, CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7 ORDER BY ROWID"));
    ASSERT_EQ(r.Rows.size(), 4);
    EXPECT_EQ(r.Columns[0].DataType, ftDateTime);
    EXPECT_EQ(r.Rows[0][0].toDateTime(), dt(2026, 12, 15));
    EXPECT_EQ(r.Rows[1][0].toDateTime(), dt(2026, 12, 16, 10, 30));
    EXPECT_DOUBLE_EQ(r.Rows[2][1].toDouble(), -12.75);
    EXPECT_EQ(r.Rows[3][2].toString(), QStringLiteral("015")); // text stays text
    // The date is a date: a join on a date list finds it with a date parameter.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE DATA = :D"), {P("D", dt(2026, 12, 15))})
                  .toLongLong(),
              1);
    EXPECT_TRUE(Raises(
        [&] {
            q(ins.arg(QStringLiteral("DATA )")), {P("CHAVE", 7, ftInteger), P("DADOS", QStringLiteral("31/02/2026"))});
        },
        QStringLiteral("ORA-01861: o literal não corresponde à string de formato (:DADOS = '31/02/2026')")));
    EXPECT_TRUE(Raises(
        [&] {
            q(ins.arg(QStringLiteral("NUMERO ) ")), {P("CHAVE", 7, ftInteger), P("DADOS", QStringLiteral("12a"))});
        },
        QStringLiteral("ORA-01722: número inválido (:DADOS)")));
}

TEST_F(Dialect, CompanyAndPermissionBlocks)
{
    q(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), {P("empresa", 2.0, ftFloat)});
    EXPECT_EQ(one(QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual")).toLongLong(), 2);
    // Package state belongs to the session.
    EXPECT_EQ(db.OpenSecond()
                  ->Execute(QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"))
                  .Rows[0][0]
                  .toLongLong(),
              1);
    q(QStringLiteral(
        "INSERT INTO KORVA.DIREITO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES (USER, 0, 1, NULL)"));
    const SqlResult r = q(QStringLiteral(
        "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL"));
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows[0][0].toLongLong(), 0);
    EXPECT_EQ(r.Rows[0][1].toLongLong(), 1);
    EXPECT_EQ(r.Rows[0][2].toLongLong(), 0);
}

TEST_F(Dialect, InconsistencyBlocksRecordAndClear)
{
    q(QStringLiteral(
        "INSERT INTO KORVA_FIS.INCONSISTENCIA_PENDENTE VALUES (1, SYSDATE, 'NF 1020', 'NFE', '1020', 'Conta contábil inexistente')"));
    q(QStringLiteral("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
    const SqlResult list =
        q(QStringLiteral("select i.*,\nsubstr(i.descricao_erro, 1, 250) descricao\n"
                         "from korva_fis.inconsistencia_contabilizacao i\norder by i.data,\ni.especie"));
    ASSERT_EQ(list.Rows.size(), 1);
    EXPECT_EQ(list.Columns.last().Name, QStringLiteral("descricao"));
    EXPECT_EQ(list.Rows[0].last().toString(), QStringLiteral("Conta contábil inexistente"));
    q(QStringLiteral(
        "BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO")).toLongLong(), 0);
}

// ---------------------------------------------------------------- sessions and transactions

TEST_F(Dialect, UncommittedHandOverDeletionIsInvisibleElsewhereAndComesBackOnRollback)
{
    // Rows committed as a host of old left them.
    db.Host().WriteHandOver();
    s->Commit();
    auto other = db.OpenSecond();
    const QString count = QStringLiteral("select count(*) from korva.korva_session where name like '*BDE*%'");
    EXPECT_EQ(q(QStringLiteral("delete korva.korva_session where name like '*BDE*%'")).RowsAffected, 4);
    EXPECT_EQ(one(count).toLongLong(), 0);
    EXPECT_TRUE(s->InTransaction());
    EXPECT_EQ(other->Execute(count).Rows[0][0].toLongLong(), 4);
    s->Rollback();
    EXPECT_EQ(one(count).toLongLong(), 4);
    EXPECT_EQ(other->Execute(count).Rows[0][0].toLongLong(), 4);
    q(QStringLiteral("delete korva.korva_session where name like '*BDE*%'"));
    s->Commit();
    EXPECT_EQ(other->Execute(count).Rows[0][0].toLongLong(), 0);
}

TEST_F(Dialect, BlockWithCommitCommitsTheSessionsPendingWork)
{
    auto other = db.OpenSecond();
    q(QStringLiteral("INSERT INTO korva_ven.entidade (id_entidade, nome) VALUES (2, 'Pendente')"));
    q(QStringLiteral(
          "Begin \nINSERT INTO KORVA_FIN.LOG_REMESSA_PAGFOR(SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) \n"
          " VALUES (:SEQUENCIAL, :CODIGO, :MENSAGEM); \n COMMIT; \nEnd; "),
      {P("SEQUENCIAL", 12.0, ftFloat), P("CODIGO", 77.0, ftFloat),
       P("MENSAGEM", QStringLiteral("Título já está liquidado!"), ftString)});
    EXPECT_FALSE(s->InTransaction());
    EXPECT_EQ(other->Execute(QStringLiteral("SELECT OBSERVACAO FROM KORVA_FIN.LOG_REMESSA_PAGFOR"))
                  .Rows.value(0)
                  .value(0)
                  .toString(),
              QStringLiteral("Título já está liquidado!"));
    EXPECT_EQ(other->Execute(QStringLiteral("SELECT COUNT(*) FROM korva_ven.entidade WHERE id_entidade IN (1, 2)"))
                  .Rows[0][0]
                  .toLongLong(),
              2);
}

TEST_F(Dialect, FailingBlockUndoesOnlyItsOwnWork)
{
    q(QStringLiteral("INSERT INTO korva_ven.entidade (id_entidade, nome) VALUES (2, 'Antes')"));
    EXPECT_TRUE(Raises(
        [&] {
            q(QStringLiteral("BEGIN INSERT INTO korva_ven.entidade (id_entidade, nome) VALUES (3, 'No bloco'); "
                             "INSERT INTO korva_ven.entidade (id_entidade, nome) VALUES (1, 'Repetida'); END;"));
        },
        QStringLiteral("ORA-00001")));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM korva_ven.entidade WHERE id_entidade IN (2, 3)")).toLongLong(),
              1);
    EXPECT_TRUE(s->InTransaction());
}

TEST_F(Dialect, RecordingUpdatesAdvanceOnlyTheirRow)
{
    // The host schema's tables, emptied for the case.
    q(QStringLiteral("DELETE FROM KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"));
    q(QStringLiteral("DELETE FROM KORVA_FIN.PAGAMENTO_ELETRONICO"));
    q(QStringLiteral(
        "INSERT INTO KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PAGA_ELETRONICO) VALUES (10, NULL)"));
    q(QStringLiteral(
        "INSERT INTO KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PAGA_ELETRONICO) VALUES (11, 41)"));
    q(QStringLiteral(
        "INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, "
        "NUMERO_PAGAMENTO, DATA_PAGAMENTO, NOME_ARQUIVO, SITUACAO) VALUES (12, 1, 10, 1, SYSDATE, NULL, 'A')"));
    EXPECT_EQ(q(QStringLiteral("UPDATE /*PRG #7326*/ KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO \n"
                               "   SET SEQUENCIAL_PAGA_ELETRONICO = NVL(SEQUENCIAL_PAGA_ELETRONICO,0) + 1 \n"
                               " WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL"),
                {P("SEQUENCIAL", 10.0, ftFloat)})
                  .RowsAffected,
              1);
    q(QStringLiteral("UPDATE /*PRG #7326*/ KORVA_FIN.PAGAMENTO_ELETRONICO \n   SET NOME_ARQUIVO = :nome_arquivo_puro \n"
                     "WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento "),
      {P("nome_arquivo_puro", QStringLiteral("PG151201"), ftString), P("sequencial_pagamento", 12.0, ftFloat)});
    q(QStringLiteral(
          "UPDATE /*PRG #7326*/ KORVA_FIN.PAGAMENTO_ELETRONICO \n   SET SITUACAO = 'E' \n WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento"),
      {P("sequencial_pagamento", 12.0, ftFloat)});
    const SqlResult r =
        q(QStringLiteral("SELECT SEQUENCIAL_PAGA_ELETRONICO FROM KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO ORDER BY 1"));
    EXPECT_EQ(r.Rows[0][0].toLongLong(), 1);
    EXPECT_EQ(r.Rows[1][0].toLongLong(), 41);
    const SqlResult p = q(QStringLiteral("SELECT NOME_ARQUIVO, SITUACAO FROM KORVA_FIN.PAGAMENTO_ELETRONICO"));
    EXPECT_EQ(p.Rows[0][0].toString(), QStringLiteral("PG151201"));
    EXPECT_EQ(p.Rows[0][1].toString(), QStringLiteral("E"));
}

TEST_F(Dialect, DataDefinitionCommitsFirst)
{
    auto other = db.OpenSecond();
    q(QStringLiteral("INSERT INTO korva_ven.entidade (id_entidade, nome) VALUES (2, 'Antes do DDL')"));
    q(QStringLiteral("CREATE TABLE KORVA_GER.TESTE_DDL (X NUMBER)"));
    s->Rollback();
    EXPECT_EQ(other->Execute(QStringLiteral("SELECT COUNT(*) FROM korva_ven.entidade WHERE id_entidade IN (1, 2)"))
                  .Rows[0][0]
                  .toLongLong(),
              2);
}

// ---------------------------------------------------------------- failures

TEST_F(Dialect, FailingStatementRaisesTheDatabaseTextAndTheSessionGoesOn)
{
    q(QStringLiteral("INSERT INTO korva_ven.entidade (id_entidade, nome) VALUES (2, 'Mantida')"));
    try {
        q(QStringLiteral("INSERT INTO korva_ven.entidade (id_entidade, nome) VALUES (1, 'Repetida')"));
        FAIL() << "a duplicate key must fail";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message.startsWith(QLatin1String("ORA-00001"))) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains(QLatin1String("KORVA_VEN.ENTIDADE"))) << e.Message.toStdString();
    }
    // Statement-level rollback only: the earlier row of the transaction is still there.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM korva_ven.entidade WHERE id_entidade IN (1, 2)")).toLongLong(),
              2);
    s->Commit();
    EXPECT_EQ(db.OpenSecond()
                  ->Execute(QStringLiteral("SELECT COUNT(*) FROM korva_ven.entidade WHERE id_entidade IN (1, 2)"))
                  .Rows[0][0]
                  .toLongLong(),
              2);
}

struct BadCase {
    const char *what;
    const char *sql;
    const char *code;
};

class BadInput : public Dialect, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadInput, GivesAClearDatabaseErrorAndTheSessionStaysUsable)
{
    const BadCase &c = GetParam();
    try {
        q(QString::fromUtf8(c.sql), {P("x", 1)});
        FAIL() << c.what << ": no error";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message.contains(QLatin1String(c.code))) << c.what << ": " << e.Message.toStdString();
    }
    EXPECT_EQ(one(QStringLiteral("SELECT DUMMY FROM DUAL")).toString(), QStringLiteral("X"));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadInput,
    ::testing::Values(
        BadCase{"malformed statement", "SELEC * FROM DUAL", "ORA-00900"},
        BadCase{"missing expression", "SELECT FROM DUAL WHERE", "ORA-00900"},
        BadCase{"unknown table in a known schema", "SELECT * FROM KORVA_FIN.NAO_EXISTE", "ORA-00942"},
        BadCase{"unknown schema", "SELECT * FROM OUTRO.TABELA", "ORA-00942"},
        BadCase{"unknown column", "SELECT COLUNA_X FROM KORVA_FIS.EMPRESA", "ORA-00904"},
        BadCase{"unregistered routine", "SELECT KORVA.PKG_NADA.FAZ(:x) FROM DUAL", "KORVA.PKG_NADA.FAZ"},
        BadCase{"unregistered procedure in a block", "BEGIN KORVA.PKG_NADA.PROC(:x); END;", "PLS-00201"},
        BadCase{"a second statement after the first", "SELECT 1 FROM DUAL; DELETE KORVA.CLAUSULA_IN", "ORA-00933"},
        BadCase{"unbound parameter", "SELECT :y FROM DUAL", "ORA-01008"},
        BadCase{"invalid number", "SELECT TO_NUMBER('12x') FROM DUAL", "ORA-01722"},
        BadCase{"date out of the format", "SELECT TO_DATE('2026-12-15', 'DD/MM/YYYY') FROM DUAL", "ORA-01861"},
        BadCase{"unterminated literal", "SELECT 'abc FROM DUAL", "ORA-00"},
        BadCase{"unbalanced parenthesis", "SELECT NVL(1, 2 FROM DUAL", "ORA-00907"},
        BadCase{"old outer-join notation",
                "SELECT E.RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA E, korva_ven.entidade V "
                "WHERE E.CODIGO_EMPRESA = V.id_entidade(+)",
                "LEFT JOIN"}));

TEST_F(Dialect, DoubleQuotesAreNeverText)
{
    EXPECT_TRUE(Raises([&] { q(QStringLiteral("SELECT \"nao e texto\" FROM DUAL")); }, QStringLiteral("ORA-00904")));
}

// ---------------------------------------------------------------- parameters

TEST_F(Dialect, ParametersInCommentsAndLiteralsAreNotParameters)
{
    const QString sql = QStringLiteral(
        "SELECT ':falso' A, /* :comentario */ :real B, 'x::y' C -- :linha\n FROM DUAL WHERE :REAL = :Real");
    EXPECT_EQ(SqlParamNames(sql), QStringList{QStringLiteral("real")});
    const SqlResult r = q(sql, {P("REAL", 5)});
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows[0][0].toString(), QStringLiteral(":falso"));
    EXPECT_EQ(r.Rows[0][1].toLongLong(), 5);
    EXPECT_EQ(r.Rows[0][2].toString(), QStringLiteral("x::y"));
    EXPECT_EQ(SqlParamNames(QStringLiteral("select a::b, \"q:x\" from t where c = :OLD_CODIGO and d = :old_codigo")),
              QStringList{QStringLiteral("OLD_CODIGO")});
}

TEST_F(Dialect, ParameterNamesComeOnceInTheirFirstSpelling)
{
    // Many names, each repeated in another case further on: the first spelling of each, in order.
    QStringList binds, esperados;
    for (int i = 0; i < 300; ++i) {
        binds << QStringLiteral(":Item%1").arg(i);
        esperados << QStringLiteral("Item%1").arg(i);
    }
    for (int i = 299; i >= 0; --i)
        binds << QStringLiteral(":ITEM%1").arg(i) << QStringLiteral(":item%1").arg(i);
    EXPECT_EQ(SqlParamNames(QStringLiteral("select 1 from dual where x in (%1)").arg(binds.join(u','))), esperados);
    // A character outside ASCII that folds onto an ASCII letter is that letter, on either side.
    EXPECT_EQ(SqlParamNames(QString::fromUtf8("select :k, :\u212A, :a from dual")),
              (QStringList{QStringLiteral("k"), QStringLiteral("a")}));
    EXPECT_EQ(SqlParamNames(QString::fromUtf8("select :\u212A, :k, :a from dual")),
              (QStringList{QString::fromUtf8("\u212A"), QStringLiteral("a")}));
}

TEST_F(Dialect, StatementRunsAgainWithOtherValues)
{
    const QString sql = QStringLiteral("SELECT :a + :b FROM DUAL");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(one(sql, {P("a", i), P("B", 10)}).toLongLong(), i + 10);
}

TEST_F(Dialect, ParametersRenamedInPlaceBindByTheirNewNames)
{
    // The same list again, its names rewritten in place between the runs: each value goes
    // to the name it has now, not to the one it had when the statement last ran.
    const QString sql = QStringLiteral("SELECT :a * 10 + :b FROM DUAL");
    Params ps{P("a", 1), P("b", 2)};
    EXPECT_EQ(one(sql, ps).toLongLong(), 12);
    ps[0].Name[0] = u'b';
    ps[1].Name[0] = u'a';
    EXPECT_EQ(one(sql, ps).toLongLong(), 21);
    ps[0].Name[0] = u'A';
    ps[1].Name[0] = u'B';
    EXPECT_EQ(one(sql, ps).toLongLong(), 12);
}

TEST_F(Dialect, EmptyTextIsNull)
{
    EXPECT_TRUE(one(QStringLiteral("SELECT NVL(:v, 'nulo') FROM DUAL"), {P("v", QString(""))}).toString() ==
                QLatin1String("nulo"));
    EXPECT_TRUE(one(QStringLiteral("SELECT '' FROM DUAL")).isNull());
    EXPECT_EQ(text(QStringLiteral("SELECT 'a' || NULL || 'b' FROM DUAL")), QStringLiteral("ab"));
}

TEST_F(Dialect, TraceHidesSecrets)
{
    QVector<SqlTraceEntry> seen;
    s->OnTrace = [&](const SqlTraceEntry &e) { seen.append(e); };
    q(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY \"s3nh@\""));
    q(QStringLiteral("SELECT :senha_usuario, :codigo FROM DUAL"),
      {P("senha_usuario", QStringLiteral("abc")), P("codigo", 7)});
    ASSERT_EQ(seen.size(), 2);
    EXPECT_FALSE(seen[0].Sql.contains(QLatin1String("s3nh@")));
    EXPECT_TRUE(seen[0].Sql.startsWith(QLatin1String("SET ROLE KORVA_USER IDENTIFIED BY ")));
    EXPECT_TRUE(seen[1].Params[0].Value.isNull());
    EXPECT_EQ(seen[1].Params[1].Value.toInt(), 7);
}

// ---------------------------------------------------------------- dates, LIKE, functions

TEST_F(Dialect, DateArithmeticAsOracle)
{
    const Params d{P("d1", dt(2026, 2, 28, 18, 0)), P("d2", dt(2026, 2, 27, 6, 0))};
    EXPECT_EQ(one(QStringLiteral("SELECT :d1 + 1 FROM DUAL"), d).toDateTime(), dt(2026, 3, 1, 18, 0));
    EXPECT_DOUBLE_EQ(one(QStringLiteral("SELECT :d1 - :d2 FROM DUAL"), d).toDouble(), 1.5);
    EXPECT_EQ(one(QStringLiteral("SELECT TRUNC(:d1) - TRUNC(:d2) FROM DUAL"), d).toLongLong(), 1);
    q(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, DATA) VALUES (1, :d1)"), d);
    const SqlResult r =
        q(QStringLiteral("SELECT TRUNC(DATA) DIA, DATA + 1/24 HORA, ADD_MONTHS(DATA, 12) ANO, "
                         "TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI:SS') TEXTO, DATA - 0.5 MEIO FROM KORVA.CLAUSULA_IN"));
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Columns[0].DataType, ftDateTime);
    EXPECT_EQ(r.Rows[0][0].toDateTime(), dt(2026, 2, 28));
    EXPECT_EQ(r.Rows[0][1].toDateTime(), dt(2026, 2, 28, 19, 0));
    EXPECT_EQ(r.Rows[0][2].toDateTime(), dt(2027, 2, 28, 18, 0));
    EXPECT_EQ(r.Rows[0][3].toString(), QStringLiteral("28/02/2026 18:00:00"));
    EXPECT_EQ(r.Rows[0][4].toDateTime(), dt(2026, 2, 28, 6, 0));
    EXPECT_EQ(text(QStringLiteral("SELECT TO_CHAR(TRUNC(SYSDATE), 'HH24:MI') FROM DUAL")), QStringLiteral("00:00"));
}

// A CASE is typed by its first result that is not NULL: a date under a condition stays a
// date, whichever branch the row takes; numbers and texts stay what they are.
TEST_F(Dialect, CaseTakesTheKindOfItsResults)
{
    const Params d{P("d1", dt(2026, 12, 18, 9, 30))};
    q(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, DATA) VALUES (1, :d1)"), d);
    q(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, DATA) VALUES (2, TO_DATE('01/01/1899', 'DD/MM/YYYY'))"));
    struct Caso {
        const char *Item;
        TFieldType Tipo;
        QDateTime Linha1;
    };
    const Caso casos[] = {
        {"CASE WHEN TO_NUMBER(TO_CHAR(DATA, 'YYYY')) < 1900 THEN NULL ELSE DATA END", ftDateTime,
         dt(2026, 12, 18, 9, 30)},
        {"CASE WHEN CHAVE = 1 THEN DATA ELSE NULL END", ftDateTime, dt(2026, 12, 18, 9, 30)},
        {"CASE CHAVE WHEN 2 THEN NULL WHEN 1 THEN TRUNC(DATA) END", ftDateTime, dt(2026, 12, 18)},
        {"CASE WHEN CHAVE = 1 THEN CASE WHEN DATA IS NULL THEN NULL ELSE DATA END END", ftDateTime,
         dt(2026, 12, 18, 9, 30)},
        {"CASE WHEN CHAVE = 1 THEN (DATA + 1) ELSE NULL END", ftDateTime, dt(2026, 12, 19, 9, 30)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.Item);
        const SqlResult r =
            q(QStringLiteral("SELECT %1 V FROM KORVA.CLAUSULA_IN ORDER BY CHAVE").arg(QLatin1String(c.Item)));
        ASSERT_EQ(r.Rows.size(), 2);
        EXPECT_EQ(r.Columns[0].DataType, c.Tipo);
        EXPECT_EQ(r.Rows[0][0].toDateTime(), c.Linha1);
        EXPECT_TRUE(r.Rows[1][0].isNull());
    }
    const SqlResult n = q(QStringLiteral("SELECT CASE WHEN CHAVE = 1 THEN NULL ELSE CHAVE * 10 END N, "
                                         "CASE WHEN CHAVE = 1 THEN 'um' ELSE 'dois' END T "
                                         "FROM KORVA.CLAUSULA_IN ORDER BY CHAVE"));
    ASSERT_EQ(n.Rows.size(), 2);
    EXPECT_NE(n.Columns[0].DataType, ftDateTime);
    EXPECT_EQ(n.Rows[1][0].toInt(), 20);
    EXPECT_EQ(n.Columns[1].DataType, ftString);
    EXPECT_EQ(n.Rows[0][1].toString(), QStringLiteral("um"));
}

// Brazil's daylight saving began at midnight of 04/11/2018: that local midnight never
// existed, yet a due date stored for that day must come back as that day at midnight.
TEST_F(Dialect, DatesReadBackOnTheDayDaylightSavingBegan)
{
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    const QVariant v = one(QStringLiteral("SELECT TO_DATE('04/11/2018', 'dd/mm/yyyy') D FROM DUAL"));
    q(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, DATA) VALUES (7, :d)"), {P("d", dt(2018, 11, 4))});
    const QVariant stored = one(QStringLiteral("SELECT DATA FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7"));
    const QString texto =
        text(QStringLiteral("SELECT TO_CHAR(DATA + 1, 'dd/mm/yyyy hh24:mi') FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7"));
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
    ASSERT_TRUE(v.toDateTime().isValid());
    EXPECT_EQ(v.toDateTime().date(), QDate(2018, 11, 4));
    EXPECT_EQ(v.toDateTime().time(), QTime(0, 0));
    ASSERT_TRUE(stored.toDateTime().isValid());
    EXPECT_EQ(stored.toDateTime().date(), QDate(2018, 11, 4));
    EXPECT_EQ(stored.toDateTime().time(), QTime(0, 0));
    EXPECT_EQ(texto, QStringLiteral("05/11/2018 00:00"));
}

TEST_F(Dialect, AddMonthsKeepsMonthEnds)
{
    const QString sql =
        QStringLiteral("select TO_CHAR(ADD_MONTHS(:data,:parcela),'DD/MM/YYYY') data_vendimento from dual");
    EXPECT_EQ(text(sql, {P("data", QStringLiteral("31/01/2026")), P("parcela", 1)}), QStringLiteral("28/02/2026"));
    EXPECT_EQ(text(sql, {P("data", QStringLiteral("31/01/2028")), P("parcela", 1)}), QStringLiteral("29/02/2028"));
    EXPECT_EQ(text(sql, {P("data", QStringLiteral("28/02/2026")), P("parcela", 1)}), QStringLiteral("31/03/2026"));
    EXPECT_EQ(text(sql, {P("data", QStringLiteral("15/01/2026")), P("parcela", -2)}), QStringLiteral("15/11/2025"));
}

TEST_F(Dialect, LikeIsCaseSensitive)
{
    db.Host().WriteHandOver();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM korva.korva_session WHERE name LIKE '*BDE*%'")).toLongLong(), 4);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM korva.korva_session WHERE name LIKE '*bde*%'")).toLongLong(), 0);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM DUAL WHERE 'Árvore' LIKE '_rv%'")).toLongLong(), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM DUAL WHERE '10%' LIKE '10\\%' ESCAPE '\\'")).toLongLong(), 1);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM DUAL WHERE '105' LIKE '10\\%' ESCAPE '\\'")).toLongLong(), 0);
}

struct FnCase {
    const char *sql;
    QVariant expected;
};
class OracleFunctions : public Dialect, public ::testing::WithParamInterface<FnCase> {};

TEST_P(OracleFunctions, GiveOraclesAnswer)
{
    const QVariant got = one(QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromUtf8(GetParam().sql)));
    EXPECT_EQ(got.isNull() ? QStringLiteral("<null>") : got.toString(),
              GetParam().expected.isNull() ? QStringLiteral("<null>") : GetParam().expected.toString())
        << GetParam().sql;
}

INSTANTIATE_TEST_SUITE_P(
    Functions, OracleFunctions,
    ::testing::Values(
        FnCase{"NVL(NULL, 3)", 3}, FnCase{"NVL(2, 3)", 2},
        FnCase{"DECODE('V', 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado', 'Não Aprovado')",
               QStringLiteral("Vistado")},
        FnCase{"DECODE('X', 'N', 'Pendente', 'Outro')", QStringLiteral("Outro")},
        FnCase{"DECODE(NULL, NULL, 'nulo', 'valor')", QStringLiteral("nulo")},
        FnCase{"DECODE(1, 1.0, 'um')", QStringLiteral("um")}, FnCase{"DECODE('Z', 'N', 'Pendente')", QVariant()},
        FnCase{"TO_CHAR(5, '09')", QStringLiteral(" 05")}, FnCase{"TO_CHAR(123, '09')", QStringLiteral("###")},
        FnCase{"TO_CHAR(-5, '09')", QStringLiteral("-05")},
        FnCase{"TO_CHAR(1234.5, 'FM999G990D00')", QStringLiteral("1.234,50")},
        FnCase{"TO_CHAR(1234.567, '9999.99')", QStringLiteral(" 1234.57")},
        FnCase{"TO_CHAR(0.5)", QStringLiteral(",5")}, FnCase{"TO_CHAR(12)", QStringLiteral("12")},
        FnCase{"TO_NUMBER('1.234,56', '9G999D99')", 1234.56}, FnCase{"TO_NUMBER(' 0042 ')", 42},
        FnCase{"TRUNC(12.789, 2)", 12.78}, FnCase{"TRUNC(-12.7)", -12}, FnCase{"ROUND(2.675, 2)", 2.68},
        FnCase{"ROUND(1234, -2)", 1200}, FnCase{"MOD(-7, 3)", -1},
        FnCase{"TO_CHAR(TRUNC(TO_DATE('15/12/2026 17:45', 'DD/MM/YYYY HH24:MI'), 'MM'), 'DD/MM/YYYY')",
               QStringLiteral("01/12/2026")},
        FnCase{"TO_CHAR(LAST_DAY(TO_DATE('10/02/2028', 'DD/MM/YYYY')), 'DD')", QStringLiteral("29")},
        FnCase{"TO_DATE('15/12/2026', 'DD/MM/YYYY') - TO_DATE('01/12/2026', 'DD/MM/YYYY')", 14},
        FnCase{"LPAD('7', 3, '0')", QStringLiteral("007")}, FnCase{"LPAD('12345', 3)", QStringLiteral("123")},
        FnCase{"RPAD('AB', 5, '*-')", QStringLiteral("AB*-*")}, FnCase{"RPAD('AB', 0)", QVariant()},
        FnCase{"INSTR('CORPORATE FLOOR', 'OR', 3, 2)", 14}, FnCase{"INSTR('CORPORATE FLOOR', 'OR', -3, 2)", 2},
        FnCase{"INSTR('ABC', 'Z')", 0}, FnCase{"SUBSTR('ABCDEFG', 0, 3)", QStringLiteral("ABC")},
        FnCase{"SUBSTR('ABCDEFG', -3, 2)", QStringLiteral("EF")}, FnCase{"SUBSTR('ABC', 5)", QVariant()},
        FnCase{"SUBSTR('ABC', 2, 0)", QVariant()}, FnCase{"UPPER('ação')", QStringLiteral("AÇÃO")},
        FnCase{"LOWER('ÉDEN')", QStringLiteral("éden")},
        FnCase{"'(' || TRIM('  E1 ') || ') ' || TRIM('Empenho')", QStringLiteral("(E1) Empenho")},
        FnCase{"TRIM('   ')", QVariant()}, FnCase{"LENGTH('ação')", 4},
        FnCase{"CHR(128) || CHR(65)", QStringLiteral("€A")}, FnCase{"GREATEST(3, 7, 5)", 7},
        FnCase{"LEAST('b', 'a')", QStringLiteral("a")}));

TEST_F(Dialect, RownumNumbersAndLimitsRows)
{
    q(QStringLiteral("CREATE TABLE KORVA_FIN.ITEM_TESTE (SEQUENCIAL NUMBER(10), RETORNO VARCHAR2(1))"));
    for (int i = 1; i <= 5; ++i)
        q(QStringLiteral("INSERT INTO KORVA_FIN.ITEM_TESTE VALUES (:s, NULL)"), {P("s", i * 10)});
    const SqlResult numbered =
        q(QStringLiteral("Select /*PRG #8027*/ rownum, sequencial from korva_fin.item_teste where retorno is null"));
    ASSERT_EQ(numbered.Rows.size(), 5);
    EXPECT_EQ(numbered.Rows[4][0].toLongLong(), 5);
    EXPECT_EQ(q(QStringLiteral("SELECT SEQUENCIAL FROM KORVA_FIN.ITEM_TESTE WHERE ROWNUM <= 2")).Rows.size(), 2);
    EXPECT_EQ(q(QStringLiteral("SELECT SEQUENCIAL FROM KORVA_FIN.ITEM_TESTE WHERE RETORNO IS NULL AND ROWNUM = 1"))
                  .Rows.size(),
              1);
    EXPECT_EQ(
        q(QStringLiteral("SELECT SEQUENCIAL FROM KORVA_FIN.ITEM_TESTE WHERE ROWNUM < :n"), {P("n", 4)}).Rows.size(), 3);
    const SqlResult inner = q(QStringLiteral(
        "SELECT X.SEQUENCIAL FROM (SELECT SEQUENCIAL, ROWNUM NUM FROM KORVA_FIN.ITEM_TESTE ORDER BY SEQUENCIAL DESC) X WHERE X.NUM = 2"));
    ASSERT_EQ(inner.Rows.size(), 1);
}

TEST_F(Dialect, NullsSortAsTheHighestValue)
{
    q(QStringLiteral("CREATE TABLE KORVA_GER.ORDEM (V NUMBER, T VARCHAR2(5))"));
    q(QStringLiteral("INSERT INTO KORVA_GER.ORDEM VALUES (2, 'b')"));
    q(QStringLiteral("INSERT INTO KORVA_GER.ORDEM VALUES (NULL, 'n')"));
    q(QStringLiteral("INSERT INTO KORVA_GER.ORDEM VALUES (1, 'a')"));
    auto order = [&](const char *sql) {
        QString out;
        for (const auto &row : q(QString::fromLatin1(sql)).Rows)
            out += row[0].toString();
        return out;
    };
    EXPECT_EQ(order("SELECT T FROM KORVA_GER.ORDEM ORDER BY V"), QStringLiteral("abn"));
    EXPECT_EQ(order("SELECT T FROM KORVA_GER.ORDEM ORDER BY V DESC"), QStringLiteral("nba"));
    EXPECT_EQ(order("SELECT T FROM KORVA_GER.ORDEM ORDER BY NVL(V, 0) ASC, T"), QStringLiteral("nab"));
    EXPECT_EQ(order("SELECT T FROM KORVA_GER.ORDEM ORDER BY V NULLS FIRST"), QStringLiteral("nab"));
    EXPECT_EQ(order("SELECT T FROM (SELECT T, V FROM KORVA_GER.ORDEM ORDER BY V DESC) WHERE ROWNUM <= 2"),
              QStringLiteral("nb"));
}

TEST_F(Dialect, ColumnTypesFollowDeclaredTypes)
{
    const SqlResult r =
        q(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO, c.DATA_SISTEMA_CUSTO_NE, c.MOEDA_NACIONAL, "
                         "n.n_value, k.DATA, k.CARACTER FROM KORVA_FIS.EMPRESA, KORVA.CONFIG_KORVA c, "
                         "korva.korva_session n, KORVA.CLAUSULA_IN k WHERE 1 = 0"));
    ASSERT_EQ(r.Columns.size(), 8);
    EXPECT_EQ(r.Columns[0].DataType, ftInteger);
    EXPECT_EQ(r.Columns[1].DataType, ftString);
    EXPECT_EQ(r.Columns[1].Size, 60);
    EXPECT_EQ(r.Columns[2].DataType, ftBlob);
    EXPECT_EQ(r.Columns[3].DataType, ftDateTime);
    EXPECT_EQ(r.Columns[4].DataType, ftInteger);
    EXPECT_EQ(r.Columns[5].DataType, ftFloat);
    EXPECT_EQ(r.Columns[6].DataType, ftDateTime);
    EXPECT_EQ(r.Columns[7].Size, 4000);
    // Expressions over a column take its type, also when no row comes back.
    const SqlResult e =
        q(QStringLiteral("SELECT NVL(MOEDA_NACIONAL, 0) M, TRUNC(DATA_SISTEMA_CUSTO_NE) D, COUNT(*) N "
                         "FROM KORVA.CONFIG_KORVA WHERE 1 = 0 GROUP BY MOEDA_NACIONAL, DATA_SISTEMA_CUSTO_NE"));
    ASSERT_EQ(e.Columns.size(), 3);
    EXPECT_EQ(e.Columns[0].DataType, ftInteger);
    EXPECT_EQ(e.Columns[1].DataType, ftDateTime);
}

TEST_F(Dialect, BlobsKeepTheirBytes)
{
    QByteArray logo(3000, '\0');
    for (int i = 0; i < logo.size(); ++i)
        logo[i] = char(i * 7);
    q(QStringLiteral("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = 1"),
      {P("LOGO", logo, ftBlob)});
    const SqlResult r =
        q(QStringLiteral("SELECT LOGOTIPO, NVL(ROUND(DBMS_LOB.GETLENGTH(E.LOGOTIPO)/1024/1024,0),0) MB, "
                         "DBMS_LOB.GETLENGTH(E.LOGOTIPO) BYTES FROM KORVA_FIS.EMPRESA E\n"
                         " WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA"));
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Rows[0][0].toByteArray(), logo);
    EXPECT_EQ(r.Rows[0][1].toLongLong(), 0);
    EXPECT_EQ(r.Rows[0][2].toLongLong(), 3000);
}

TEST_F(Dialect, DualIsOneUpdatableRow)
{
    EXPECT_EQ(q(QStringLiteral("UPDATE korva.dual SET DUMMY = 'Y'")).RowsAffected, 1);
    EXPECT_EQ(text(QStringLiteral("SELECT DUMMY FROM KORVA.DUAL")), QStringLiteral("Y"));
    EXPECT_EQ(text(QStringLiteral("SELECT DUMMY FROM DUAL")), QStringLiteral("X"));
    EXPECT_EQ(q(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY x")).Rows.size(), 0);
}

} // namespace
