#include "host_routines.h"
#include "platform/exceptions.h"
#include <QRegularExpression>
#include <cmath>

namespace {

QVariant firstValue(OracleSession &s, const QString &sql, const QVector<SqlParam> &params = {})
{
    const SqlResult r = s.Run(sql, params);
    return r.Rows.isEmpty() ? QVariant() : r.Rows.first().value(0);
}

// Rights flag of the session user; no row means allowed (Null, which callers read as 0).
OracleRoutine userRight(const char *column)
{
    const QString sql =
        QStringLiteral("SELECT %1 FROM KORVA.DIREITO_USUARIO WHERE USUARIO = USER").arg(QLatin1String(column));
    const QByteArray rotina = QByteArray("KORVA.PKG_KORVA.GET_") + column;
    return [sql, rotina](OracleSession &s, const QVector<QVariant> &args) {
        ExpectRoutineArgs(rotina.constData(), args, 0);
        return firstValue(s, sql);
    };
}

} // namespace

void ExpectRoutineArgs(const char *Rotina, const QVector<QVariant> &Args, int Min, int Max)
{
    if (Args.size() < Min || Args.size() > Max)
        throw EDatabaseError(OraArgumentosErrados(QLatin1String(Rotina)));
}

void RegisterHostRoutines(OracleRoutines &r)
{
    RegisterTituloPagarRoutines(r);
    RegisterRecibosRoutines(r);
    RegisterCustoTituloRoutines(r);
    r.Register(QStringLiteral("KORVA.PKG_KORVA.GET_EMPRESA"), [](OracleSession &s, const QVector<QVariant> &args) {
        ExpectRoutineArgs("KORVA.PKG_KORVA.GET_EMPRESA", args, 0);
        return s.Variables.value(QLatin1String(kSessionCompanyVariable));
    });
    r.Register(QStringLiteral("KORVA.PKG_KORVA.SET_EMPRESA"), [](OracleSession &s, const QVector<QVariant> &args) {
        ExpectRoutineArgs("KORVA.PKG_KORVA.SET_EMPRESA", args, 1);
        const QVariant &v = args[0];
        s.Variables.insert(QLatin1String(kSessionCompanyVariable),
                           v.isNull() ? QVariant() : QVariant(qint64(std::llround(v.toDouble()))));
        return QVariant();
    });
    r.Register(QStringLiteral("KORVA.PKG_KORVA.GET_NO_INSERT"), userRight("NO_INSERT"));
    r.Register(QStringLiteral("KORVA.PKG_KORVA.GET_NO_UPDATE"), userRight("NO_UPDATE"));
    r.Register(QStringLiteral("KORVA.PKG_KORVA.GET_NO_DELETE"), userRight("NO_DELETE"));

    // The session's date and number conventions: Brazilian.
    r.Register(QStringLiteral("KORVA.SET_NLS_PARAMETERS"), [](OracleSession &s, const QVector<QVariant> &args) {
        ExpectRoutineArgs("KORVA.SET_NLS_PARAMETERS", args, 0);
        s.Run(QStringLiteral("ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY'"));
        s.Run(QStringLiteral("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = ',.'"));
        return QVariant();
    });

    // The user's text for a database error: the text kept for its ORA code, the message of
    // an application error (ORA-20000 to ORA-20999) without its code, or the message itself.
    r.Register(QStringLiteral("KORVA.PKG_ERRO.MENSAGEM_ERRO"), [](OracleSession &s, const QVector<QVariant> &args) {
        ExpectRoutineArgs("KORVA.PKG_ERRO.MENSAGEM_ERRO", args, 1);
        const QString msg = args[0].toString();
        static const QRegularExpression code(QStringLiteral("ORA-(\\d{5}):?\\s*([^\\n]*)"));
        const QRegularExpressionMatch m = code.match(msg);
        if (!m.hasMatch())
            return QVariant(msg);
        QVariant text = firstValue(s, QStringLiteral("SELECT MENSAGEM FROM KORVA.MENSAGEM_ERRO WHERE CODIGO = :CODIGO"),
                                   {{QStringLiteral("CODIGO"), ftString, QStringLiteral("ORA-") + m.captured(1)}});
        if (!text.isNull())
            return text;
        const int n = m.captured(1).toInt();
        if (n >= 20000 && n <= 20999)
            return QVariant(m.captured(2).trimmed());
        return QVariant(msg);
    });

    r.Register(QStringLiteral("KORVA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR"),
               [](OracleSession &s, const QVector<QVariant> &args) {
                   ExpectRoutineArgs("KORVA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", args, 5);
                   const QVariant n = firstValue(
                       s,
                       QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.LIBERACAO_VENCIMENTO"
                                      " WHERE CODIGO_EMPRESA = :EMPRESA AND CODIGO_FORNECEDOR = :FORNECEDOR"
                                      "   AND NUMERO_TITULO = :NUMERO AND UPPER(USUARIO_LIBERADO) = UPPER(:USUARIO)"
                                      "   AND TRUNC(DATA_VENCIMENTO) = TRUNC(:VENCIMENTO)"),
                       {{QStringLiteral("EMPRESA"), ftFloat, args[0]},
                        {QStringLiteral("FORNECEDOR"), ftFloat, args[1]},
                        {QStringLiteral("NUMERO"), ftString, args[2]},
                        {QStringLiteral("USUARIO"), ftString, args[3]},
                        {QStringLiteral("VENCIMENTO"), ftDateTime, args[4]}});
                   return QVariant(qint64(n.toLongLong() > 0 ? 1 : 0));
               });

    r.Register(QStringLiteral("KORVA.PERMISSAO_EMPRESA"), [](OracleSession &s, const QVector<QVariant> &args) {
        ExpectRoutineArgs("KORVA.PERMISSAO_EMPRESA", args, 1);
        const QVariant n = firstValue(
            s,
            QStringLiteral(
                "SELECT COUNT(*) FROM KORVA.USUARIO_EMPRESA WHERE USUARIO = USER AND CODIGO_EMPRESA = :EMPRESA"),
            {{QStringLiteral("EMPRESA"), ftFloat, args[0]}});
        return QVariant(qint64(n.toLongLong() > 0 ? 1 : 0));
    });

    r.Register(QStringLiteral("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"),
               [](OracleSession &s, const QVector<QVariant> &args) {
                   ExpectRoutineArgs("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", args, 0);
                   s.Run(QStringLiteral("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"
                                        " (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
                                        " SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO"
                                        " FROM KORVA_FIS.INCONSISTENCIA_PENDENTE"));
                   s.Run(QStringLiteral("DELETE KORVA_FIS.INCONSISTENCIA_PENDENTE"));
                   return QVariant();
               });
    r.Register(QStringLiteral("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"),
               [](OracleSession &s, const QVector<QVariant> &args) {
                   ExpectRoutineArgs("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", args, 0);
                   s.Run(QStringLiteral("DELETE KORVA_FIS.INCONSISTENCIA_PENDENTE"));
                   return QVariant();
               });
    // The titles a cheque pays, as its receipt refers to them: each title's number, in
    // the order of their keys.
    r.Register(QStringLiteral("KORVA_FIN.F_TITULOS_PAGOS_CHEQUE"), [](OracleSession &s, const QVector<QVariant> &args) {
        ExpectRoutineArgs("KORVA_FIN.F_TITULOS_PAGOS_CHEQUE", args, 1);
        const SqlResult r = s.Run(QStringLiteral("SELECT T.NUMERO_TITULO FROM KORVA_FIN.PAGAMENTO_TITULO P"
                                                 " JOIN KORVA_FIN.TITULO_PAGAR T"
                                                 " ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
                                                 " WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"
                                                 " ORDER BY T.SEQUENCIAL_TITULO_PAGAR"),
                                  {{QStringLiteral("MOVIMENTO"), ftFloat, args[0]}});
        QStringList numeros;
        for (const auto &row : r.Rows)
            numeros << row.value(0).toString();
        return numeros.isEmpty() ? QVariant() : QVariant(numeros.join(QStringLiteral(", ")));
    });
    // Whom a title pays, as a cheque's copy names it: its supplier. Kept when the
    // payables routines bring their own.
    if (!r.Contains(QStringLiteral("KORVA_FIN.DESCRICAO_TITULO")))
        r.Register(QStringLiteral("KORVA_FIN.DESCRICAO_TITULO"), [](OracleSession &s, const QVector<QVariant> &args) {
            ExpectRoutineArgs("KORVA_FIN.DESCRICAO_TITULO", args, 1);
            return firstValue(s,
                              QStringLiteral("SELECT F.RAZAO_SOCIAL FROM KORVA_FIN.TITULO_PAGAR T"
                                             " JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
                                             " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                              {{QStringLiteral("CHAVE"), ftFloat, args[0]}});
        });
}
