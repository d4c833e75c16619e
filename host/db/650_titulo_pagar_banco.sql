-- The payable-titles list joins the bank records of the finance schema; a database
-- without them gets a table of bank codes and names here.
CREATE TABLE IF NOT EXISTS KORVA_FIN.BANCO (
  CODIGO_BANCO  NUMBER(5) NOT NULL,
  NOME          VARCHAR2(60) NOT NULL,
  CONSTRAINT PK_BANCO_FIN PRIMARY KEY (CODIGO_BANCO)
);
