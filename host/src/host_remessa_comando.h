#pragma once
// korva-host remessa --banco BANK --pagamento N [--dir DIR] [--yes] [--reenviar]: one
// remittance export on the host database, its outcome reported truthfully.
#include "host_saida.h"
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

class HostDatabase;

// The remittance entries of the bank registry.
std::span<const BancoExportacao> BancosRemessa();
// Every demo batch of the registry with its generator's key, in batch order.
std::vector<RemessaDemo> RemessasDemo();

// The export of a bank's remittance ("bradesco" -> ex_gera_pagamento_eletronico_bradesco);
// null for a bank without a generator.
const char *ExportacaoRemessa(const QString &banco);

// The generator of a batch of that bank and layout: the bank's own, else the one of any
// bank for that layout; null when none writes it.
const BancoExportacao *GeradorDoLote(int codigoBanco, const QString &leiaute);

struct OpcoesRemessa {
    QString Diretorio;               // this run's remittance directory, in place of the account's
    bool Reenviar = false;           // a batch already sent is written again
    const char *Comando = "remessa"; // the command whose messages the run's are
};
// The files that remittance runs killed on the way left hidden in the folder the account's
// runs write in (this run's folder where one is given): a file whose batch was recorded
// gets its name, any other goes. What was done, one line each.
QStringList AcertaRemessasDeixadasHost(HostDatabase &host, double contaCorrente, const OpcoesRemessa &opcoes);

// Exit code 0 only when a verified file was written and the batch recorded as sent; every
// other outcome says on the terminal what happened and leaves the batch as it was.
// totalGerado, when given, receives the amount the file was written with; arquivoEnviado the
// file the run put in the folder, as it stands there.
int ProcessaRemessaHost(HostDatabase &host, const QString &banco, double pagamento, const OpcoesRemessa &opcoes,
                        double *totalGerado = nullptr, QString *arquivoEnviado = nullptr);
