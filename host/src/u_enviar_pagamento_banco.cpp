/*
 * Puts one stored payment batch in front of a bank export: two windows that hold the queries, a
 * dialog and the checkers, and an EnvioPagamento that ties them to the host's open session. The
 * order in its constructor matters, since the queries find the database by a shared name, the
 * batch's row gives the paying account, and the batch's bank decides the text of Q_Arquivo.
 * Q_Pagamento and Q_Parametro are opened here; the other queries only get their SQL, and their
 * parameters must be set before they are opened.
 */
#include "u_enviar_pagamento_banco.h"
#include "platform/data/tfield.h"
#include "platform/exceptions.h"

// Ties the queries made by NewQuery to the TDatabase set up in EnvioPagamento. Both sides go by
// this name, not by a pointer, so they must keep using the same constant.
const QString kHostDatabaseName = QStringLiteral("KORVA_HOST");

namespace {
// Makes a query owned by the window and bound to the host's database by name, with no SQL yet. The
// name is read as Latin-1, so it should stay plain ASCII.
TQuery *NewQuery(TForm *owner, const char *name)
{
    auto *q = new TQuery(owner);
    q->SetName(QString::fromLatin1(name));
    q->SetDatabaseName(kHostDatabaseName);
    return q;
}

// The items of a batch: titles and transfers, with the columns every layout reads. The
// document type is the payment method's where its bank tab set one (PAGFOR, Safra), else the title's.
const char *kArquivo = R"(SELECT /*PRG #7325*/ V.* FROM (
SELECT U.*, S.VALOR_TOTAL, S.QTD_PAGAMENTOS FROM (
SELECT 'D' TIPO,
       T.SEQUENCIAL_TITULO_PAGAR,
       T.CODIGO_FORNECEDOR,
       F.CGC CGC_FORNECEDOR,
       %CPF_FORNECEDOR% CPF_FORNECEDOR,
       F.TIPO_PESSOA,
       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,
       F.ENDERECO ENDERECO_FORNECEDOR,
       F.BAIRRO BAIRRO_FORNECEDOR,
       F.CIDADE CIDADE_FORNECEDOR,
       F.UF UF_FORNECEDOR,
       F.CEP CEP_FORNECEDOR,
       M.RAZAO_SOCIAL_FAVORECIDO,
       M.TIPO_PESSOA_FAVORECIDO,
       M.CNPJ_CPF_FAVORECIDO CNPJ_FAVORECIDO,
       %CPF_FAVORECIDO% CPF_FAVORECIDO,
       M.MODALIDADE_PAGAMENTO,
       M.FINALIDADE_DOC,
       M.CODIGO_BANCO_FORNECEDOR,
       M.CODIGO_AGENCIA_FORNECEDOR,
       M.DIGITO_AGENCIA_FORNECEDOR,
       M.CONTA_CORRENTE_FORNECEDOR CONTA_CORRENTE,
       M.DIGITO_CONTA_FORNECEDOR DIGITO_CONTA_CORRENTE,
       M.CONTA_CORRENTE_FORNECEDOR CONTA_CORRENTE_HSBC,
       M.DIGITO_CONTA_FORNECEDOR DIGITO_CONTA_CORRENTE_HSBC,
       NVL(TO_CHAR(PI.CODIGO), M.CODIGO_PARAMETRO_PAG_INSS) CODIGO_PARAMETRO_PAG_INSS,
       M.TIPO_CONTA,
       M.TIPO_CONTA_TITULO_PAGAR,
       M.CODIGO_COMPENSACAO,
       M.CODIGO_ISPB,
       M.INDICATIVO_FORMA_PAGAMENTO,
       I.SEQUENCIAL_ITEM_PAGAMENTO,
       M.CODIGO_RASTREAMENTO,
       M.CARTEIRA,
       M.NOSSO_NUMERO,
       M.FATOR_VENCIMENTO,
       M.CODIGO_BARRA_BOLETO,
       M.CAMPO_LIVRE,
       M.DIGITO_CODIGO_BARRA,
       M.CODIGO_INDICE,
       M.MOEDA,
       M.RECONHECIMENTO_DIVIDA,
       M.CODIGO_MOTIVO_ALEGACAO,
       M.INSTRUCAO,
       M.HORA_CONSULTA_SALDO,
       NVL(M.TAXA_BOLETO, 0) TAXA_BOLETO,
       NVL(M.PAGAMENTO_FGTS, 0) PAGAMENTO_FGTS,
       NVL(M.TIPO_DOCUMENTO, T.TIPO_DOCUMENTO) TIPO_DOCUMENTO,
       T.NUMERO_TITULO,
       TO_CHAR(T.DATA_VENCIMENTO, '%FORMATO_VENCIMENTO%') DATA_VENCIMENTO,
       TO_CHAR(T.DATA_EMISSAO, 'YYYYMMDD') DATA_EMISSAO,
       TO_CHAR(T.DATA_DESCONTO, 'YYYYMMDD') DATA_DESCONTO,
       T.DATA_DESCONTO DATA_DESCONTO1,
       T.DATA_VENCIMENTO_ORIGINAL,
       T.DATA_VENCIMENTO DATA_VENCIMENTO_SEM_FORMATO,
       P.DATA_PAGAMENTO DATA_PAGAMENTO_SEM_FORMATO,
       I.VALOR_PAGAMENTO VALOR_BRUTO,
       NVL(M.VALOR_DOCUMENTO, 0) VALOR_DOCUMENTO,
       NVL(T.DESPESAS, 0) DESPESAS,
       GREATEST(TRUNC(:DATA_PAGAMENTO) - TRUNC(T.DATA_VENCIMENTO), 0) DIAS_ATRASO,
       NVL(T.MULTA, 0) MULTA,
       NVL(T.MORA_DIARIA, 0) MORA_DIARIA,
       NVL(T.MORA_DIARIA, 0) * GREATEST(TRUNC(:DATA_PAGAMENTO) - TRUNC(T.DATA_VENCIMENTO), 0) VALOR_MORA,
       NVL(T.ABATIMENTO, 0) ABATIMENTO,
       NVL(T.DESCONTO, 0) DESCONTO,
       T.TIPO_DESCONTO,
       NVL(T.DESCONTO_DIARIO, 0) DESCONTO_DIARIO,
       T.ORIGEM,
       'J' TIPO_PESSOA_PAGADOR,
       EP.CGC CNPJ_CPF_PAGADOR,
       EP.RAZAO_SOCIAL RAZAO_SOCIAL_PAGADOR,
       M.TIPO_PESSOA_SACADOR,
       M.CNPJ_CPF_SACADOR,
       M.RAZAO_SOCIAL_SACADOR,
       M.CODIGO_RECEITA_TRIBUTO,
       M.TIPO_CONTRIBUINTE,
       M.ID_CONTRIBUINTE,
       M.NOME_CONTRIBUINTE,
       M.EXERCICIO,
       M.NUMERO_REFERENCIA_TRIBUTO,
       NVL(M.VALOR_OUTRAS_ENTIDADES, 0) VALOR_OUTRAS_ENTIDADES,
       NVL(M.VALOR_RECEITA_BRUTA_ACUMULADA, 0) VALOR_RECEITA_BRUTA_ACUMULADA,
       M.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRIBUTO,
       M.CODIGO_DIVIDA_ATIVA,
       M.NUMERO_PARCELA_NOTIFICACAO,
       M.ID_FGTS,
       M.NUMERO_LACRE_CONECT_SOCIAL,
       M.DIGITO_LACRE_CONECT_SOCIAL,
       M.COMP_TIPO_SERVICO,
       M.DATA_VENCIMENTO_BOLETO,
       M.DATA_PAGAMENTO_BOLETO,
       M.DESCRICAO_MODALIDADE,
       T.NUMERO_TITULO_BANCO,
       BF.NOME NOME_BANCO_FORNECEDOR,
       M.CODIGO_FILIAL,
       M.LINHA_DIGITAVEL_BOLETO,
       F.EMAIL EMAIL_FORNECEDOR,
       F.FONE FONE_FORNECEDOR,
       M.TIPO_CHAVE,
       M.CHAVE_PIX,
       M.PIX_QRCODE,
       M.INFORMACAO_PIX,
       M.RENAVAM,
       M.NOVO_RENAVAM,
       M.UNIDADE_FEDERATIVA,
       M.CODIGO_MUNICIPIO,
       M.PLACA,
       NVL(M.VALOR_HONORARIO, 0) VALOR_HONORARIO,
       T.OBSERVACAO_PAGFOR
  FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I
  JOIN KORVA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO
  JOIN KORVA_FIS.EMPRESA EP ON EP.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR
  JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
  LEFT JOIN KORVA_FIN.TITULO_PAGAR_MODALIDADE M ON M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
   AND (I.ID_TITULO_PAGAR_MODALIDADE IS NULL OR M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE)
  LEFT JOIN KORVA_RH.PARAMETRO_PAGAMENTO_INSS PI ON PI.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS
  LEFT JOIN KORVA_FIN.BANCO BF ON LPAD(TO_CHAR(BF.CODIGO_BANCO), 3, '0') = LPAD(M.CODIGO_BANCO_FORNECEDOR, 3, '0')
 WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO
UNION ALL
SELECT 'T' TIPO,
       0, 0,
       E.CGC, %CPF_EMPRESA%, 'J', E.RAZAO_SOCIAL,
       E.ENDERECO || ', ' || E.NUMERO, E.BAIRRO, E.CIDADE, E.UF, E.CEP,
       NULL, NULL, NULL, NULL,
       X.MODALIDADE_PAGAMENTO, X.FINALIDADE_DOC,
       TO_CHAR(C.CODIGO_BANCO), C.CODIGO_AGENCIA, A.DIGITO_AGENCIA, C.NUMERO_CONTA, C.DIGITO_CONTA,
       C.NUMERO_CONTA, C.DIGITO_CONTA, NULL, C.TIPO_CONTA,
       X.TIPO_CONTA_TITULO_PAGAR, X.CODIGO_COMPENSACAO, B.CODIGO_ISPB, X.INDICATIVO_FORMA_PAGAMENTO,
       X.SEQUENCIAL_ITEM_PAGAMENTO,
       NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0,
       NULL, NULL,
       TO_CHAR(P.DATA_PAGAMENTO, '%FORMATO_VENCIMENTO%'), TO_CHAR(P.DATA_PAGAMENTO, 'YYYYMMDD'), NULL, NULL, NULL,
       P.DATA_PAGAMENTO, P.DATA_PAGAMENTO,
       X.VALOR_TRANSFERENCIA, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL,
       'J', E.CGC, E.RAZAO_SOCIAL, NULL, NULL, NULL,
       NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL,
       NULL, NULL, NULL,
       NULL, NULL, B.NOME, NULL, NULL,
       NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL
  FROM KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X
  JOIN KORVA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = X.SEQUENCIAL_PAGAMENTO
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  JOIN KORVA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = X.SEQUENCIAL_CONTA_DESTINO
  JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
  LEFT JOIN KORVA_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA
 WHERE X.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO
) U
CROSS JOIN (SELECT NVL((SELECT SUM(VALOR_PAGAMENTO) FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO
                         WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO), 0)
                 + NVL((SELECT SUM(VALOR_TRANSFERENCIA) FROM KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA
                         WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO), 0) VALOR_TOTAL,
                   (SELECT COUNT(*) FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO
                     WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO)
                 + (SELECT COUNT(*) FROM KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA
                     WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO) QTD_PAGAMENTOS
              FROM DUAL) S
 ORDER BY U.SEQUENCIAL_ITEM_PAGAMENTO
) V
)";

