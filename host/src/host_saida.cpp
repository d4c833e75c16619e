#include "host_saida.h"
#include <cstdio>

void ImprimeLinha(const QString &s)
{
    std::fputs(s.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
}

const char *ProcuraExportacao(std::span<const BancoExportacao> bancos, const QString &banco)
{
    for (const BancoExportacao &b : bancos)
        if (banco.compare(QLatin1String(b.nome), Qt::CaseInsensitive) == 0)
            return b.exportacao;
    return nullptr;
}
