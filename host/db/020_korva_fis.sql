-- Schema KORVA_FIS: companies and the accounting's inconsistencies.

CREATE TABLE KORVA_FIS.EMPRESA (
  CODIGO_EMPRESA      NUMBER(5) NOT NULL,
  RAZAO_SOCIAL        VARCHAR2(60) NOT NULL,
  NOME_FANTASIA       VARCHAR2(40),
  CGC                 VARCHAR2(14),
  INSCRICAO_ESTADUAL  VARCHAR2(20),
  ENDERECO            VARCHAR2(60),
  NUMERO              VARCHAR2(10),
  BAIRRO              VARCHAR2(40),
  CIDADE              VARCHAR2(40),
  UF                  VARCHAR2(2),
  CEP                 VARCHAR2(8),
  FAX                 VARCHAR2(20),
  LOGOTIPO            BLOB,
  CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO_EMPRESA)
);

-- What the on-line accounting recorded for its last failure (shown by the library).
CREATE TABLE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA  NUMBER(5),
  DATA            DATE,
  CHAVE           VARCHAR2(60),
  ESPECIE         VARCHAR2(10),
  DOCUMENTO       VARCHAR2(30),
  DESCRICAO_ERRO  VARCHAR2(4000)
);

-- Inconsistencies the accounting found and has not yet recorded
-- (KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia moves them over).
CREATE TABLE KORVA_FIS.INCONSISTENCIA_PENDENTE (
  CODIGO_EMPRESA  NUMBER(5),
  DATA            DATE,
  CHAVE           VARCHAR2(60),
  ESPECIE         VARCHAR2(10),
  DOCUMENTO       VARCHAR2(30),
  DESCRICAO_ERRO  VARCHAR2(4000)
);