// Bradesco: the digits without their last two, zero-filled on the right to 13, then
// the last two. Others: the digits zero-filled on the left to 14.
QString CpfExpr(const QString &col, int banco)
{
    // Both markers are filled by the one arg call, which replaces each occurrence of %1. An
    // 11-digit number such as 12345678901 gives 123456789, filled to 1234567890000, then 01: 15
    // positions, 123456789000001. A 14-digit number has 12 digits before its last two, so it gets
    // a single zero in between.
    if (banco == 237)
        return QStringLiteral("RPAD(SUBSTR(%1, 1, LENGTH(%1) - 2), 13, '0') || SUBSTR(%1, -2)").arg(col);
    // The same 12345678901 becomes 00012345678901; a number that already has 14 digits stays as it
    // is.
    return QStringLiteral("LPAD(%1, 14, '0')").arg(col);
}
}

// Fills the markers of kArquivo by replacing text, because the bank changes whole expressions and
// format masks, not just values a query parameter could carry. A due date of 5 March 2024 comes
// out as 05032024 for bank 399 and as 20240305 for the others.
QString SqlInicialArquivo(int codigoBanco)
{
    // The halves of the UNION ALL match by position and take their column names from the first, so
    // a column added to the titles needs its place among the transfers too. An item that names no
    // payment method joins each method of its title and may give several rows. VALOR_TOTAL and
    // QTD_PAGAMENTOS are therefore taken from the item tables themselves, not from the joined
    // rows, and repeat the batch's totals on each row.
    QString sql = QString::fromLatin1(kArquivo);
    // The three taxpayer expressions differ only in their column: the title's supplier, the payee
    // named in the payment method, and, for a transfer, the company itself, which pays into an
    // account of its own.
    sql.replace(QStringLiteral("%CPF_FORNECEDOR%"), CpfExpr(QStringLiteral("F.CGC"), codigoBanco));
    sql.replace(QStringLiteral("%CPF_FAVORECIDO%"), CpfExpr(QStringLiteral("M.CNPJ_CPF_FAVORECIDO"), codigoBanco));
    sql.replace(QStringLiteral("%CPF_EMPRESA%"), CpfExpr(QStringLiteral("E.CGC"), codigoBanco));
    // HSBC's payment methods read their due date as day, month, year.
    sql.replace(QStringLiteral("%FORMATO_VENCIMENTO%"),
                codigoBanco == 399 ? QStringLiteral("DDMMYYYY") : QStringLiteral("YYYYMMDD"));
    return sql;
}

