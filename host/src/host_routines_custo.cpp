// The host's routines behind the cost lines of a payable title: the ledger account a
// commitment posts to, whether an account has children, and a goods-receipt note's own
// distribution written into one of its titles.
#include "core/centavos.h"
#include "host_routines.h"
#include "platform/exceptions.h"

namespace {

QVariant firstValue(OracleSession &s, const QString &sql, const QVector<SqlParam> &params)
{
    const SqlResult r = s.Run(sql, params);
    return r.Rows.isEmpty() ? QVariant() : r.Rows.first().value(0);
}

} // namespace

void RegisterCustoTituloRoutines(OracleRoutines &r)
{
    // 1 when another account names this one as its parent.
    r.Register(QStringLiteral("KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS"),
               [](OracleSession &s, const QVector<QVariant> &args) {
                   ExpectRoutineArgs("KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", args, 1);
                   const QVariant n = firstValue(
                       s,
                       QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_PAI = :CONTA"),
                       {{QStringLiteral("CONTA"), ftString, args[0]}});
                   return QVariant(qint64(n.toLongLong() > 0 ? 1 : 0));
               });

    // The account of the commitment's link with the company and cost object (any link of
    // the company when the cost object is null).
    r.Register(QStringLiteral("KORVA_FIN.PROCURA_CONTA_EMPENHO"), [](OracleSession &s, const QVector<QVariant> &args) {
        ExpectRoutineArgs("KORVA_FIN.PROCURA_CONTA_EMPENHO", args, 3);
        return firstValue(s,
                          QStringLiteral("SELECT CONTA FROM KORVA_GER.EMPENHO_CONTA"
                                         " WHERE CODIGO_EMPENHO = :EMPENHO AND CODIGO_EMPRESA = :EMPRESA"
                                         "   AND (CODIGO_OBJETO_CUSTO = :OBJETO OR :OBJETO IS NULL)"
                                         " ORDER BY CODIGO_OBJETO_CUSTO"),
                          {{QStringLiteral("EMPENHO"), ftFloat, args[0]},
                           {QStringLiteral("EMPRESA"), ftFloat, args[1]},
                           {QStringLiteral("OBJETO"), ftString, args[2]}});
    });

    // The title's lines become the note's distribution in proportion to the title's value,
    // in cents, the last line taking what rounding left. The caller commits.
    r.Register(
        QStringLiteral("KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR"),
        [](OracleSession &s, const QVector<QVariant> &args) {
            ExpectRoutineArgs("KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR", args, 3);
            const QVector<SqlParam> titulo{{QStringLiteral("TITULO"), ftFloat, args[1]}};
            const TCentavos valor = TCentavos::MascaraMetadeAfastada(
                firstValue(s,
                           QStringLiteral("SELECT NVL(VALOR, 0) FROM KORVA_FIN.TITULO_PAGAR"
                                          " WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                           titulo)
                    .toDouble());
            const SqlResult linhas = s.Run(
                QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR FROM KORVA_MAT.CUSTO_NOTA_ENTRADA"
                               " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO"),
                {{QStringLiteral("NOTA"), ftFloat, args[0]}});
            s.Run(QStringLiteral("DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                  titulo);
            TCentavos total;
            for (const auto &l : linhas.Rows)
                total += TCentavos::MascaraMetadeAfastada(l[2].toDouble());
            if (total <= TCentavos{})
                return QVariant();
            TCentavos distribuido;
            for (qsizetype i = 0; i < linhas.Rows.size(); ++i) {
                const auto &l = linhas.Rows[i];
                // The line's share of the title, half a cent away from zero.
                const TCentavos parte = i + 1 == linhas.Rows.size()
                    ? valor - distribuido
                    : TCentavos::ParteMetadeAfastada(valor, TCentavos::MascaraMetadeAfastada(l[2].toDouble()).Valor(),
                                                     total.Valor());
                distribuido += parte;
                s.Run(QStringLiteral("INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
                                     " SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, ORIGEM)"
                                     " VALUES (KORVA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :TITULO, :OBJETO,"
                                     " :EMPENHO, :VALOR, 'N')"),
                      {{QStringLiteral("TITULO"), ftFloat, args[1]},
                       {QStringLiteral("OBJETO"), ftString, l[1]},
                       {QStringLiteral("EMPENHO"), ftFloat, l[0]},
                       {QStringLiteral("VALOR"), ftFloat, parte.Reais()}});
            }
            return QVariant();
        });
}
