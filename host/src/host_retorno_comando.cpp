#include "host_retorno_comando.h"
#include "host_database.h"
#include "host_saida.h"
#include "korva_library.h"
#include "korvafin/host_retorno.h"
#include "platform/data/formatsettings.h"
#include "platform/exceptions.h"
#include <cstdio>

namespace {
const BancoExportacao bancos[] = {
#define KORVA_RETORNO(key, exportacao, motor, descricaoLeitor, descricao) {key, #exportacao, 0, nullptr, descricao},
#include "korvafin/bancos.inc"
};

QString celula(TField *f)
{
    if (f->IsNull())
        return QString();
    if (f->DataType() == ftDateTime || f->DataType() == ftDate)
        return f->AsDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    // Amounts as an accountant reads them: always two decimals.
    if (f->FieldName().startsWith(QLatin1String("VALOR"), Qt::CaseInsensitive))
        return FormatFloat(QStringLiteral("0.00"), f->AsFloat());
    return f->AsString();
}
} // namespace

std::span<const BancoExportacao> BancosRetorno()
{
    return bancos;
}

const char *ExportacaoRetorno(const QString &banco)
{
    return ProcuraExportacao(bancos, banco);
}

int ProcessaRetornoHost(HostDatabase &host, const QString &arquivo, const QString &banco)
{
    const char *exportacao = ExportacaoRetorno(banco);
    if (!exportacao) {
        std::fprintf(stderr, "korva-host retorno: no return reader for bank '%s' (one of: %s)\n", qPrintable(banco),
                     qPrintable(NomesBancos(bancos, ", ")));
        return 2;
    }
    host.WriteHandOver();
    KorvaLibrary lib;
    lib.DBSync(host.Session().get());

    auto F = std::make_unique<TF_Processar_Retorno>(nullptr);
    TF_Processar_Retorno *janela = F.get();
    janela->Edit2->SetText(arquivo);
    int codigo = 0;
    try {
        lib.Function<void (*)(TF_Processar_Retorno **)>(exportacao)(&janela);
    } catch (const EAbort &) {
        codigo = 1; // the reader showed its message and stopped
    } catch (const Exception &e) {
        std::fprintf(stderr, "korva-host retorno: %s\n", e.what());
        codigo = 1;
    }

    ImprimeLinha(QStringLiteral("%1: %2").arg(janela->Label8->Caption(), arquivo));
    ImprimeLinha(QStringLiteral("Agendamento %1, Processa Retorno %2")
                     .arg(janela->Agendamento)
                     .arg(janela->b_processa->Enabled() ? QStringLiteral("enabled") : QStringLiteral("disabled")));
    TQuery *q = janela->Q_Retorno;
    if (q->Active()) {
        static const struct {
            const char *campo;
            int largura;
        } colunas[] = {{"ID", 4},
                       {"SITUACAO", 10},
                       {"NUMERO_PAGAMENTO", 16},
                       {"NUMERO_TITULO", 13},
                       {"FORNECEDOR", 26},
                       {"CAMPO_TOTAL", 28},
                       {"VALOR_PAGAMENTO", 15},
                       {"DATA_VENCIMENTO", 15},
                       {"DATA_PAGAMENTO", 14},
                       {"IR1", 3},
                       {"IR2", 3},
                       {"FORMA_PAGAMENTO", 15},
                       {"AGENDAMENTO", 11}};
        QStringList cab;
        for (const auto &c : colunas)
            cab << QString::fromLatin1(c.campo).leftJustified(c.largura);
        ImprimeLinha(cab.join(u' '));
        q->First();
        while (!q->Eof()) {
            QStringList l;
            for (const auto &c : colunas)
                l << celula(q->FieldByName(QString::fromLatin1(c.campo))).leftJustified(c.largura);
            ImprimeLinha(l.join(u' '));
            q->Next();
        }
        ImprimeLinha(QStringLiteral("%1 rows").arg(q->RecordCount()));
    }
    F.reset();
    lib.LibExit();
    host.Session()->Rollback();
    return codigo;
}
