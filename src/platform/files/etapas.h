#pragma once
// The named steps of a send (its batch held, its commit, its file named, its check), where a
// test holds one run while another goes. In the process through DefineEtapas; in a run
// started by a test through the environment: KORVA_ETAPA names the step, KORVA_ETAPA_FIFO a
// folder with two fifos the test holds open: at that step the run opens "segue", writes the
// step's name to "chegou", then waits until the test closes "segue". Without either nothing
// waits.
#include <QString>
#include <functional>

void Etapa(const char *nome);
// The process's own holder (null: the environment's, if any).
void DefineEtapas(std::function<void(const QString &nome)> etapa);
