#include "payfiles/remessa_registro.h"

bool TBancoRemessa::Serve(int codigoBanco, const QString &leiaute) const
{
    return (CodigoBanco == 0 || CodigoBanco == codigoBanco) && (!Leiaute || leiaute == QLatin1String(Leiaute));
}

namespace {
const TBancoRemessa kRegistro[] = {
#define KORVA_REMESSA(key, exportacao, motor, descricao, banco, leiaute, demo, legenda)                                \
    {key,                                                                                                              \
     banco,                                                                                                            \
     leiaute,                                                                                                          \
     []() -> const TVerificacaoRemessa & { return descricao().Verificacao; },                                          \
     [](const QString &modalidade) { return RegistrosDaModalidade(descricao(), modalidade); },                         \
     [] { return ModalidadesDescritas(descricao()); }},
#define KORVA_VERIFICACAO(banco, leiaute, verificacao)                                                                 \
    {nullptr,                                                                                                          \
     banco,                                                                                                            \
     leiaute,                                                                                                          \
     []() -> const TVerificacaoRemessa & { return Verificacao::verificacao; },                                         \
     [](const QString &) { return QStringList(); },                                                                    \
     [] { return QStringList(); }},
#include "korvafin/bancos.inc"
};
} // namespace

std::span<const TBancoRemessa> RegistroRemessa()
{
    return kRegistro;
}

const TBancoRemessa *RemessaDoBanco(int codigoBanco, const QString &leiaute)
{
    for (const TBancoRemessa &b : kRegistro)
        if (b.Chave && b.CodigoBanco == codigoBanco && b.Serve(codigoBanco, leiaute))
            return &b;
    for (const TBancoRemessa &b : kRegistro)
        if (b.Chave && b.CodigoBanco == 0 && b.Serve(codigoBanco, leiaute))
            return &b;
    return nullptr;
}

const TBancoRemessa *RemessaDaChave(const QString &chave)
{
    for (const TBancoRemessa &b : kRegistro)
        if (b.Chave && chave == QLatin1String(b.Chave))
            return &b;
    return nullptr;
}

QStringList RegistrosDaModalidadeRemessa(int codigoBanco, const QString &leiaute, const QString &modalidade)
{
    const TBancoRemessa *b = RemessaDoBanco(codigoBanco, leiaute);
    return b ? b->Registros(modalidade) : QStringList();
}

QStringList ModalidadesDaRemessa(int codigoBanco, const QString &leiaute)
{
    const TBancoRemessa *b = RemessaDoBanco(codigoBanco, leiaute);
    return b ? b->Modalidades() : QStringList();
}

LeiauteRemessa LeiautePorBanco(int codigoBanco, const QString &leiaute)
{
    for (const TBancoRemessa &b : kRegistro)
        if (b.Serve(codigoBanco, leiaute))
            return LeiauteDaVerificacao(codigoBanco, leiaute, b.Verificacao());
    return LeiauteDaVerificacao(codigoBanco, leiaute, Verificacao::PeloLeiaute);
}
