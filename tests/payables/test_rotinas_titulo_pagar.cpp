// The host's payable-title routines on the demo titles: open, updated, settled and paid
// amounts, index rates, the title's description and the company permission.
#include "fixture/korva_test_db.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the host's payable-title routines as SQL and compares what they return or write. Caso,
// Ajuste and Partilha are the rows of three parameterised suites. Caso reads without changing
// anything, so its tests share one database, while the other two change the demo titles first and
// take a new one for each test. Dates are counted from the current day in the database, so no
// expected value is tied to a calendar date.
struct Caso {
    const char *Nome;
    // Put as it stands between SELECT and FROM DUAL, so it has to be one scalar expression.
    const char *Expressao;
    double Esperado; // NaN: null
};

class RotinasTituloPagar : public ::testing::TestWithParam<Caso> {
protected:
    // Built at the first call and kept for the rest of the program, which spares the cases a
    // database each. A case that changed a row here would alter the result of those after it.
    static KorvaTestDb &Db()
    {
        static KorvaTestDb db;
        return db;
    }
};

// The expected values follow from the demo titles. For 7004, 3000 + 12.50 - 1000 is 2012.50, and
// three days ago, before the payment, it was 3012.50. For 7002, 980 + 19.60 + 10 times 0.98 is
// 1009.40, while on the due date itself it is still 980. For 7001 the 2% takes 50 off 2500 until
// the discount's last day has passed.
TEST_P(RotinasTituloPagar, ComputeFromTheHostTables)
{
    const Caso c = GetParam();
    const QVariant v =
        Db().Session()->Execute(QStringLiteral("SELECT %1 FROM DUAL").arg(QLatin1String(c.Expressao))).Rows[0][0];
    if (std::isnan(c.Esperado))
        EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
    else
        EXPECT_NEAR(v.toDouble(), c.Esperado, 0.000001) << c.Expressao;
}

