-- The payer of an Itau title is the title's local company: its person type.
ALTER TABLE KORVA_FIS.EMPRESA ADD TIPO_PESSOA VARCHAR2(1) DEFAULT 'J';
