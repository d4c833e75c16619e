#pragma once
// The remittance run on the host's windows: what a run asks its user while it runs, through
// the confirmation window, and the run's result shown once it is over. The runs themselves
// open no box.
#include "payfiles/remessa_execucao.h"
#include <exception>
#include <functional>
#include <optional>

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// The questions of a run on the confirmation window: an existing file's warning, then its
// OpenDialog1 opened on that path.
class TPerguntasJanelaRemessa : public TPerguntasRemessa {
public:
    explicit TPerguntasJanelaRemessa(TF_Enviar_Pagamento_Banco_Senha *F_Senha) : senha_(F_Senha) {}
    std::optional<QString> OutroArquivo(const QString &caminho) override;

private:
    TF_Enviar_Pagamento_Banco_Senha *senha_;
};

// Shows a run's result: the problem report's preview (owned by the batch window), then each
// message in its box with an OK button. Then the failure that stopped the run goes on to the
// host, or a cancelled run ends with the silent abort.
void ConcluiRemessa(TF_Enviar_Pagamento_Banco *F_Pagamento, const TResultadoRemessa &resultado,
                    const std::exception_ptr &falha = {});

// One run of a generator on the host's windows: the run made here and run with the
// confirmation window's questions, then its result shown while the run (and the file it
// holds out of sight) still stands.
void ExecutaNaJanela(TF_Enviar_Pagamento_Banco *F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha,
                     const std::function<void(TPerguntasRemessa &, TExecucaoRemessa &)> &executa);
