-- What the title detail's header fields look up besides the title: the contracts' company,
-- dates and value, the supplier a contract type bills for, the academic registrations'
-- students, the cost-distribution tables, the entities' view and a supplier's block.
ALTER TABLE KORVA_FIN.TIPO_CONTRATO ADD CODIGO_FORNECEDOR_TIT NUMBER(10);
ALTER TABLE KORVA_FIN.CONTRATO ADD CODIGO_EMPRESA NUMBER(5);
ALTER TABLE KORVA_FIN.CONTRATO ADD DATA_EMISSAO DATE;
ALTER TABLE KORVA_FIN.CONTRATO ADD DATA_VENCIMENTO DATE;
ALTER TABLE KORVA_FIN.CONTRATO ADD VALOR NUMBER(15,2);

-- B: blocked for new operations (KORVA_MAT.SITUACAO_FORNECEDOR returns it).
ALTER TABLE KORVA_MAT.FORNECEDOR ADD BLOQUEIO VARCHAR2(1);

CREATE VIEW korva_ven.v_entidade AS
  SELECT id_entidade, nome, ativa FROM korva_ven.entidade;

CREATE TABLE korva_acad.pessoa (
  id_pessoa  NUMBER(10) NOT NULL,
  nome       VARCHAR2(60) NOT NULL,
  CONSTRAINT pk_pessoa PRIMARY KEY (id_pessoa)
);
ALTER TABLE korva_acad.matricula ADD numero_matricula VARCHAR2(20);
ALTER TABLE korva_acad.matricula ADD ano NUMBER(4);
ALTER TABLE korva_acad.matricula ADD id_pessoa_aluno NUMBER(10);
ALTER TABLE korva_acad.matricula ADD situacao VARCHAR2(1);

-- A cost-distribution table: the share of each cost object and commitment in a title.
CREATE TABLE korva_ger.tabela_rateio (
  id_tabela_rateio  NUMBER(10) NOT NULL,
  descricao         VARCHAR2(60) NOT NULL,
  CONSTRAINT pk_tabela_rateio PRIMARY KEY (id_tabela_rateio)
);
CREATE TABLE korva_ger.tabela_rateio_item (
  id_tabela_rateio_item  NUMBER(10) NOT NULL,
  id_tabela_rateio       NUMBER(10) NOT NULL,
  codigo_objeto_custo    VARCHAR2(20),
  codigo_empenho         NUMBER(10) NOT NULL,
  percentual             NUMBER(7,4) NOT NULL,
  CONSTRAINT pk_tabela_rateio_item PRIMARY KEY (id_tabela_rateio_item)
);
CREATE SEQUENCE KORVA_FIN.SQ_CUSTO_TITULO_PAGAR START WITH 100000;
