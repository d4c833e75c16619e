-- Schema KORVA_VEN: entities (clients and suppliers of every area).

CREATE TABLE korva_ven.entidade (
  id_entidade   NUMBER(10) NOT NULL,
  nome          VARCHAR2(60),
  ativa         NUMBER(1) DEFAULT 1,
  CONSTRAINT pk_entidade PRIMARY KEY (id_entidade)
);
