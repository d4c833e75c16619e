// Generic CNAB 240 return: banks whose return files follow the FEBRABAN layout.
#include "returns/retornocnab240.h"

const TDescricaoRetorno &DescricaoRetornoCNAB240()
{
    static const TDescricaoRetorno d{
        .Nome = "CNAB 240",
        .SqlLocaliza = SqlLocalizaItem("/*PRG #8027*/"),
        .SqlLocalizaLote = SqlLocalizaItens("/*PRG #8027*/"),
        .PrimeiraLinha = TPrimeiraLinha::Classificada,
        .J52 = TRegistroJ52::BrancoEm15,
        .Chave = TChaveItem::Digitos,
        .Avaliacao = TAvaliacao::PrimeiroCodigoComAgendamento,
        .DataEmBrancoSemAvaliacao = true,
        .Legenda = TLegenda::AntesDosDetalhes,
        .Segmentos = SegmentosCNAB240(),
        .NomeiaCampos = true,
    };
    return d;
}
