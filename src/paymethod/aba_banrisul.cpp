// Banrisul's tab: the PIX choice of its credit page and the save's PIX checks.
#include "paymethod/abas_banco.h"
#include "paymethod/codigo_abas.h"
#include "paymethod/paginas_codigo.h"
#include "paymethod/regras_modalidade.h"
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/ui/dbctrls.h"

namespace {
TControl *ControleCredito(TF_Titulo_Pagar_Detalhe_Modalidade &J, TPapel Papel)
{
    return J.Controle(NomeNaAba(AbaDeNome("tabBanrisul"), TTipoPagina::Credito, Papel));
}
} // namespace

void LigaBanrisul(TF_Titulo_Pagar_Detalhe_Modalidade &J)
{
    ConfereControlesBanrisul(J.Janela());
    dynamic_cast<TDBRadioGroup *>(ControleCredito(J, TPapel::CODIGO_COMPENSACAO))->OnChange = [&J](TObject *) {
        CamaraCompensacaoBanrisul(J.Janela());
    };
    // The key type's click beside the key-length change every PIX group has.
    auto *tipo = dynamic_cast<TDBRadioGroup *>(ControleCredito(J, TPapel::TIPO_CHAVE));
    tipo->OnChange = [&J, tamanho = tipo->OnChange](TObject *s) {
        tamanho(s);
        TipoChavePixBanrisul(J.Janela());
    };
}

void ConfereGravacaoBanrisul(TF_Titulo_Pagar_Detalhe_Modalidade &J)
{
    const QString modalidade = CampoRegistro(J, "MODALIDADE_PAGAMENTO")->AsString();
    if (CamaraBanrisulPix(J.Janela()) && modalidade != u"45")
        RecusaSomentePix();
    if (modalidade != u"45")
        return;
    auto *tipo = dynamic_cast<TDBRadioGroup *>(ControleCredito(J, TPapel::TIPO_CHAVE));
    auto *chave = dynamic_cast<TDBMemo *>(ControleCredito(J, TPapel::CHAVE_PIX));
    const int item = tipo ? tipo->ItemIndex() : -1;
    if (item < 0)
        RecusaPix(QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o "
                                 "campo \"Tipo PIX\" prenchido! Por favor verifique"));
    if (item < 4 && (!chave || chave->Text().trimmed().isEmpty()))
        RecusaPix(QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o "
                                 "campo \"CHAVE PIX\" prenchido! Por favor verifique"));
}
