// The host's payable-title package (KORVA_FIN.PKG_TITULO_PAGAR and its neighbours),
// computed from the host tables: what a title still owes, what settled it, what it owes
// updated to a date, the index rates and the title's description.
#include "core/centavos.h"
#include "host_routines.h"
#include "platform/exceptions.h"

#include <cmath>

namespace {

// A date argument as stored days: a column arrives as its number, a bound date as a date.
std::optional<double> days(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.metaType().id() == QMetaType::QDateTime)
        return OracleValues::DaysFromDateTime(v.toDateTime());
    if (v.metaType().id() == QMetaType::QDate)
        return OracleValues::DaysFromDateTime(QDateTime(v.toDate(), QTime(0, 0), Qt::UTC));
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw EDatabaseError(OraLiteralForaDoFormato());
    return d;
}

// A stored amount in cents, as the library counts it: sums and differences are then exact.
TCentavos cents(double v)
{
    return TCentavos::MetadeAfastada(v);
}

// A stored daily amount over whole days.
TCentavos porDia(double diario, double dias)
{
    return TCentavos::De(cents(diario).Valor() * qint64(dias));
}

struct Titulo {
    bool Existe = false;
    double Valor = 0, Despesas = 0, Abatimento = 0, Multa = 0, MoraDiaria = 0, Desconto = 0, DescontoDiario = 0;
    QString TipoDesconto;
    std::optional<double> Vencimento, DataDesconto, DataBaixa;
    QVariant Indice;
};


Titulo leTitulo(OracleSession &s, const QVariant &chave)
{
    const SqlResult r = s.Run(
        QStringLiteral("SELECT NVL(VALOR, 0), NVL(DESPESAS, 0), NVL(ABATIMENTO, 0), NVL(MULTA, 0), NVL(MORA_DIARIA, 0),"
                       " NVL(DESCONTO, 0), NVL(DESCONTO_DIARIO, 0), TIPO_DESCONTO, DATA_VENCIMENTO,"
                       " DATA_DESCONTO, DATA_BAIXA, CODIGO_INDICE"
                       " FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
        {{QStringLiteral("CHAVE"), ftFloat, chave}});
    Titulo t;
    if (r.Rows.isEmpty())
        return t;
    const auto &row = r.Rows.first();
    t.Existe = true;
    t.Valor = row[0].toDouble();
    t.Despesas = row[1].toDouble();
    t.Abatimento = row[2].toDouble();
    t.Multa = row[3].toDouble();
    t.MoraDiaria = row[4].toDouble();
    t.Desconto = row[5].toDouble();
    t.DescontoDiario = row[6].toDouble();
    t.TipoDesconto = row[7].toString();
    t.Vencimento = days(row[8]);
    t.DataDesconto = days(row[9]);
    t.DataBaixa = days(row[10]);
    t.Indice = row[11];
    return t;
}

// The principal that payments up to the date (all of them without one) settled.
double principalPago(OracleSession &s, const QVariant &chave, std::optional<double> ate)
{
    QString sql = QStringLiteral("SELECT NVL(SUM(NVL(VALOR_PRINCIPAL, VALOR_BRUTO)), 0) FROM KORVA_FIN.PAGAMENTO_TITULO"
                                 " WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE");
    QVector<SqlParam> p{{QStringLiteral("CHAVE"), ftFloat, chave}};
    if (ate) {
        sql += QStringLiteral(" AND TRUNC(DATA_PAGAMENTO) <= :ATE");
        p.append({QStringLiteral("ATE"), ftFloat, std::floor(*ate)});
    }
    return s.Run(sql, p).Rows.value(0).value(0).toDouble();
}

// The amount still owed: amount plus expenses minus rebate minus what was settled; a
// title written off by the date owes nothing.
TCentavos aberto(OracleSession &s, const QVariant &chave, const Titulo &t, std::optional<double> data)
{
    if (!t.Existe)
        return {};
    if (t.DataBaixa && (!data || std::floor(*t.DataBaixa) <= std::floor(*data)))
        return {};
    return std::max(TCentavos{},
                    cents(t.Valor) + cents(t.Despesas) - cents(t.Abatimento) - cents(principalPago(s, chave, data)));
}

QVariant valorIndice(OracleSession &s, const QVariant &indice, double data)
{
    const SqlResult r = s.Run(
        QStringLiteral("SELECT VALOR FROM KORVA_FIN.COTACAO_INDICE"
                       " WHERE CODIGO_INDICE = :INDICE AND DATA <= :DATA"
                       " ORDER BY DATA DESC"),
        {{QStringLiteral("INDICE"), ftFloat, indice}, {QStringLiteral("DATA"), ftFloat, std::floor(data) + 0.99999}});
    if (!r.Rows.isEmpty())
        return r.Rows.first().value(0);
    const QVariant nacional =
        s.Run(QStringLiteral("SELECT MOEDA_NACIONAL FROM KORVA.CONFIG_KORVA")).Rows.value(0).value(0);
    if (!nacional.isNull() && !indice.isNull() && nacional.toDouble() == indice.toDouble())
        return 1.0;
    return QVariant();
}

} // namespace

