-- The sequences the windows draw keys from start past every key the demo rows above hold,
-- so the first title, batch or boleto field a user adds never meets a stored one. Runs
-- last; a demo file that stores higher keys moves its sequence here too.
DROP SEQUENCE KORVA_FIN.SQ_TITULO_PAGAR;
CREATE SEQUENCE KORVA_FIN.SQ_TITULO_PAGAR START WITH 10001 INCREMENT BY 1;
DROP SEQUENCE KORVA_FIN.SQ_PAGAMENTO_ELETRONICO;
CREATE SEQUENCE KORVA_FIN.SQ_PAGAMENTO_ELETRONICO START WITH 2001 INCREMENT BY 1;
DROP SEQUENCE KORVA_FIN.SQ_CONFIG_BOLETO;
CREATE SEQUENCE KORVA_FIN.SQ_CONFIG_BOLETO START WITH 1000001 INCREMENT BY 1;
