/*
 * Builds the SQL that reads and writes a title's payment modalities, all from one column list.
 * SqlTituloModalidade selects those columns, some with a fallback, and adds computed ones.
 * AtualizacaoModalidade makes the insert, update and delete from the same names and attaches them
 * to a query with cached updates. Because the field names of the select are the parameter names of
 * the statements, the two stay in step as long as both read ColunasModalidade.
 */
#include "paymethod/modalidade_registro.h"

#include "platform/data/dbtables.h"
#include "platform/data/tupdatesql.h"

#include <QHash>

namespace {
// These feed just the statements of AtualizacaoModalidade. The select and the column list spell
// the names out themselves, so a rename has to be made there too.
const char *const kTabela = "KORVA_FIN.TITULO_PAGAR_MODALIDADE";
const char *const kChave = "ID_TITULO_PAGAR_MODALIDADE";

// Columns the list shows defaulted: the record's own value, else the supplier's, else
// the entity account's.
const QHash<QString, QString> &Padroes()
{
    // The aliases M, F and CCE are those of the joins in SqlTituloModalidade and must change with
    // them. For example, with M's bank null and F.CODIGO_BANCO 7, the list shows '7'; CCE is used
    // only if both are null. TO_CHAR makes the numeric fallbacks text like the first choice. Keys
    // must be spelled as in ColunasModalidade, or the default is not picked up.
    static const QHash<QString, QString> p{
        {QStringLiteral("CODIGO_BANCO_FORNECEDOR"),
         QStringLiteral("NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(TO_CHAR(F.CODIGO_BANCO), TO_CHAR(CCE.CODIGO_BANCO)))")},
        {QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
         QStringLiteral("NVL(M.CODIGO_AGENCIA_FORNECEDOR, NVL(F.CODIGO_AGENCIA, CCE.AGENCIA))")},
        {QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"),
         QStringLiteral("NVL(M.DIGITO_AGENCIA_FORNECEDOR, NVL(F.DIGITO_AGENCIA, CCE.DIGITO_AGENCIA))")},
        {QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
         QStringLiteral("NVL(M.CONTA_CORRENTE_FORNECEDOR, NVL(F.CONTA_CORRENTE_FORNECEDOR, CCE.CONTA))")},
        {QStringLiteral("DIGITO_CONTA_FORNECEDOR"),
         QStringLiteral("NVL(M.DIGITO_CONTA_FORNECEDOR, NVL(F.DIGITO_CONTA_CORRENTE, CCE.DIGITO_CONTA))")},
        {QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("NVL(M.TIPO_PESSOA_FAVORECIDO, F.TIPO_PESSOA)")},
        {QStringLiteral("TIPO_CHAVE"), QStringLiteral("NVL(M.TIPO_CHAVE, F.TIPO_CHAVE)")},
        {QStringLiteral("CHAVE_PIX"), QStringLiteral("NVL(M.CHAVE_PIX, F.CHAVE_PIX)")},
    };
    return p;
}
} // namespace

