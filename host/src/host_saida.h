#pragma once
// What korva-host's commands share: a line on the terminal, and the export that serves a bank.
#include <QString>
#include <span>

void ImprimeLinha(const QString &s);

struct BancoExportacao {
    const char *nome;
    const char *exportacao;
};

// The export named for the bank (any case), or null when none serves it.
const char *ProcuraExportacao(std::span<const BancoExportacao> bancos, const QString &banco);
