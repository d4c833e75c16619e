// Safra's tab: its clearing group shares Banrisul's handler.
#include "paymethod/abas_banco.h"
#include "paymethod/codigo_abas.h"
#include "paymethod/paginas_codigo.h"
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/ui/dbctrls.h"

void LigaSafra(TF_Titulo_Pagar_Detalhe_Modalidade &J)
{
    const QString nome = NomeNaAba(AbaDeNome("tabSafra"), TTipoPagina::Credito, TPapel::CODIGO_COMPENSACAO);
    dynamic_cast<TDBRadioGroup *>(J.Controle(nome))->OnChange = [&J](TObject *) {
        CamaraCompensacaoBanrisul(J.Janela());
    };
}
