// The host's routines behind the occurrences and the payment receipts of payable titles:
// who may use an occurrence type, the listed titles of a supplier as the receipts print
// them, and the formatted taxpayer and state registration numbers.
#include "host_routines.h"
#include "platform/exceptions.h"

namespace {

QString digitos(const QVariant &v)
{
    QString d;
    for (QChar c : v.toString())
        if (c.isDigit())
            d += c;
    return d;
}

// Digits laid into a mask of '#'; a text of another length comes back as it was.
QVariant mascara(const QVariant &v, const QString &Mascara)
{
    if (v.isNull())
        return QVariant();
    const QString d = digitos(v);
    if (d.size() != Mascara.count(QLatin1Char('#')))
        return v.toString();
    QString r;
    int i = 0;
    for (QChar c : Mascara)
        r += c == QLatin1Char('#') ? d[i++] : c;
    return r;
}

// The supplier's titles of the receipt list (key 0 of KORVA.CLAUSULA_IN), the supplier
// being the client where a title has one; with a date, only the titles paid that day.
QVariant concatena(OracleSession &s, const QVector<QVariant> &args, const QString &Coluna, const QString &Separador)
{
    const QString sql =
        QStringLiteral("SELECT %1 FROM KORVA_FIN.TITULO_PAGAR T"
                       " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)"
                       "   AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :FORNECEDOR"
                       "   AND (:DATA IS NULL OR EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO P"
                       "        WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
                       "          AND TRUNC(P.DATA_PAGAMENTO) = TRUNC(:DATA)))"
                       " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR")
            .arg(Coluna);
    const SqlResult r =
        s.Run(sql, {{QStringLiteral("FORNECEDOR"), ftFloat, args[0]}, {QStringLiteral("DATA"), ftDateTime, args[1]}});
    QStringList partes;
    for (const auto &row : r.Rows)
        if (!row.value(0).toString().trimmed().isEmpty())
            partes << row.value(0).toString().trimmed();
    return partes.isEmpty() ? QVariant() : QVariant(partes.join(Separador));
}

} // namespace

void RegisterRecibosRoutines(OracleRoutines &r)
{
    // 1 when the session user has the type among his own, else 0.
    r.Register(QStringLiteral("KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO"),
               [](OracleSession &s, const QVector<QVariant> &args) {
                   ExpectRoutineArgs("KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO", args, 1);
                   const SqlResult n = s.Run(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.OCORRENCIA_PAGAR_USUARIO"
                                                            " WHERE ID_OCORRENCIA_PAGAR = :ID AND USUARIO = USER"),
                                             {{QStringLiteral("ID"), ftFloat, args[0]}});
                   return QVariant(qint64(n.Rows.value(0).value(0).toLongLong() > 0 ? 1 : 0));
               });
    const struct {
        const char *Nome;
        const char *Coluna;
        const char *Separador;
    } concatenadas[] = {
        {"CONCATENA_NUMERO_TITULO", "T.NUMERO_TITULO", ", "},
        {"CONCATENA_DATA_EMISSAO", "TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY')", ", "},
        {"CONCATENA_DATA_VENCIMENTO", "TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')", ", "},
        {"CONCATENA_OBS_TITULO_RECIBO", "T.OBSERVACAO", "; "},
    };
    for (const auto &c : concatenadas) {
        const QString nome = QStringLiteral("KORVA_FIN.PKG_TITULO_PAGAR.") + QLatin1String(c.Nome);
        const QString coluna = QLatin1String(c.Coluna), separador = QLatin1String(c.Separador);
        r.Register(nome, [nome, coluna, separador](OracleSession &s, const QVector<QVariant> &args) {
            ExpectRoutineArgs(nome.toLatin1().constData(), args, 2);
            return concatena(s, args, coluna, separador);
        });
    }
    r.Register(QStringLiteral("KORVA.FORMATA_CNPJ"), [](OracleSession &, const QVector<QVariant> &args) {
        ExpectRoutineArgs("KORVA.FORMATA_CNPJ", args, 1);
        return mascara(args[0], QStringLiteral("##.###.###/####-##"));
    });
    r.Register(QStringLiteral("KORVA.FORMATA_CPF"), [](OracleSession &, const QVector<QVariant> &args) {
        ExpectRoutineArgs("KORVA.FORMATA_CPF", args, 1);
        return mascara(args[0], QStringLiteral("###.###.###-##"));
    });
    // The state registration as São Paulo writes it (12 digits); others as stored.
    r.Register(QStringLiteral("KORVA.FORMATA_RG_INSCRICAO"), [](OracleSession &, const QVector<QVariant> &args) {
        ExpectRoutineArgs("KORVA.FORMATA_RG_INSCRICAO", args, 1);
        return mascara(args[0], QStringLiteral("###.###.###.###"));
    });
}
