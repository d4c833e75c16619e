#pragma once
// korva-host retorno FILE --banco BANK: a return window filled by the library's reader
// on the host database, its rows printed as a table.
#include "host_saida.h"
#include <QStringList>
#include <span>

class HostDatabase;

// The return readers of the bank registry.
std::span<const BancoExportacao> BancosRetorno();

// The export that reads a bank's return files ("brasil" -> ex_processar_retorno_brasil);
// null for a bank without a reader.
const char *ExportacaoRetorno(const QString &banco);
// Runs the reader on the host's session (the library loaded and handed over here) and
// prints the window's caption, flags and rows. Returns the process exit code.
int ProcessaRetornoHost(HostDatabase &host, const QString &arquivo, const QString &banco);
