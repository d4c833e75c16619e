-- PIX payment methods: the key's type ("01" telephone, "02" e-mail, "03" CPF/CNPJ, "04"
-- random key) and the key as entered (case kept: e-mail and random keys are
-- case-sensitive), the payload of a QR code, and the text sent to the payee.
ALTER TABLE KORVA_FIN.TITULO_PAGAR_MODALIDADE ADD TIPO_CHAVE VARCHAR2(2);
ALTER TABLE KORVA_FIN.TITULO_PAGAR_MODALIDADE ADD CHAVE_PIX VARCHAR2(77);
ALTER TABLE KORVA_FIN.TITULO_PAGAR_MODALIDADE ADD PIX_QRCODE VARCHAR2(512);
ALTER TABLE KORVA_FIN.TITULO_PAGAR_MODALIDADE ADD INFORMACAO_PIX VARCHAR2(140);
