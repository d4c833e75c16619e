-- The payment methods of the demo batches as the payment-method window saves them: each
-- paid through the bank of the account its batch pays from, for the title's value.

UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE =
  (SELECT MAX(C.CODIGO_BANCO) FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I
     JOIN KORVA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO
     JOIN KORVA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE
    WHERE I.ID_TITULO_PAGAR_MODALIDADE = KORVA_FIN.TITULO_PAGAR_MODALIDADE.ID_TITULO_PAGAR_MODALIDADE)
 WHERE CODIGO_BANCO_MODALIDADE IS NULL;
UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET VALOR =
  (SELECT T.VALOR FROM KORVA_FIN.TITULO_PAGAR T
    WHERE T.SEQUENCIAL_TITULO_PAGAR = KORVA_FIN.TITULO_PAGAR_MODALIDADE.SEQUENCIAL_TITULO_PAGAR)
 WHERE VALOR IS NULL;

-- Safra takes its modality codes from the database.
INSERT INTO KORVA_FIN.CODIGO_PAGAMENTO_BANCO (CODIGO_BANCO, LISTA, CODIGO, DESCRICAO, TIPO)
VALUES (422, 'M', 'CC', 'Crédito em Conta Corrente', 'CREDITO');
INSERT INTO KORVA_FIN.CODIGO_PAGAMENTO_BANCO (CODIGO_BANCO, LISTA, CODIGO, DESCRICAO, TIPO)
VALUES (422, 'M', 'DOC', 'DOC - Documento de Crédito', 'CREDITO');
INSERT INTO KORVA_FIN.CODIGO_PAGAMENTO_BANCO (CODIGO_BANCO, LISTA, CODIGO, DESCRICAO, TIPO)
VALUES (422, 'M', 'TED', 'TED - Transferência Eletrônica Disponível', 'CREDITO');
INSERT INTO KORVA_FIN.CODIGO_PAGAMENTO_BANCO (CODIGO_BANCO, LISTA, CODIGO, DESCRICAO, TIPO)
VALUES (422, 'M', 'CHQ', 'Cheque Administrativo', 'CREDITO');
INSERT INTO KORVA_FIN.CODIGO_PAGAMENTO_BANCO (CODIGO_BANCO, LISTA, CODIGO, DESCRICAO, TIPO)
VALUES (422, 'M', 'CAB', 'Liquidação de Títulos do Próprio Banco', 'COBRANCA');
INSERT INTO KORVA_FIN.CODIGO_PAGAMENTO_BANCO (CODIGO_BANCO, LISTA, CODIGO, DESCRICAO, TIPO)
VALUES (422, 'M', 'COB', 'Liquidação de Títulos de Outros Bancos', 'COBRANCA');

-- Each method described as its paying bank's modality list names it.
UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET DESCRICAO_MODALIDADE = DECODE(MODALIDADE_PAGAMENTO,
  '01', 'Crédito em Conta Corrente',
  '03', 'DOC/TED - Documento de Crédito',
  '05', 'Crédito em Conta Poupança',
  '11', 'Pagamento de Contas e Tributos com Código de Barras',
  '16', 'Tributo - DARF Normal',
  '30', 'Liquidação de Títulos do próprio Banco',
  '31', 'Pagamento de Títulos de outros Bancos',
  DESCRICAO_MODALIDADE)
 WHERE CODIGO_BANCO_MODALIDADE = 1;
UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET DESCRICAO_MODALIDADE = DECODE(MODALIDADE_PAGAMENTO,
  '01', 'Crédito em Conta Corrente',
  '03', 'Transferências para outros bancos (DOC, TED CIP e TED STR)',
  '11', 'Pagamento de Contas e Tributos com Código de Barras',
  '16', 'Tributo - DARF Normal',
  '17', 'Tributo - GPS (Guia da Previdência Social)',
  '18', 'Tributo - DARF Simples',
  '22', 'Tributo - GARE SP ICMS',
  '25', 'Tributo - IPVA SP, RS e MG',
  '26', 'Tributo - LICENCIAMENTO SP, RS e MG',
  '27', 'Tributo - DPVAT SP, RS e MG',
  '30', 'Liquidação de Títulos do Próprio Banco',
  '31', 'Liquidação de Títulos outros Bancos',
  '35', 'Ordem de Crédito por Teleprocessamento - OCT',
  DESCRICAO_MODALIDADE)
 WHERE CODIGO_BANCO_MODALIDADE = 33;
UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET DESCRICAO_MODALIDADE = DECODE(MODALIDADE_PAGAMENTO,
  '01', 'Crédito Conta Corrente',
  '03', 'DOC - Documento Ordem de Crédito',
  '05', 'Crédito Conta Corrente Real Time',
  '30', 'Rastreamento de Titulo (DDA)',
  '31', 'Título de Terceiro (Boleto Bancário)',
  DESCRICAO_MODALIDADE)
 WHERE CODIGO_BANCO_MODALIDADE = 237;
UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET DESCRICAO_MODALIDADE = DECODE(MODALIDADE_PAGAMENTO,
  '01', 'CRÉDITO EM CONTA CORRENTE NO ITAÚ',
  '13', 'PAGAMENTO DE CONCESSIONÁRIAS',
  '16', 'DARF NORMAL',
  '17', 'GPS - GUIA DA PREVIDÊNCIA SOCIAL',
  '18', 'DARF SIMPLES',
  '19', 'IPTU',
  '22', 'GARE - SP ICMS',
  '25', 'IPVA',
  '27', 'DPVAT',
  '30', 'PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ',
  '31', 'PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS',
  '41', 'TED - OUTRO TITULAR',
  '45', 'PIX TRANSFERÊNCIA',
  '47', 'PIX QR-CODE',
  DESCRICAO_MODALIDADE)
 WHERE CODIGO_BANCO_MODALIDADE = 341;
UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET DESCRICAO_MODALIDADE = DECODE(MODALIDADE_PAGAMENTO,
  '01', 'Crédito em Conta Corrente',
  '03', 'DOC / TED',
  '11', 'Pagamento de Contas e Tributos com Código de Barras',
  '16', 'Tributo - DARF Normal',
  '17', 'Tributo - GPS (Guia da Previdência Social)',
  '18', 'Tributo - DARF Simples',
  '20', 'Pagamento com Autenticação',
  '22', 'Tributo - GARE SP ICMS',
  '25', 'Tributo - IPVA SP',
  '26', 'Tributo - Licenciamento SP',
  '30', 'Liquidação de Títulos do Próprio Banco',
  '31', 'Pagamento de Títulos de Outros Bancos',
  DESCRICAO_MODALIDADE)
 WHERE CODIGO_BANCO_MODALIDADE = 356;
UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET DESCRICAO_MODALIDADE = DECODE(MODALIDADE_PAGAMENTO,
  '01', 'Crédito Conta Corrente',
  '02', 'Crédito Administrativo',
  '03', 'DOC - Documento de Crédito',
  '07', 'Emissão de Cheque Salário',
  '30', 'Liquidação de Títulos em Carteira de Cobrança no HSBC',
  '31', 'Liquidação de Títulos em Carteira em outros Bancos',
  '34', 'Arrecadação de Tributos Federais',
  DESCRICAO_MODALIDADE)
 WHERE CODIGO_BANCO_MODALIDADE = 399;
UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET DESCRICAO_MODALIDADE = DECODE(MODALIDADE_PAGAMENTO,
  '01', 'Crédito em Conta Corrente de Outros Bancos (DOC / TED)',
  '02', 'Crédito em Conta Corrente do Unibanco',
  '03', 'OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial',
  '04', 'Ordem Pagamento/Cheque Administrativo',
  '05', 'Tributo - DARF Simples',
  '06', 'Tributo - DARF Normal',
  '07', 'Tributo - GPS (Guia da Previdência Social)',
  '30', 'Liquidação de Títulos do Próprio Banco',
  '31', 'Pagamento de Títulos de Outros Bancos',
  DESCRICAO_MODALIDADE)
 WHERE CODIGO_BANCO_MODALIDADE = 409;
UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET DESCRICAO_MODALIDADE = DECODE(MODALIDADE_PAGAMENTO,
  '073', 'Cheque administrativo',
  DESCRICAO_MODALIDADE)
 WHERE CODIGO_BANCO_MODALIDADE = 745;
UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET DESCRICAO_MODALIDADE =
  (SELECT L.DESCRICAO FROM KORVA_FIN.CODIGO_PAGAMENTO_BANCO L WHERE L.CODIGO_BANCO = 422 AND L.LISTA = 'M'
      AND L.CODIGO = KORVA_FIN.TITULO_PAGAR_MODALIDADE.MODALIDADE_PAGAMENTO)
 WHERE CODIGO_BANCO_MODALIDADE = 422;

-- Social-security payment codes of the tax pages.
INSERT INTO KORVA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO)
VALUES (1, 2100, 'Empresas em Geral CNPJ');
INSERT INTO KORVA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO)
VALUES (2, 1007, 'Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP');
INSERT INTO KORVA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO)
VALUES (3, 2208, 'Empresas em Geral CEI');

-- Suppliers whose account is a savings account, or who are paid by a PIX key.
UPDATE KORVA_MAT.FORNECEDOR SET TIPO_CONTA = '1' WHERE TIPO_CONTA IS NULL;
UPDATE KORVA_MAT.FORNECEDOR SET TIPO_CONTA = '2' WHERE CODIGO_FORNECEDOR = 10;
UPDATE KORVA_MAT.FORNECEDOR SET TIPO_CHAVE = '03', CHAVE_PIX = '60219604000155' WHERE CODIGO_FORNECEDOR = 9;
