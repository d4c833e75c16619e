#pragma once
// The library's registry of remittance writers, from the bank registry
// (korvafin/bancos.inc): which writer a batch of a bank and layout goes out through, how the
// read-back check reads its file, and the forms of payment the writer's description writes.
#include "payfiles/remessa_cnab240.h"
#include "payfiles/remessa_posicional.h"
#include "payfiles/remessa_verificacao.h"
#include <QString>
#include <QStringList>
#include <span>

// The engines the registry's entries run on, and their descriptions.
#define KORVA_MOTOR_REMESSA_CNAB240 GeraRemessa240
#define KORVA_MOTOR_REMESSA_POSICIONAL GeraRemessaPosicional
using TDescricaoRemessa_CNAB240 = TDescricaoRemessa240;
using TDescricaoRemessa_POSICIONAL = TDescricaoRemessaPosicional;
// Every writer's description, as the registry names it.
#define KORVA_REMESSA(key, exportacao, motor, descricao, ...) const TDescricaoRemessa_##motor &descricao();
#include "korvafin/bancos.inc"

// One writer of the bank registry, or a bank the check knows without a writer of its own.
struct TBancoRemessa {
    const char *Chave;   // the registry's key; null for a bank without a writer
    int CodigoBanco;     // 0: any bank of the layout
    const char *Leiaute; // null: any layout of the bank
    const TVerificacaoRemessa &(*Verificacao)();
    // The records a payment row of a form of payment gets (empty: the file writes none).
    QStringList (*Registros)(const QString &modalidade);
    // The forms of payment the description names, in its order.
    QStringList (*Modalidades)();
    bool Serve(int codigoBanco, const QString &leiaute) const;
};

// Every entry, in the registry's order.
std::span<const TBancoRemessa> RegistroRemessa();
// The writer of a batch of this bank and layout, as the host would pick it (its bank's entry,
// else one for any bank of the layout); null when none writes it.
const TBancoRemessa *RemessaDoBanco(int codigoBanco, const QString &leiaute);
// The entry of that key; null when the registry has none.
const TBancoRemessa *RemessaDaChave(const QString &chave);

// What the payment-method capture checks its choices against: the records a payment row of
// this form of payment gets in the file of the bank and layout (segments "A", "B", "J-52"
// of a CNAB 240 file, the detail of a positional one), in writing order; empty when that
// file writes none for it or no writer serves the bank.
QStringList RegistrosDaModalidadeRemessa(int codigoBanco, const QString &leiaute, const QString &modalidade);
// The forms of payment the writer of that bank and layout names.
QStringList ModalidadesDaRemessa(int codigoBanco, const QString &leiaute);
