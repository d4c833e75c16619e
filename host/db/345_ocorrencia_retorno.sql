-- The descriptions of the occurrence codes a bank puts in its return files, by bank and
-- code: the return window shows them beside each row's codes.
CREATE TABLE KORVA_FIN.OCORRENCIA_RETORNO (
  CODIGO_BANCO     NUMBER(5) NOT NULL,
  DIGITO_BANCARIO  VARCHAR2(2) NOT NULL,
  DESCRICAO        VARCHAR2(200) NOT NULL,
  NIVEL            NUMBER(2),
  CONSTRAINT PK_OCORRENCIA_RETORNO PRIMARY KEY (CODIGO_BANCO, DIGITO_BANCARIO)
);
