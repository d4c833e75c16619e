#pragma once
// korva-host remessa --banco BANK --pagamento N [--dir DIR] [--yes]: one remittance
// export on the host database, its questions answered on the terminal.
#include <QString>

class HostDatabase;

// The export of a bank's remittance ("bradesco" -> ex_gera_pagamento_eletronico_bradesco);
// null for a bank without a generator.
const char *ExportacaoRemessa(const QString &banco);
// totalGerado, when given, receives the amount the file was written with.
int ProcessaRemessaHost(HostDatabase &host, const QString &banco, double pagamento, const QString &dir, bool sim,
                        double *totalGerado = nullptr);