void RegisterTituloPagarRoutines(OracleRoutines &r)
{
    r.Register(QStringLiteral("KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO"),
               [](OracleSession &s, const QVector<QVariant> &args) {
                   ExpectRoutineArgs("KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", args, 1, 2);
                   const Titulo t = leTitulo(s, args[0]);
                   return t.Existe ? QVariant(aberto(s, args[0], t, days(args.value(1))).Reais()) : QVariant();
               });

    // Open amount plus the fine and daily late charge after the due date, less the
    // discount up to its limit date and the daily discount for paying early.
    r.Register(QStringLiteral("KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO"),
               [](OracleSession &s, const QVector<QVariant> &args) {
                   ExpectRoutineArgs("KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", args, 2, 2);
                   const Titulo t = leTitulo(s, args[0]);
                   if (!t.Existe)
                       return QVariant();
                   const std::optional<double> data = days(args[1]);
                   const TCentavos saldo = aberto(s, args[0], t, data);
                   if (saldo <= TCentavos{} || !data || !t.Vencimento)
                       return QVariant(saldo.Reais());
                   const double hoje = std::floor(*data);
                   const double vencimento = std::floor(*t.Vencimento);
                   TCentavos v = saldo;
                   if (hoje > vencimento)
                       v += cents(t.Multa) + porDia(t.MoraDiaria, hoje - vencimento);
                   else {
                       // A percentage discount is an amount of its own, rounded before it is taken off.
                       if (t.DataDesconto && hoje <= std::floor(*t.DataDesconto))
                           v -= t.TipoDesconto == QLatin1String("P")
                               ? TCentavos::PercentualMetadeAfastada(cents(t.Valor), t.Desconto)
                               : cents(t.Desconto);
                       v -= porDia(t.DescontoDiario, vencimento - hoje);
                   }
                   return QVariant(std::max(TCentavos{}, v).Reais());
               });

    // What payments up to the date settled, in the index asked for (converted at each
    // payment's date when it is not the title's own).
    r.Register(QStringLiteral("KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO"),
               [](OracleSession &s, const QVector<QVariant> &args) {
                   ExpectRoutineArgs("KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", args, 2, 3);
                   const Titulo t = leTitulo(s, args[0]);
                   if (!t.Existe)
                       return QVariant();
                   const std::optional<double> ate = days(args[1]);
                   const QVariant indice = args.value(2);
                   if (indice.isNull() || t.Indice.isNull() || indice.toDouble() == t.Indice.toDouble())
                       return QVariant(principalPago(s, args[0], ate));
                   QString sql = QStringLiteral(
                       "SELECT NVL(VALOR_PRINCIPAL, VALOR_BRUTO), DATA_PAGAMENTO FROM KORVA_FIN.PAGAMENTO_TITULO"
                       " WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE");
                   QVector<SqlParam> p{{QStringLiteral("CHAVE"), ftFloat, args[0]}};
                   if (ate) {
                       sql += QStringLiteral(" AND TRUNC(DATA_PAGAMENTO) <= :ATE");
                       p.append({QStringLiteral("ATE"), ftFloat, std::floor(*ate)});
                   }
                   double total = 0;
                   for (const auto &row : s.Run(sql, p).Rows) {
                       const double data = days(row[1]).value_or(0);
                       const QVariant de = valorIndice(s, t.Indice, data);
                       const QVariant para = valorIndice(s, indice, data);
                       if (de.isNull() || para.isNull() || para.toDouble() == 0)
                           throw EDatabaseError(QStringLiteral("ORA-20001: Cotação do índice não cadastrada."));
                       total += row[0].toDouble() * de.toDouble() / para.toDouble();
                   }
                   return QVariant(total);
               });

    r.Register(QStringLiteral("KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO"),
               [](OracleSession &s, const QVector<QVariant> &args) {
                   ExpectRoutineArgs("KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", args, 1, 1);
                   return s
                       .Run(QStringLiteral("SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM KORVA_FIN.PAGAMENTO_TITULO"
                                           " WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                            {{QStringLiteral("CHAVE"), ftFloat, args[0]}})
                       .Rows.value(0)
                       .value(0);
               });

    // A receivable's value less what was received of it up to the date (all of it without
    // one); never below nothing.
    r.Register(QStringLiteral("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"),
               [](OracleSession &s, const QVector<QVariant> &args) {
                   ExpectRoutineArgs("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", args, 1, 2);
                   const SqlResult t = s.Run(QStringLiteral("SELECT NVL(VALOR, 0) FROM KORVA_FIN.TITULO_RECEBER"
                                                            " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"),
                                             {{QStringLiteral("CHAVE"), ftFloat, args[0]}});
                   if (t.Rows.isEmpty())
                       return QVariant();
                   QString sql = QStringLiteral("SELECT NVL(SUM(VALOR_PRINCIPAL), 0) FROM KORVA_FIN.RECEBIMENTO_TITULO"
                                                " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE");
                   QVector<SqlParam> p{{QStringLiteral("CHAVE"), ftFloat, args[0]}};
                   if (const std::optional<double> ate = days(args.value(1))) {
                       sql += QStringLiteral(" AND TRUNC(DATA_RECEBIMENTO) <= :ATE");
                       p.append({QStringLiteral("ATE"), ftFloat, std::floor(*ate)});
                   }
                   const TCentavos recebido = cents(s.Run(sql, p).Rows.value(0).value(0).toDouble());
                   return QVariant(std::max(TCentavos{}, cents(t.Rows[0][0].toDouble()) - recebido).Reais());
               });

    // The rate of the index on the date: the latest one recorded up to it; the national
    // currency is worth 1 when it has none.
    r.Register(QStringLiteral("KORVA_FIN.VALOR_INDICE"), [](OracleSession &s, const QVector<QVariant> &args) {
        ExpectRoutineArgs("KORVA_FIN.VALOR_INDICE", args, 2, 2);
        const std::optional<double> data = days(args[1]);
        return data ? valorIndice(s, args[0], *data) : QVariant();
    });

    // Whom the title pays: the favoured supplier, else the favoured name typed on the
    // title, else the supplier (or client).
    r.Register(QStringLiteral("KORVA_FIN.DESCRICAO_TITULO"), [](OracleSession &s, const QVector<QVariant> &args) {
        ExpectRoutineArgs("KORVA_FIN.DESCRICAO_TITULO", args, 1, 1);
        return s
            .Run(QStringLiteral(
                     "SELECT COALESCE(FAV.RAZAO_SOCIAL, T.RAZAO_SOCIAL_FAVORECIDO, L.RAZAO_SOCIAL, F.RAZAO_SOCIAL)"
                     "  FROM KORVA_FIN.TITULO_PAGAR T"
                     "  LEFT JOIN KORVA_MAT.FORNECEDOR FAV ON FAV.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO"
                     "  LEFT JOIN KORVA_FIN.CLIENTE L ON L.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
                     "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
                     " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                 {{QStringLiteral("CHAVE"), ftFloat, args[0]}})
            .Rows.value(0)
            .value(0);
    });

    // A supplier's situation for new operations: B while it is blocked, else its own.
    r.Register(QStringLiteral("KORVA_MAT.SITUACAO_FORNECEDOR"), [](OracleSession &s, const QVector<QVariant> &args) {
        ExpectRoutineArgs("KORVA_MAT.SITUACAO_FORNECEDOR", args, 1, 1);
        return s
            .Run(QStringLiteral("SELECT CASE WHEN BLOQUEIO = 'B' THEN 'B' ELSE SITUACAO END FROM KORVA_MAT.FORNECEDOR"
                                " WHERE CODIGO_FORNECEDOR = :CODIGO"),
                 {{QStringLiteral("CODIGO"), ftFloat, args[0]}})
            .Rows.value(0)
            .value(0);
    });

    // Cost lines of a title from a distribution table: each item's share of the title's
    // value in cents, the last item taking what rounding left, so that the lines add up
    // to the value.
    r.Register(QStringLiteral("KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR"),
               [](OracleSession &s, const QVector<QVariant> &args) {
                   ExpectRoutineArgs("KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR", args, 2, 2);
                   const TCentavos valor = cents(s.Run(QStringLiteral("SELECT NVL(VALOR, 0) FROM KORVA_FIN.TITULO_PAGAR"
                                                                      " WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                                                       {{QStringLiteral("CHAVE"), ftFloat, args[1]}})
                                                     .Rows.value(0)
                                                     .value(0)
                                                     .toDouble());
                   const SqlResult itens =
                       s.Run(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, PERCENTUAL"
                                            " FROM KORVA_GER.TABELA_RATEIO_ITEM WHERE ID_TABELA_RATEIO = :TABELA"
                                            " ORDER BY ID_TABELA_RATEIO_ITEM"),
                             {{QStringLiteral("TABELA"), ftFloat, args[0]}});
                   TCentavos distribuido;
                   for (qsizetype i = 0; i < itens.Rows.size(); ++i) {
                       const auto &item = itens.Rows[i];
                       const TCentavos parte = i + 1 == itens.Rows.size()
                           ? valor - distribuido
                           : TCentavos::PercentualMetadeAfastada(valor, item[2].toDouble());
                       distribuido += parte;
                       s.Run(
                           QStringLiteral(
                               "INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
                               " SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR)"
                               " VALUES (KORVA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :CHAVE, :OBJETO, :EMPENHO, :VALOR)"),
                           {{QStringLiteral("CHAVE"), ftFloat, args[1]},
                            {QStringLiteral("OBJETO"), ftString, item[0]},
                            {QStringLiteral("EMPENHO"), ftFloat, item[1]},
                            {QStringLiteral("VALOR"), ftFloat, parte.Reais()}});
                   }
                   return QVariant();
               });
}
