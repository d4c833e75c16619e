#pragma once
// The words the Bradesco CNAB 240 and Itaú tabs' rules share: the names their rules take from
// the tab, a page shown with others hidden, their tax table, a PIX payment by key or QR code
// and the service types a modality offers.
#include "paymethod/regras_modalidade.h"

#include <initializer_list>
#include <vector>

// The names the rules of one of the two tabs use, all taken from its description.
struct TNomesCnab240 {
    const char *Credito, *Titulo, *Tributo, *Ipva, *Pix;
    const char *Favorecido, *Dados;
    std::vector<const char *> Tributos; // Exer, Parc, Rec, Outr, IE, DA, Hon, CodPag, TS, Ref
    const char *Exercicio;
    std::vector<const char *> Conta; // branch, digit, account, digit and their labels
    const char *GrupoPix;            // the PIX page's service type
    int ItemPix;                     // its item chosen for a PIX payment
    const char *Chave, *TipoChave, *QrCode;
    const char *Servico, *ServicoTitulo; // the service-type groups of the credit and boleto pages
};

// The names a tab gives; ItemPix: the PIX page's service-type item of a PIX payment.
TNomesCnab240 NomesCnab240(const TAbaBanco &a, int ItemPix);
TLinhaPaginas PaginaCnab240(const char *Decide, std::vector<const char *> Codigos, const char *Ativa,
                            std::vector<const char *> Mostra, std::vector<const char *> Esconde);
// The tax table the two tabs share.
std::vector<TRegraModalidade> ImpostosCnab240(const TNomesCnab240 &N);
// A PIX payment by key (45) or by QR code (47): the key or the code editable, and the
// payment type's item chosen while the record is being edited.
TAcaoModalidade PixCnab240(const TNomesCnab240 &N, bool PorChave);
// The group's item offered for those codes alone.
TRegraModalidade ServicoOferecido(const char *Grupo, int Item, std::initializer_list<const char *> Codigos);