const QStringList &ColunasModalidade()
{
    // Each name must be a real column of the table, since it is read as M.name and also written.
    // Adding one here puts it in the select, the insert and the update at once. The key has to
    // stay in the list because the insert writes it. The list is built on the first call and
    // shared by reference afterwards.
    static const QStringList c{
        QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"),
        QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("VALOR"),
        QStringLiteral("CODIGO_BANCO_MODALIDADE"),
        QStringLiteral("MODALIDADE_PAGAMENTO"),
        QStringLiteral("DESCRICAO_MODALIDADE"),
        QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"),
        QStringLiteral("TIPO_PESSOA_FAVORECIDO"),
        QStringLiteral("CNPJ_CPF_FAVORECIDO"),
        QStringLiteral("RAZAO_SOCIAL_PAGADOR"),
        QStringLiteral("TIPO_PESSOA_PAGADOR"),
        QStringLiteral("CNPJ_CPF_PAGADOR"),
        QStringLiteral("RAZAO_SOCIAL_SACADOR"),
        QStringLiteral("TIPO_PESSOA_SACADOR"),
        QStringLiteral("CNPJ_CPF_SACADOR"),
        QStringLiteral("CODIGO_BANCO_FORNECEDOR"),
        QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
        QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"),
        QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
        QStringLiteral("DIGITO_CONTA_FORNECEDOR"),
        QStringLiteral("TIPO_CONTA"),
        QStringLiteral("CODIGO_COMPENSACAO"),
        QStringLiteral("FINALIDADE_DOC"),
        QStringLiteral("CAMPO_LIVRE"),
        QStringLiteral("TIPO_DOCUMENTO"),
        QStringLiteral("HORA_CONSULTA_SALDO"),
        QStringLiteral("INSTRUCAO"),
        QStringLiteral("COMP_TIPO_SERVICO"),
        QStringLiteral("FINALIDADE_TED"),
        QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"),
        QStringLiteral("CODIGO_FILIAL"),
        QStringLiteral("TIPO_CHAVE"),
        QStringLiteral("CHAVE_PIX"),
        QStringLiteral("PIX_QRCODE"),
        QStringLiteral("ID_TIPO_CODBAR"),
        QStringLiteral("CODIGO_BARRA_BOLETO"),
        QStringLiteral("LINHA_DIGITAVEL_BOLETO"),
        QStringLiteral("CODIGO_BANCO"),
        QStringLiteral("MOEDA"),
        QStringLiteral("DIGITO_CODIGO_BARRA"),
        QStringLiteral("FATOR_VENCIMENTO"),
        QStringLiteral("VALOR_DOCUMENTO"),
        QStringLiteral("CARTEIRA"),
        QStringLiteral("NOSSO_NUMERO"),
        QStringLiteral("CODIGO_EMPRESA_LOCAL"),
        QStringLiteral("CODIGO_INDICE"),
        QStringLiteral("CODIGO_RASTREAMENTO"),
        QStringLiteral("RECONHECIMENTO_DIVIDA"),
        QStringLiteral("CODIGO_MOTIVO_ALEGACAO"),
        QStringLiteral("DATA_VENCIMENTO_BOLETO"),
        QStringLiteral("DATA_PAGAMENTO_BOLETO"),
        QStringLiteral("PAGAMENTO_FGTS"),
        QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"),
        QStringLiteral("TIPO_CONTRIBUINTE"),
        QStringLiteral("ID_CONTRIBUINTE"),
        QStringLiteral("NOME_CONTRIBUINTE"),
        QStringLiteral("CODIGO_RECEITA_TRIBUTO"),
        QStringLiteral("NUMERO_REFERENCIA_TRIBUTO"),
        QStringLiteral("CODIGO_DIVIDA_ATIVA"),
        QStringLiteral("INSCRICAO_ESTADUAL"),
        QStringLiteral("NUMERO_PARCELA_NOTIFICACAO"),
        QStringLiteral("EXERCICIO"),
        QStringLiteral("RENAVAM"),
        QStringLiteral("NOVO_RENAVAM"),
        QStringLiteral("UNIDADE_FEDERATIVA"),
        QStringLiteral("CODIGO_MUNICIPIO"),
        QStringLiteral("PLACA"),
        QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"),
        QStringLiteral("VALOR_OUTRAS_ENTIDADES"),
        QStringLiteral("VALOR_HONORARIO"),
        QStringLiteral("ID_FGTS"),
        QStringLiteral("NUMERO_LACRE_CONECT_SOCIAL"),
        QStringLiteral("DIGITO_LACRE_CONECT_SOCIAL"),
    };
    return c;
}

