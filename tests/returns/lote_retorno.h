#pragma once
// The batch items a return is matched against, on the fixture's host database. The
// item table comes from the host schema; where the schema at hand lacks it (or the
// columns the readers read), they are made here the way the host makes them.
#include "fixture/korva_test_db.h"
#include "platform/data/dbtables.h"
#include "platform/data/sqlite/oracle_sqlite.h"

inline void GaranteItensPagamento(OracleSqliteConnection &s)
{
    const auto existe = [&s](const char *tabela) {
        return s.Execute(QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name = '%1'")
                             .arg(QLatin1String(tabela))).Rows[0][0].toLongLong() > 0;
    };
    const auto temColuna = [&s](const char *tabela, const char *coluna) {
        return s.Execute(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('%1') WHERE name = '%2'")
                             .arg(QLatin1String(tabela), QLatin1String(coluna))).Rows[0][0].toLongLong() > 0;
    };
    const char *itens = "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO";
    if (!existe(itens))
        s.ExecuteScript(QStringLiteral(
            "CREATE TABLE KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (\n"
            "  SEQUENCIAL_ITEM_PAGAMENTO NUMBER(10) NOT NULL PRIMARY KEY,\n"
            "  SEQUENCIAL_PAGAMENTO NUMBER(10) NOT NULL,\n"
            "  SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,\n"
            "  VALOR_PAGAMENTO NUMBER(15,2) NOT NULL);\n"));
    if (!temColuna(itens, "ID_TITULO_PAGAR_MODALIDADE"))
        s.ExecuteScript(QStringLiteral(
            "ALTER TABLE KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO ADD ID_TITULO_PAGAR_MODALIDADE NUMBER(10);\n"));
    if (!temColuna(itens, "RETORNO"))
        s.ExecuteScript(QStringLiteral(
            "ALTER TABLE KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO ADD RETORNO VARCHAR2(1);\n"));
    s.Commit();
}

// One title item of batch 1000; retorno 'O' marks it settled.
inline void InsereItem(OracleSqliteConnection &s, qint64 item, qint64 titulo, qint64 modalidade,
                       const char *retorno = nullptr)
{
    s.Execute(QStringLiteral(
                  "INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, "
                  "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, "
                  "ID_TITULO_PAGAR_MODALIDADE, RETORNO) VALUES (:i, 1000, :t, 100, :m, :r)"),
              {{QStringLiteral("i"), ftInteger, item}, {QStringLiteral("t"), ftInteger, titulo},
               {QStringLiteral("m"), ftInteger, modalidade},
               {QStringLiteral("r"), ftString, retorno ? QVariant(QString::fromLatin1(retorno)) : QVariant()}});
}
