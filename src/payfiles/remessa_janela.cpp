#include "payfiles/remessa_janela.h"
#include "korvafin/host_pagamento.h"
#include "payfiles/u_relatorio_log_remessa_pagfor.h"
#include "platform/data/tfield.h"
#include "platform/data/tquery.h"
#include "platform/exceptions.h"
#include "platform/ui/dialogs.h"

std::optional<QString> TPerguntasJanelaRemessa::OutroArquivo(const QString &caminho)
{
    MessageDlg(QStringLiteral("O arquivo ") + caminho +
                   QStringLiteral(" já existe no diretório! Por favor, digite outro nome!"),
               mtWarning, mbOK);
    senha_->OpenDialog1->FileName = caminho;
    if (!senha_->OpenDialog1->Execute())
        return std::nullopt;
    return senha_->OpenDialog1->FileName;
}

namespace {
// The problems logged, on the batch's three caption lines.
void MostraRelatorioProblemas(TF_Enviar_Pagamento_Banco *F)
{
    TF_Relatorio_Log_Remessa_Pagfor *r = nullptr;
    try {
        r = new TF_Relatorio_Log_Remessa_Pagfor(F);
        F_Relatorio_Log_Remessa_Pagfor = r;
        const TQuery *pag = F->Q_Pagamento;
        r->QRLabel2->Caption =
            QStringLiteral("Empresa: ") + pag->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))->AsString();
        r->QRLabel11->Caption =
            QStringLiteral("Número Pagamento: ") + pag->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->AsString();
        r->QRLabel3->Caption =
            QStringLiteral("Data Pagamento: ") + pag->FieldByName(QStringLiteral("DATA_PAGAMENTO"))->AsString();
        r->Q_Relatorio->Close();
        r->Q_Relatorio->Open();
        r->Preview();
    } catch (...) {
        // Whatever failed, the run is cancelled all the same.
    }
    delete r;
    F_Relatorio_Log_Remessa_Pagfor = nullptr;
}
} // namespace

void ConcluiRemessa(TF_Enviar_Pagamento_Banco *F, const TResultadoRemessa &r, const std::exception_ptr &falha)
{
    if (r.RelatorioProblemas)
        MostraRelatorioProblemas(F);
    for (const TResultadoRemessa::Mensagem &m : r.Mensagens)
        MessageDlg(m.Texto, m.Caixa == TResultadoRemessa::Tipo::Erro ? mtError : mtInformation, mbOK);
    if (falha)
        std::rethrow_exception(falha);
    if (r.Cancelada)
        Abort();
}

void ExecutaNaJanela(TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S,
                     const std::function<void(TPerguntasRemessa &, TExecucaoRemessa &)> &executa)
{
    TExecucaoRemessa run;
    TPerguntasJanelaRemessa perguntas(S);
    S->ArquivoEnviado.clear();
    std::exception_ptr falha;
    try {
        executa(perguntas, run);
    } catch (...) {
        // What the run told before it failed is shown first, as it happened.
        falha = std::current_exception();
    }
    if (run.ArqRemessa.Publicado())
        S->ArquivoEnviado = run.ArqRemessa.Path();
    ConcluiRemessa(F, run.Resultado, falha);
}