// Makes the queries that describe a batch and gives them their SQL, except Q_Arquivo: its text
// depends on the batch's bank, which is known only once Q_Pagamento is open. Nothing is opened
// here, so the window can be made before the database is able to answer.
TF_Enviar_Pagamento_Banco::TF_Enviar_Pagamento_Banco(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_Enviar_Pagamento_Banco"));
    SetCaption(QStringLiteral("Enviar Pagamento ao Banco"));
    Q_Pagamento = NewQuery(this, "Q_Pagamento");
    Q_Pagamento->SQL->AddStrings({QStringLiteral("SELECT /*PRG #7325*/ * FROM KORVA_FIN.V_PAGAMENTO_ELETRONICO"),
                                  QStringLiteral(" WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO")});
    // The settings of one paying account, with its company, bank and branch beside them. Bank and
    // branch are left joins, so an account without a stored branch still gives its row, with those
    // columns null. The postal code is cut in two: 01310100 gives CEP 01310 and COMPLEMENTO_CEP
    // 100.
    Q_Parametro = NewQuery(this, "Q_Parametro");
    Q_Parametro->SQL->AddStrings(
        {QStringLiteral("SELECT /*PRG #7325*/ PR.*, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CGC CNPJ_EMPRESA,"),
         QStringLiteral(
             "       E.ENDERECO, E.CIDADE, SUBSTR(E.CEP, 1, 5) CEP, SUBSTR(E.CEP, 6, 3) COMPLEMENTO_CEP, E.UF,"),
         QStringLiteral(
             "       C.CODIGO_BANCO, B.NOME BANCO, B.VERSAO_LEIAUTE_ARQUIVO_PAGFOR, B.DENSIDADE_GRAVACAO_PAGFOR,"),
         QStringLiteral("       C.CODIGO_AGENCIA, A.DIGITO_AGENCIA,"),
         QStringLiteral(
             "       C.NUMERO_CONTA, C.DIGITO_CONTA, C.NUMERO_CONTA NUMERO_CONTA_HSBC, C.DIGITO_CONTA DIGITO_CONTA_HSBC"),
         QStringLiteral("  FROM KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO PR"),
         QStringLiteral(
             "  JOIN KORVA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = PR.SEQUENCIAL_CONTA_CORRENTE"),
         QStringLiteral("  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA"),
         QStringLiteral("  LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO"),
         QStringLiteral(
             "  LEFT JOIN KORVA_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA"),
         QStringLiteral(" WHERE PR.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE")});
    // Left without SQL; EnvioPagamento sets it once the bank is known.
    Q_Arquivo = NewQuery(this, "Q_Arquivo");
    Q_Remessa = NewQuery(this, "Q_Remessa");
    // The next file number of a payment day, taken from the last two characters of the names
    // already given to that day's batches, whatever their account. With names ending in 00 and 07
    // the answer is 8; on a day with no numbered name, NVL gives -1 and the answer is 0. LTRIM
    // strips the digits, and what is left is null, as Oracle treats an empty string, only when
    // both characters were digits; this keeps TO_NUMBER from failing on letters.
    Q_Remessa->SQL->AddStrings(
        {QStringLiteral("SELECT /*PRG #7325*/ NVL(MAX(TO_NUMBER(SUBSTR(NOME_ARQUIVO, -2))), -1) + 1 REMESSA"),
         QStringLiteral("  FROM KORVA_FIN.PAGAMENTO_ELETRONICO"),
         QStringLiteral(" WHERE TRUNC(DATA_PAGAMENTO) = TRUNC(:data)"),
         QStringLiteral("   AND LENGTH(NOME_ARQUIVO) >= 2"),
         // A name chosen freely in the file dialog may end in letters: it holds no number.
         QStringLiteral("   AND LTRIM(SUBSTR(NOME_ARQUIVO, -2), '0123456789') IS NULL")});
    Q_Lote = NewQuery(this, "Q_Lote");
    // Numbers the groups of a batch, one for each distinct pair of FINALIDADE_DOC and
    // MODALIDADE_PAGAMENTO, from titles and transfers together; UNION drops a pair found in both.
    // Pairs A/1, A/2 and B/1 get NUMERO_LOTE 1, 2 and 3, each row with QTDE_LOTES 3. The window
    // function and the final ORDER BY sort alike, so the rows come in the order of their numbers;
    // change both or neither. Items without a FINALIDADE_DOC get no group.
    Q_Lote->SQL->AddStrings(
        {QStringLiteral("SELECT /*PRG #7325*/ L.FINALIDADE_DOC, L.MODALIDADE_PAGAMENTO,"),
         QStringLiteral("       ROW_NUMBER() OVER (ORDER BY L.FINALIDADE_DOC, L.MODALIDADE_PAGAMENTO) NUMERO_LOTE,"),
         QStringLiteral("       COUNT(*) OVER () QTDE_LOTES"),
         QStringLiteral("  FROM (SELECT DISTINCT M.FINALIDADE_DOC, M.MODALIDADE_PAGAMENTO"),
         QStringLiteral("          FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I"),
         QStringLiteral(
             "          JOIN KORVA_FIN.TITULO_PAGAR_MODALIDADE M ON M.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"),
         QStringLiteral(
             "           AND (I.ID_TITULO_PAGAR_MODALIDADE IS NULL OR M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE)"),
         QStringLiteral(
             "         WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO AND M.FINALIDADE_DOC IS NOT NULL"),
         QStringLiteral("        UNION"),
         QStringLiteral(
             "        SELECT X.FINALIDADE_DOC, X.MODALIDADE_PAGAMENTO FROM KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X"),
         QStringLiteral(
             "         WHERE X.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO AND X.FINALIDADE_DOC IS NOT NULL) L"),
         QStringLiteral(" ORDER BY L.FINALIDADE_DOC, L.MODALIDADE_PAGAMENTO")});
}

