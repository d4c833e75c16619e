// Fuzz target of the return readers' line parsing: any bytes as a return file, read by
// every CNAB 240 reader of the bank registry against a batch in memory. A conversion error or the refusal
// of a remittance file is an answer; anything else (a crash, a sanitizer report, an
// exception of another kind, a row for an item that is not in the batch) is a fault.
#include "platform/exceptions.h"
#include "returns/retornocnab240.h"
#include <cstdint>
#include <cstdlib>

namespace {
struct Lote : TDestinoRetorno {
    QString CaminhoArquivo() override { return {}; }
    void LimparRetorno() override {}
    void DefinirLegenda(const QString &) override {}
    void DefinirAgendamento(int v) override
    {
        if (v != 0 && v != 1)
            std::abort();
    }
    void HabilitarProcessa(bool) override {}
    void Aviso(const QString &) override {}
    // Items 1..999 with an even number are in the batch.
    bool LocalizarItem(const QString &, qint64 s, TItem &item) override
    {
        if (s < 0 || s > 999 || s % 2)
            return false;
        item.SequencialTituloPagar = s + 10000;
        item.IdTituloPagarModalidade = s + 20000;
        return true;
    }
    void AdicionarLinha(const TLinhaRetorno &l) override
    {
        // A row is only ever made for an item of the batch, and carries that item.
        const qint64 titulo = l.Value(crNUMERO_TITULO).toString().toLongLong();
        const qint64 modalidade = l.Value(crID_TITULO_PAGAR_MODALIDADE).toLongLong();
        if (titulo < 10000 || titulo > 10999 || titulo % 2 || modalidade != titulo + 10000)
            std::abort();
        const QString s = l.Value(crSITUACAO).toString();
        if (l.Touched(crSITUACAO) && s != QLatin1String("OK") && s != QLatin1String("REJEITADO"))
            std::abort();
        if (l.Value(crCAMPO_TOTAL).toString().size() > 51)
            std::abort();
    }
    void PrimeiraLinha() override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TArquivoRetorno arquivo = TArquivoRetorno::DeBytes(bytes);
    // Every CNAB 240 reader of the bank registry.
    const TDescricaoRetorno *leitores[] = {
#define KORVA_RETORNO_CNAB240(descricao) &descricao(),
#define KORVA_RETORNO(key, exportacao, motor, descricao, ...) KORVA_RETORNO_##motor(descricao)
#include "korvafin/bancos.inc"
    };
    for (const TDescricaoRetorno *d : leitores) {
        Lote lote;
        try {
            LerDetalhesCNAB240(*d, arquivo, lote);
        } catch (const EConvertError &) {
        } catch (const EAbort &) {}
    }
    return 0;
}
