-- Suppliers a user walks the whole path with by hand (korva-host titulos, lotes, remessa,
-- retorno): each is paid on a different bank and form, none has a title yet.
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, BAIRRO, CIDADE, UF, CEP, SITUACAO)
VALUES (7901, 'Transportadora Vale do Iguaçu Ltda', 'J', '47382019000103', 'Rua Marechal Deodoro, 1290', 'Centro', 'Cascavel', 'PR', '85801-020', 'A');
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, BAIRRO, CIDADE, UF, CEP, SITUACAO)
VALUES (7902, 'Embalagens Oeste Paranaense Ltda', 'J', '58173642000172', 'Avenida Brasil, 5120', 'São Cristóvão', 'Cascavel', 'PR', '85816-290', 'A');
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, BAIRRO, CIDADE, UF, CEP, SITUACAO)
VALUES (7903, 'Companhia de Saneamento do Oeste', 'J', '69024583000197', 'Rua Pernambuco, 870', 'Centro', 'Toledo', 'PR', '85900-100', 'A');
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, BAIRRO, CIDADE, UF, CEP, SITUACAO)
VALUES (7904, 'Mariana Lopes Cardoso', 'F', '31847592619', 'Rua Recife, 455', 'Parque São Paulo', 'Cascavel', 'PR', '85803-710', 'A');