// Demo titles: 7001 open 2 500,00 due in 15 days, 2% discount up to 10 days from now;
// 7002 980,00 overdue 10 days, fine 19,60 and 0,98 a day; 7003 1 200,00 settled 3 days
// ago; 7004 3 000,00 plus 12,50 expenses, 1 000,00 paid 2 days ago; 7005 US$ 1 000,00.
INSTANTIATE_TEST_SUITE_P(
    , RotinasTituloPagar,
    ::testing::Values(
        Caso{"AbertoIntegral", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(7001, TRUNC(SYSDATE))", 2500},
        Caso{"AbertoSemData", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(7004)", 2012.5},
        Caso{"AbertoParcial", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(7004, TRUNC(SYSDATE))", 2012.5},
        Caso{"AbertoAntesDoPagamento", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(7004, TRUNC(SYSDATE) - 3)", 3012.5},
        Caso{"AbertoLiquidado", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(7003, TRUNC(SYSDATE))", 0},
        Caso{"AbertoAntesDaBaixa", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(7003, TRUNC(SYSDATE) - 4)", 1200},
        Caso{"AtualizadoComDesconto", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(7001, TRUNC(SYSDATE))", 2450},
        Caso{"AtualizadoDepoisDoDesconto", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(7001, TRUNC(SYSDATE) + 12)",
             2500},
        Caso{"AtualizadoVencido", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(7002, TRUNC(SYSDATE))", 1009.4},
        Caso{"AtualizadoNoVencimento", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(7002, TRUNC(SYSDATE) - 10)", 980},
        Caso{"AtualizadoLiquidado", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(7003, TRUNC(SYSDATE))", 0},
        Caso{"Liquidado", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(7004, TRUNC(SYSDATE), 1)", 1000},
        Caso{"LiquidadoAntes", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(7004, TRUNC(SYSDATE) - 3, 1)", 0},
        Caso{"Pago", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(7003)", 1200},
        Caso{"NadaPago", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(7001)", 0},
        Caso{"TituloInexistente", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(1, TRUNC(SYSDATE))", NAN},
        Caso{"CotacaoDoDia", "KORVA_FIN.VALOR_INDICE(2, TRUNC(SYSDATE))", 5.428},
        Caso{"CotacaoAnterior", "KORVA_FIN.VALOR_INDICE(2, TRUNC(SYSDATE) - 10)", 5.3915},
        Caso{"SemCotacao", "KORVA_FIN.VALOR_INDICE(2, TRUNC(SYSDATE) - 31)", NAN},
        Caso{"MoedaNacional", "KORVA_FIN.VALOR_INDICE(1, TRUNC(SYSDATE))", 1},
        Caso{"EmpresaPermitida", "KORVA.PERMISSAO_EMPRESA(1)", 1},
        Caso{"EmpresaNaoPermitida", "KORVA.PERMISSAO_EMPRESA(3)", 0}),
    [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.Nome); });

// Odd amounts typed on a title: each charge or discount is whole cents, the percentage
// discount rounded as its own amount before it is taken off.
struct Ajuste {
    const char *Nome;
    // Run before the expression is evaluated, in the same session, so the routine sees the change
    // without a commit.
    const char *Update;
    const char *Expressao;
    double Esperado;
};

// Holds no database, unlike RotinasTituloPagar: each test creates its own in its body.
class AtualizadoEmCentavos : public ::testing::TestWithParam<Ajuste> {};

TEST_P(AtualizadoEmCentavos, AddsWholeCents)
{
    const Ajuste a = GetParam();
    // Several cases change title 7001. In a shared database the daily discount set by one would
    // still count in the next.
    KorvaTestDb db;
    db.Session()->Execute(QLatin1String(a.Update));
    const QVariant v =
        db.Session()->Execute(QStringLiteral("SELECT %1 FROM DUAL").arg(QLatin1String(a.Expressao))).Rows[0][0];
    // The tolerance is far below a cent: it absorbs the noise of a double, but a share rounded to
    // the wrong cent still fails.
    EXPECT_NEAR(v.toDouble(), a.Esperado, 0.000001) << a.Expressao;
}

INSTANTIATE_TEST_SUITE_P(
    , AtualizadoEmCentavos,
    ::testing::Values(
        // 1,5% of 1 234,57 is 18,51855: 18,52 off.
        Ajuste{"PercentualArredondado",
               "UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 1234.57, DESCONTO = 1.5 WHERE SEQUENCIAL_TITULO_PAGAR = 7001",
               "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(7001, TRUNC(SYSDATE))", 1216.05},
        // 50% of 10,01 is 5,005: 5,01 off, the half counted whole rather than as the binary
        // 5,00499... that a product of doubles leaves.
        Ajuste{"PercentualNaMetade",
               "UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 10.01, DESCONTO = 50 WHERE SEQUENCIAL_TITULO_PAGAR = 7001",
               "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(7001, TRUNC(SYSDATE))", 5.00},
        // And 0,07 a day for the 15 days before the due date.
        Ajuste{"DescontoDiario",
               "UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 1234.57, DESCONTO = 1.5, DESCONTO_DIARIO = 0.07"
               " WHERE SEQUENCIAL_TITULO_PAGAR = 7001",
               "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(7001, TRUNC(SYSDATE))", 1215.00},
        // 10 days late: fine 24,69 and 0,41 a day.
        Ajuste{"MultaEMora",
               "UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 1234.57, MULTA = 24.69, MORA_DIARIA = 0.41"
               " WHERE SEQUENCIAL_TITULO_PAGAR = 7002",
               "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(7002, TRUNC(SYSDATE))", 1263.36},
        // 0,10 + 0,20 of expenses less a 0,30 rebate on 3 000,00 with 1 000,00 paid.
        Ajuste{"DespesasEAbatimento",
               "UPDATE KORVA_FIN.TITULO_PAGAR SET DESPESAS = 0.1 + 0.2, ABATIMENTO = 0.3"
               " WHERE SEQUENCIAL_TITULO_PAGAR = 7004",
               "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(7004)", 2000}),
    [](const ::testing::TestParamInfo<Ajuste> &i) { return std::string(i.param.Nome); });

// A title's cost lines from a goods-receipt note's (in proportion) or a distribution table's
// percentages: each share whole cents with its exact half rounded away from zero (5,005 of
// 10,01 is 5,01, not the binary 5,00499...), the last line taking what is left.
struct Partilha {
    const char *Nome;
    // Run in the order given, the distribution table before its items, and ahead of the call that
    // reads them.
    std::vector<const char *> Antes;
    // A PL/SQL block that returns nothing. Its effect is the cost lines it writes for title 7002,
    // which the test reads afterwards.
    const char *Chamada;
    QStringList Linhas; // cost object and value, by cost object
};

class CustosEmCentavos : public ::testing::TestWithParam<Partilha> {};

TEST_P(CustosEmCentavos, EachShareRoundsItsExactHalfAwayFromZero)
{
    const Partilha p = GetParam();
    KorvaTestDb db;
    const auto s = db.Session();
    // 10.01 is chosen because half of it, 5.005, falls exactly between two cents. It is set first,
    // since the shares are computed from the title's value.
    s->Execute(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR = 10.01 WHERE SEQUENCIAL_TITULO_PAGAR = 7002"));
    for (const char *sql : p.Antes)
        s->Execute(QLatin1String(sql));
    s->Execute(QLatin1String(p.Chamada));
    QStringList linhas;
    // Takes all cost lines of the title, so a line left from before the call, or one too many
    // after it, would fail the comparison as surely as a wrong value. Ordering by cost object
    // fixes their positions.
    for (const auto &row :
         s->Execute(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO, VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR"
                                   " WHERE SEQUENCIAL_TITULO_PAGAR = 7002 ORDER BY CODIGO_OBJETO_CUSTO"))
             .Rows)
        linhas << row[0].toString() + QLatin1Char(' ') + QString::number(row[1].toDouble(), 'f', 2);
    EXPECT_EQ(linhas, p.Linhas);
}

// The note's two lines of 1 are proportions and not amounts: each stands for half of 10.01, so the
// first gets 5.01 and the last the remaining 5.00. In the thirds, 3.34 twice makes 6.68 and leaves
// 3.33. Rounding the last line by its own 33.3334% would give 3.34 again and a total of 10.02, one
// cent over the title.
INSTANTIATE_TEST_SUITE_P(
    , CustosEmCentavos,
    ::testing::Values(
        Partilha{"NotaEmPartesIguais",
                 {"INSERT INTO KORVA_MAT.CUSTO_NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO,"
                  " CODIGO_OBJETO_CUSTO, VALOR) VALUES (881, 4101, '110', 1)",
                  "INSERT INTO KORVA_MAT.CUSTO_NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO,"
                  " CODIGO_OBJETO_CUSTO, VALOR) VALUES (881, 4102, '120', 1)"},
                 "BEGIN KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(881, 7002, TRUNC(SYSDATE)); END;",
                 {QStringLiteral("110 5.01"), QStringLiteral("120 5.00")}},
        Partilha{"TabelaMeioAMeio",
                 {"INSERT INTO KORVA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (6101, 'Meio a meio')",
                  "INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO,"
                  " CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, PERCENTUAL) VALUES (6111, 6101, '110', 4101, 50)",
                  "INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO,"
                  " CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, PERCENTUAL) VALUES (6112, 6101, '120', 4102, 50)"},
                 "BEGIN KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(6101, 7002); END;",
                 {QStringLiteral("110 5.01"), QStringLiteral("120 5.00")}},
        // 33,3333% of 10,01 is 3,33666...: 3,34 twice, the last line 3,33.
        Partilha{"TabelaEmTercos",
                 {"INSERT INTO KORVA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (6102, 'Em tercos')",
                  "INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO,"
                  " CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, PERCENTUAL) VALUES (6121, 6102, '110', 4101, 33.3333)",
                  "INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO,"
                  " CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, PERCENTUAL) VALUES (6122, 6102, '120', 4102, 33.3333)",
                  "INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO,"
                  " CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, PERCENTUAL) VALUES (6123, 6102, '130', 4102, 33.3334)"},
                 "BEGIN KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(6102, 7002); END;",
                 {QStringLiteral("110 3.34"), QStringLiteral("120 3.34"), QStringLiteral("130 3.33")}}),
    [](const ::testing::TestParamInfo<Partilha> &i) { return std::string(i.param.Nome); });

TEST(DescricaoTitulo, NamesTheFavouredPartyElseTheSupplier)
{
    KorvaTestDb db;
    // Returns the QVariant itself and not its text, because the check for an unknown title has to
    // tell a null from an empty string.
    const auto desc = [&](int chave) {
        return db.Session()
            ->Execute(QStringLiteral("SELECT KORVA_FIN.DESCRICAO_TITULO(%1) FROM DUAL").arg(chave))
            .Rows[0][0];
    };
    // 7006 gives the name of its favoured party, 7001 falls back on its supplier, and key 1, which
    // belongs to no title, gives null.
    EXPECT_EQ(desc(7006).toString(), QStringLiteral("Mariana Rocha Lima"));
    EXPECT_EQ(desc(7001).toString(), QStringLiteral("Papelaria São João Ltda"));
    EXPECT_TRUE(desc(1).isNull());
}

} // namespace