TF_Enviar_Pagamento_Banco::~TF_Enviar_Pagamento_Banco() = default;

// Makes the confirmation window's file dialog and checkers. The dialog offers the REM extension by
// default and belongs to the window.
TF_Enviar_Pagamento_Banco_Senha::TF_Enviar_Pagamento_Banco_Senha(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_Enviar_Pagamento_Banco_Senha"));
    SetCaption(QStringLiteral("Confirmação do Envio"));
    // It asks for a new name: a file that exists is the one the name is wanted instead of.
    OpenDialog1 = new TSaveDialog(this);
    OpenDialog1->SetName(QStringLiteral("OpenDialog1"));
    OpenDialog1->DefaultExt = QStringLiteral("REM");
    OpenDialog1->Filter = QStringLiteral("Arquivos de remessa (*.REM)|*.REM|Todos|*.*");
    // Unlike the dialog, the two checkers are made without an owner, so the destructor has to
    // delete them.
    CheckCGC1 = new TCheckCGC;
    CheckCPF1 = new TCheckCPF;
}

TF_Enviar_Pagamento_Banco_Senha::~TF_Enviar_Pagamento_Banco_Senha()
{
    delete CheckCGC1;
    delete CheckCPF1;
}

EnvioPagamento::EnvioPagamento(SqlConnection *session, double sequencialPagamento)
    : database_(std::make_unique<TDatabase>())
{
    // The database gets its name and the session before any query opens, since Q_Pagamento and
    // Q_Parametro reach the session through that name. The session itself is the caller's and must
    // stay open as long as this object is used.
    database_->SetName(QStringLiteral("HostDatabase"));
    database_->SetDatabaseName(kHostDatabaseName);
    database_->SetHandle(session);
    // Both windows are made without an owner, so this object deletes them itself.
    F_Enviar_Pagamento_Banco = new TF_Enviar_Pagamento_Banco(nullptr);
    F_Enviar_Pagamento_Banco_Senha = new TF_Enviar_Pagamento_Banco_Senha(nullptr);
    TF_Enviar_Pagamento_Banco *F = F_Enviar_Pagamento_Banco;
    // The key has to be bound before Open, which runs the query with the values it finds then.
    F->Q_Pagamento->ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->SetAsFloat(sequencialPagamento);
    F->Q_Pagamento->Open();
    // A key with no batch stops here, before the account and the bank are read from a row that is
    // not there.
    if (F->Q_Pagamento->IsEmpty())
        throw EDatabaseError(QStringLiteral("Pagamento %1 não encontrado").arg(sequencialPagamento));
    // The paying account comes from the batch's own row, so Q_Pagamento has to be open and on that
    // row first.
    F->Q_Parametro->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        ->SetAsFloat(F->Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat());
    F->Q_Parametro->Open();
    // CodigoBanco reads Q_Pagamento, so this too must follow its opening. The text is also kept in
    // SQL_INICIAL_Arquivo, so that Q_Arquivo can be put back to it after its SQL has been changed.
    F->SQL_INICIAL_Arquivo = SqlInicialArquivo(CodigoBanco());
    // Set but not opened: SEQUENCIAL_PAGAMENTO and DATA_PAGAMENTO are still to be bound. The
    // latter is the day up to which lateness counts: paid on the 10th and due on the 7th, a title
    // has DIAS_ATRASO 3 and, with a MORA_DIARIA of 1.50, a VALOR_MORA of 4.50; paid early, it has
    // 0 in both.
    F->Q_Arquivo->SQL->SetText(F->SQL_INICIAL_Arquivo);
}

EnvioPagamento::~EnvioPagamento()
{
    // The windows go in the destructor's body and database_ only after it, as members do, so the
    // queries never outlive the database they are bound to.
    delete F_Enviar_Pagamento_Banco_Senha;
    delete F_Enviar_Pagamento_Banco;
}

int EnvioPagamento::CodigoBanco() const
{
    // Read from the batch's open row at each call, not stored, so it holds only while Q_Pagamento
    // stays open on that batch. LeiautePagfor works the same way.
    return int(F_Enviar_Pagamento_Banco->Q_Pagamento->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat());
}

QString EnvioPagamento::LeiautePagfor() const
{
    return F_Enviar_Pagamento_Banco->Q_Pagamento->FieldByName(QStringLiteral("LEIAUTE_PAGFOR"))->AsString();
}
