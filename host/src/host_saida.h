#pragma once
// What korva-host's commands share: a line on the terminal, and the export that serves a bank.
#include <QString>
#include <span>

void ImprimeLinha(const QString &s);

// One entry of the bank registry (korvafin/bancos.inc) as the host's commands use it.
struct BancoExportacao {
    const char *nome; // --banco
    const char *exportacao;
    // The batches the export writes: their bank and layout (0 and null: any).
    int codigoBanco = 0;
    const char *leiaute = nullptr;
    const char *descricao = "";
};

// A demo batch and the key of the generator that writes it.
struct RemessaDemo {
    const char *banco; // --banco
    int lote;
};

// The entry named for the bank (any case), or null when none serves it.
const BancoExportacao *ProcuraBanco(std::span<const BancoExportacao> bancos, const QString &banco);
// The keys of the entries, in registry order, joined by sep.
QString NomesBancos(std::span<const BancoExportacao> bancos, const char *sep);
// Its export, or null.
const char *ProcuraExportacao(std::span<const BancoExportacao> bancos, const QString &banco);
