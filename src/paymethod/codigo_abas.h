#pragma once
// The code of their own that some bank tabs name in their description (TAbaBanco::Codigo),
// each bank's in its own file (aba_<bank>.cpp).
class TF_Titulo_Pagar_Detalhe_Modalidade;


// Bradesco PAGFOR and HSBC: their modality lists (lista_aba.h), bound and shown.
struct TListaAba;
const TListaAba &ListaPagFor();
void LigaPagFor(TF_Titulo_Pagar_Detalhe_Modalidade &J);
void MostraPagFor(TF_Titulo_Pagar_Detalhe_Modalidade &J);
const TListaAba &ListaHsbc();
void LigaHsbc(TF_Titulo_Pagar_Detalhe_Modalidade &J);
void MostraHsbc(TF_Titulo_Pagar_Detalhe_Modalidade &J);
