-- Payment-method columns the Citibank file reads: the branch a cashier's cheque is sent
-- to, and a boleto's typed line.
ALTER TABLE KORVA_FIN.TITULO_PAGAR_MODALIDADE ADD CODIGO_FILIAL VARCHAR2(3);
ALTER TABLE KORVA_FIN.TITULO_PAGAR_MODALIDADE ADD LINHA_DIGITAVEL_BOLETO VARCHAR2(54);
