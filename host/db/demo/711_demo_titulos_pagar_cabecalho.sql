-- What the title detail's header fields offer on the demo database: suppliers with their
-- entities (one whose entity is inactive, one blocked), the accounts one of them keeps
-- for paying a favoured company and a favoured person, a supply contract, a cost
-- distribution table, a student registration, and two open titles to change. The
-- configuration's masks of a favoured party's CNPJ and CPF: digits stored, shown with the
-- literals.
UPDATE KORVA.CONFIG_KORVA SET MASCARA_CNPJ = '00.000.000/0000-00;0;_', MASCARA_CPF = '000.000.000-00;0;_';
INSERT INTO korva_ven.entidade (id_entidade, nome, ativa) VALUES (6001, 'Transportes Serra Azul Ltda', 1);
INSERT INTO korva_ven.entidade (id_entidade, nome, ativa) VALUES (6002, 'Oficina Mecanica Bom Jesus Ltda', 1);
INSERT INTO korva_ven.entidade (id_entidade, nome, ativa) VALUES (6003, 'Madeireira Rio Claro Ltda', 0);
INSERT INTO korva_ven.entidade (id_entidade, nome, ativa) VALUES (6004, 'Joao Pereira Santos', 1);
INSERT INTO korva_ven.entidade (id_entidade, nome, ativa) VALUES (6005, 'Comercial Pneus Horizonte Ltda', 1);

INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, NOME_FANTASIA, TIPO_PESSOA, CGC, CIDADE, UF,
  SITUACAO, ID_ENTIDADE, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE)
VALUES (6001, 'Transportes Serra Azul Ltda', 'Serra Azul', 'J', '11820457000169', 'Londrina', 'PR', 'A', 6001, 237,
  '3317', '2', '0048211', '6');
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, NOME_FANTASIA, TIPO_PESSOA, CGC, CIDADE, UF,
  SITUACAO, ID_ENTIDADE, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE)
VALUES (6002, 'Oficina Mecanica Bom Jesus Ltda', 'Bom Jesus', 'J', '27361548000113', 'Maringa', 'PR', 'A', 6002, 341,
  '1508', '0', '22731', '4');
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, NOME_FANTASIA, TIPO_PESSOA, CGC, CIDADE, UF,
  SITUACAO, ID_ENTIDADE)
VALUES (6003, 'Madeireira Rio Claro Ltda', 'Rio Claro', 'J', '36512794000110', 'Guarapuava', 'PR', 'A', 6003);
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, NOME_FANTASIA, TIPO_PESSOA, CGC, CIDADE, UF,
  SITUACAO, ID_ENTIDADE, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE)
VALUES (6004, 'Joao Pereira Santos', 'Joao Pereira', 'F', '52938471637', 'Cascavel', 'PR', 'A', 6004, 1, '0815', '5',
  '104233', '9');
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, NOME_FANTASIA, TIPO_PESSOA, CGC, CIDADE, UF,
  SITUACAO, ID_ENTIDADE, BLOQUEIO)
VALUES (6005, 'Comercial Pneus Horizonte Ltda', 'Pneus Horizonte', 'J', '48193627000132', 'Toledo', 'PR', 'A', 6005,
  'B');

-- Serra Azul has its workshop and its driver paid on its behalf.
INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO,
  TIPO_PESSOA_FAVORECIDO, CNPJ_CPF, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, ATIVA)
VALUES (6001, 6001, 6002, 'J', '27361548000113', 341, '1508', '0', '22731', '4', 1);
INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO,
  TIPO_PESSOA_FAVORECIDO, CNPJ_CPF, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, ATIVA)
VALUES (6002, 6001, 6004, 'F', '52938471637', 1, '0815', '5', '104233', '9', 1);

INSERT INTO KORVA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, DESCRICAO, CODIGO_EMPRESA,
  DATA_EMISSAO, DATA_VENCIMENTO, VALOR)
VALUES (6001, 1, 6001, 'Fretes da safra 2026/2027', 1, TRUNC(SYSDATE) - 60, TRUNC(SYSDATE) + 300, 180000);

INSERT INTO korva_ger.tabela_rateio (id_tabela_rateio, descricao) VALUES (6001, 'Frota: manutencao e fretes');
INSERT INTO korva_ger.tabela_rateio_item (id_tabela_rateio_item, id_tabela_rateio, codigo_objeto_custo,
  codigo_empenho, percentual) VALUES (6001, 6001, NULL, 71, 33.3333);
INSERT INTO korva_ger.tabela_rateio_item (id_tabela_rateio_item, id_tabela_rateio, codigo_objeto_custo,
  codigo_empenho, percentual) VALUES (6002, 6001, NULL, 71, 66.6667);

INSERT INTO korva_acad.pessoa (id_pessoa, nome) VALUES (6001, 'Ana Beatriz Moura');
INSERT INTO korva_acad.curso (id_curso, descricao, codigo_empresa) VALUES (6001, 'Tecnico em Agronegocio', 1);
INSERT INTO korva_acad.serie (id_serie, id_curso, descricao) VALUES (6001, 6001, 'Primeiro modulo');
INSERT INTO korva_acad.matricula (id_matricula, id_serie, id_pessoa_contratante, numero_matricula, ano,
  id_pessoa_aluno, situacao) VALUES (6001, 6001, NULL, '2026-0137', 2026, 6001, 'A');

-- Open freight title of Serra Azul, paid to its workshop.
INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,
  NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO,
  DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO_APROVACAO, MODALIDADE_PAGAMENTO, USUARIO_CRIACAO, CODIGO_FAVORECIDO,
  OBSERVACAO)
VALUES (6001, 1, 1, 6001, 'CTE 88412', 1, 1, 'D', TRUNC(SYSDATE) - 3, TRUNC(SYSDATE) + 27, TRUNC(SYSDATE) + 27,
  3000, 'N', '00', 'KORVA', 6002, 'Fretes de soja para o porto de Paranagua');