// One row for each modality of the title given in :SEQUENCIAL_TITULO_PAGAR, in key order. The
// three totals are sums over the whole title, so they repeat the same value on each row. The digit
// line is also cut into four blocks of 12, starting at 1, 13, 25 and 37, which covers 48
// characters. None of these extra columns is in ColunasModalidade, so the update statements do not
// write them.
QString SqlTituloModalidade()
{
    QStringList lista;
    // VALOR has no default and becomes "M.VALOR VALOR", while TIPO_CHAVE becomes
    // "NVL(M.TIPO_CHAVE, F.TIPO_CHAVE) TIPO_CHAVE". The alias gives an expression the plain column
    // name, which the fields and the update parameters need.
    for (const QString &c : ColunasModalidade())
        lista << Padroes().value(c, QStringLiteral("M.") + c) + QLatin1Char(' ') + c;
    // The inner joins require the title and its supplier; the left joins keep a modality whose
    // account, banks or INSS parameter are not found. MIN picks a single active account, so an
    // entity with several does not multiply the rows. The credit bank is joined on the defaulted
    // code, the same expression the list shows, and LPAD lets '1' and '001' match. %1 takes the
    // column list and %2 that expression, so another percent sign followed by a digit would be
    // taken as a placeholder.
    return QStringLiteral("SELECT /*PRG #4044*/ %1,\n"
                          "       BC.NOME BANCO_CREDITO, BM.NOME BANCO_MODALIDADE, BM.LEIAUTE_PAGFOR,\n"
                          "       NVL(TO_CHAR(PI.CODIGO), M.CODIGO_PARAMETRO_PAG_INSS) CODIGO_PARAMETRO_PAG_INSS,\n"
                          "       SUBSTR(PI.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS,\n"
                          "       (SELECT NVL(SUM(X.VALOR), 0) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE X\n"
                          "          JOIN KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO IP ON IP.ID_TITULO_PAGAR_MODALIDADE = "
                          "X.ID_TITULO_PAGAR_MODALIDADE\n"
                          "         WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR AND IP.RETORNO = 'O') "
                          "VALOR_TOTAL_LIQUIDADO,\n"
                          "       (SELECT NVL(SUM(X.VALOR), 0) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE X\n"
                          "          JOIN KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO IP ON IP.ID_TITULO_PAGAR_MODALIDADE = "
                          "X.ID_TITULO_PAGAR_MODALIDADE\n"
                          "         WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR AND IP.RETORNO = 'R') "
                          "VALOR_TOTAL_REJEITADO,\n"
                          "       (SELECT NVL(SUM(X.VALOR), 0) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE X\n"
                          "         WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR) VALOR_TOTAL_LANCADO,\n"
                          "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1,\n"
                          "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,\n"
                          "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3,\n"
                          "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4\n"
                          "  FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M\n"
                          "  JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\n"
                          "  JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                          "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE =\n"
                          "       (SELECT MIN(Y.ID_CONTA_CORRENTE_ENTIDADE) FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE Y\n"
                          "         WHERE Y.ID_ENTIDADE = F.ID_ENTIDADE AND Y.ATIVA = 1)\n"
                          "  LEFT JOIN KORVA_FIN.BANCO BC ON LPAD(TO_CHAR(BC.CODIGO_BANCO), 3, '0') =\n"
                          "       LPAD(%2, 3, '0')\n"
                          "  LEFT JOIN KORVA_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE\n"
                          "  LEFT JOIN KORVA_RH.PARAMETRO_PAGAMENTO_INSS PI ON PI.ID_PARAMETRO_PAGAMENTO_INSS = "
                          "M.ID_PARAMETRO_PAGAMENTO_INSS\n"
                          " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                          " ORDER BY M.ID_TITULO_PAGAR_MODALIDADE")
        .arg(lista.join(QStringLiteral(",\n       ")), Padroes().value(QStringLiteral("CODIGO_BANCO_FORNECEDOR")));
}

TUpdateSQL *AtualizacaoModalidade(QObject *Dono, TQuery *Q)
{
    // Dono owns the object, and the query goes on using it after this function returns, so Dono
    // should live at least as long as Q.
    auto *u = new TUpdateSQL(Dono);
    u->SetName(QStringLiteral("Upd_Titulo_Modalidade"));
    const QString tabela = QString::fromLatin1(kTabela), chave = QString::fromLatin1(kChave);
    QStringList sets, nomes, valores;
    // Names and values are filled in the same pass, which keeps the insert's two lists in the same
    // order.
    for (const QString &c : ColunasModalidade()) {
        nomes << c;
        valores << QLatin1Char(':') + c;
        // The key goes into the insert but not into SET, so an update cannot renumber a row. VALOR
        // gives "VALOR = :VALOR". The defaulted columns are written as well, so saving a row
        // stores the supplier's value that was shown where its own was null.
        if (c != chave)
            sets << c + QStringLiteral(" = :") + c;
    }
    u->InsertSQL->SetText(QStringLiteral("INSERT /*PRG #4044*/ INTO %1\n  (%2)\nVALUES\n  (%3)")
                              .arg(tabela, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    // The OLD_ prefix asks for the value the row had when it was read. %3 appears twice, giving
    // "WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE". The key alone finds
    // the row; the other old values are not compared.
    u->ModifySQL->SetText(QStringLiteral("UPDATE /*PRG #4044*/ %1 SET\n  %2\nWHERE %3 = :OLD_%3")
                              .arg(tabela, sets.join(QStringLiteral(",\n  ")), chave));
    u->DeleteSQL->SetText(QStringLiteral("DELETE /*PRG #4044*/ FROM %1 WHERE %2 = :OLD_%2").arg(tabela, chave));
    // With cached updates, posted changes stay in memory until they are applied, and these
    // statements run then. The select joins several tables, so the query relies on the update
    // object to know what to write.
    Q->SetCachedUpdates(true);
    Q->SetUpdateObject(u);
    return u;
}
