// The checks' look-up of settled titles on the embedded host database: whatever the keys of
// the batch's rows (close together, with gaps, far apart, more than one statement covers,
// repeated, null), every title asked is settled exactly when its own row says so, with its
// own supplier, as a statement for that title alone finds it.
#include "fixture/sessao_remessa.h"
#include "payfiles/remessa_problemas.h"
#include "platform/data/tfield.h"
#include "platform/data/tquery.h"
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace {
struct CasoLiquidados {
    const char *Nome;
    std::vector<std::optional<qint64>> Lote; // the keys of the batch's rows, in order (null: none)
    std::vector<qint64> Titulos;             // the titles on the database
    std::vector<qint64> Liquidados;          // of them, settled (each its own supplier)
    std::vector<qint64> Perguntados;         // asked besides the batch's own
};

std::vector<std::optional<qint64>> Seguidos(qint64 de, qint64 ate)
{
    std::vector<std::optional<qint64>> v;
    for (qint64 k = de; k <= ate; ++k)
        v.push_back(k);
    return v;
}
std::vector<qint64> Faixa(qint64 de, qint64 ate)
{
    std::vector<qint64> v;
    for (qint64 k = de; k <= ate; ++k)
        v.push_back(k);
    return v;
}

const CasoLiquidados kCasos[] = {
    {"close keys, both ends settled and the titles beside them",
     Seguidos(900001, 900010),
     Faixa(900000, 900011),
     {900000, 900001, 900010, 900011},
     {900000, 900011}},
    {"keys with gaps, titles of other batches settled in them",
     {900001, 900003, 900005, 900007},
     Faixa(900001, 900008),
     {900002, 900004, 900005, 900008},
     {900002, 900004, 900006, 900008}},
    {"keys far apart",
     {900001, 900100, 900200, 905000},
     {900001, 900100, 900150, 900200, 905000},
     {900100, 900150, 905000},
     {900150, 900099}},
    {"more titles than one statement covers, settled where one ends and the next begins",
     Seguidos(900001, 901200),
     Faixa(900001, 901201),
     {900001, 900512, 900513, 901024, 901025, 901200, 901201},
     {901201, 900000}},
    {"keys repeated, null and the transfer's 0, a dense run beside a lone key",
     {std::nullopt, 0, 900004, 900002, 900003, 900002, std::nullopt, 900003, 990000},
     {900002, 900003, 900004, 990000},
     {900003, 990000},
     {900001, 989999}},
    {"nothing settled", Seguidos(900001, 900020), Faixa(900001, 900020), {}, {}},
};

class TitulosLiquidados : public ::testing::TestWithParam<CasoLiquidados> {
protected:
    QVariant Scalar(const QString &sql) const
    {
        const SqlResult r = sessao.Session->Execute(sql);
        return r.Rows.isEmpty() ? QVariant() : r.Rows[0][0];
    }
    SessaoRemessa sessao{QDateTime(QDate(2026, 12, 15), QTime(10, 30))};
};
} // namespace

TEST_P(TitulosLiquidados, AreThoseWhoseOwnRowIsSettledWithTheirOwnSupplier)
{
    const CasoLiquidados &c = GetParam();
    for (const qint64 t : c.Titulos) {
        const bool liquidado = std::find(c.Liquidados.begin(), c.Liquidados.end(), t) != c.Liquidados.end();
        // A supplier of its own for every title, so that a title answered with another's shows.
        sessao.Session->Execute(
            QStringLiteral("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                           "CODIGO_FORNECEDOR, NUMERO_TITULO, TIPO_DOCUMENTO, DATA_EMISSAO, DATA_VENCIMENTO, "
                           "DATA_VENCIMENTO_ORIGINAL, VALOR_TITULO, DATA_BAIXA) SELECT %1, CODIGO_EMPRESA, %2, "
                           "NUMERO_TITULO, TIPO_DOCUMENTO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, "
                           "VALOR_TITULO, %3 FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5061")
                .arg(t)
                .arg(t - 899000)
                .arg(liquidado ? QStringLiteral("TO_DATE('2026-12-10','YYYY-MM-DD')") : QStringLiteral("NULL")));
    }
    // The rows in groups of a few hundred: SQLite joins no more selects than that in one.
    QStringList grupos, linhas;
    for (const std::optional<qint64> &k : c.Lote) {
        linhas << QStringLiteral("SELECT %1 SEQUENCIAL_TITULO_PAGAR FROM DUAL")
                      .arg(k ? QString::number(*k) : QStringLiteral("NULL"));
        if (linhas.size() == 300)
            grupos << QStringLiteral("SELECT * FROM (%1)").arg(std::exchange(linhas, {}).join(u" UNION ALL "));
    }
    if (!linhas.isEmpty())
        grupos << QStringLiteral("SELECT * FROM (%1)").arg(linhas.join(u" UNION ALL "));
    TQuery arquivo;
    arquivo.SetDatabaseName(QStringLiteral("Data_Base"));
    arquivo.SQL->SetText(grupos.join(QStringLiteral(" UNION ALL ")));
    arquivo.Open();
    arquivo.SetRecNo(2);

    const ConsultasRemessa consultas(nullptr, QStringLiteral("/*PRG #7326*/"), &arquivo);
    EXPECT_EQ(arquivo.RecNo(), 2) << "the batch's cursor stays where it was";
    std::vector<qint64> perguntas = c.Perguntados;
    for (const std::optional<qint64> &k : c.Lote)
        if (k)
            perguntas.push_back(*k);
    for (const qint64 k : perguntas) {
        const QVariant proprio = Scalar(QStringLiteral("SELECT CODIGO_FORNECEDOR FROM KORVA_FIN.TITULO_PAGAR "
                                                       "WHERE SEQUENCIAL_TITULO_PAGAR = %1 AND DATA_BAIXA IS NOT NULL")
                                            .arg(k));
        double fornecedor = -1;
        const bool liquidado = consultas.Consultas().TituloLiquidado(double(k), fornecedor);
        EXPECT_EQ(liquidado, proprio.isValid()) << "title " << k;
        if (liquidado && proprio.isValid()) {
            EXPECT_EQ(fornecedor, proprio.toDouble()) << "title " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, TitulosLiquidados, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoLiquidados> &i) {
                             std::string n;
                             for (const char *p = i.param.Nome; *p; ++p)
                                 n += std::isalnum(uchar(*p)) ? *p : '_';
                             return n;
                         });
