#pragma once
// What korva-host's commands share: a line on the terminal, and the export that serves a bank.
#include <QString>
#include <span>

void ImprimeLinha(const QString &s);

struct BancoExportacao {
    const char *nome;
    const char *exportacao;
    // The batches the export writes: their bank and layout (0 and null: any).
    int codigoBanco = 0;
    const char *leiaute = nullptr;
};

// The entry named for the bank (any case), or null when none serves it.
const BancoExportacao *ProcuraBanco(std::span<const BancoExportacao> bancos, const QString &banco);
// Its export, or null.
const char *ProcuraExportacao(std::span<const BancoExportacao> bancos, const QString &banco);
