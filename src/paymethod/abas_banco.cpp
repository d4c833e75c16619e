// The names of a tab's controls and the tab of a bank, read from the descriptions
// (abas_banco_lista.cpp).
#include "paymethod/abas_banco.h"

#include "paymethod/campos_pagina.h"

#include "platform/exceptions.h"

#include <QByteArray>

#include <algorithm>
#include <set>

// The list of roles is expanded into one case each, with the enumerator's own spelling as text, so
// a role added to KORVA_PAPEIS_ABA needs no change here.
const char *TextoPapel(TPapel Papel)
{
    switch (Papel) {
#define KORVA_PAPEL(P)                                                                                                 \
    case TPapel::P: return #P;
        KORVA_PAPEIS_ABA(KORVA_PAPEL)
#undef KORVA_PAPEL
    }
    return "";
}

// The comparison is exact: "CNAB 240" serves Cnab240, and any other text, even an empty one,
// serves OutroLeiaute. A tab marked Qualquer takes them all.
bool LeiauteServe(TLeiauteAba Leiaute, const QString &LeiauteBanco)
{
    switch (Leiaute) {
    case TLeiauteAba::Cnab240: return LeiauteBanco == QLatin1String("CNAB 240");
    case TLeiauteAba::OutroLeiaute: return LeiauteBanco != QLatin1String("CNAB 240");
    case TLeiauteAba::Qualquer: break;
    }
    return true;
}

bool AbaServe(const TAbaBanco &Aba, int Banco, const QString &Leiaute)
{
    return Aba.Banco == Banco && LeiauteServe(Aba.Leiaute, Leiaute);
}

// The first match wins, so the order of AbasBanco counts: a tab for any layout placed before a
// more specific one of the same bank would hide it. Null means that no tab serves.
const TAbaBanco *AbaDoBanco(int Banco, const QString &Leiaute)
{
    for (const TAbaBanco &a : AbasBanco())
        if (AbaServe(a, Banco, Leiaute))
            return &a;
    return nullptr;
}

// Looks at all the bank's tabs whatever their layout; one read from the database is enough.
bool ModalidadesDoBancoDeDados(int Banco)
{
    return std::any_of(AbasBanco().begin(), AbasBanco().end(), [Banco](const TAbaBanco &a) {
        return a.Banco == Banco && a.Fonte == TFonteModalidades::BancoDeDados;
    });
}

QString NomePadraoAba(const TAbaBanco &Aba, TTipoPagina Pagina, const char *Padrao)
{
    QString p = QString::fromLatin1(Padrao);
    // The # becomes "Doc" on the DOC page and disappears on the others.
    p.replace(QLatin1Char('#'), Pagina == TTipoPagina::Doc ? QStringLiteral("Doc") : QString());
    const QString sufixo = QString::fromLatin1(Aba.Sufixo);
    // With suffix Unb, "dbeValor%" gives dbeValorUnb; a name without % gets the suffix at its end.
    return p.contains(QLatin1Char('%')) ? p.replace(QLatin1Char('%'), sufixo) : p + sufixo;
}

// Looks only at the tab's own list, not at the names in .Boleto and .Contas nor at the standard
// ones, so false doesn't mean that the field has no name.
bool NomeProprio(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel, TParteCampo Parte)
{
    return std::any_of(Aba.Nomes.begin(), Aba.Nomes.end(),
                       [&](const TNomeCampo &n) { return n.Pagina == Pagina && n.Papel == Papel && n.Parte == Parte; });
}

namespace {
QString Nome(const char *Nome)
{
    return Nome ? QString::fromLatin1(Nome) : QString();
}

QString NomeDoLed(const TLedAba &Led)
{
    return Nome(Led.Led);
}
} // namespace

// Answers for the controls that a tab describes in .Boleto and .Contas. An empty result lets
// NomeNaAba go on to its other sources.
QString NomeDeEntrada(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel)
{
    if (Pagina == TTipoPagina::Titulo) {
        switch (Papel) {
        case TPapel::CODIGO_BARRA: return Nome(Aba.Boleto.Edit);
        case TPapel::LAYOUT: return Nome(Aba.Boleto.Layout);
        case TPapel::LimpaCodigo: return Nome(Aba.Boleto.Limpa);
        case TPapel::Led: return NomeDoLed(Aba.Boleto.Led);
        default: return {};
        }
    }
    const TContasAba &c = Aba.Contas;
    // The bar-code edit stands for the whole group: without it the other names in .Contas are
    // ignored.
    if (Pagina != TTipoPagina::ContasTributos || !c.Edit)
        return {};
    switch (Papel) {
    case TPapel::LAYOUT: return Nome(c.Grupo);
    case TPapel::CODIGO_BARRA_BOLETO: return Nome(c.Edit);
    // The first block may have a name of its own; otherwise it is numbered from the common
    // pattern, as the other three are.
    case TPapel::LINHA_DIGITAVEL_BLOCO1: return Nome(c.Bloco1 ? c.Bloco1 : c.Blocos).arg(1);
    case TPapel::LINHA_DIGITAVEL_BLOCO2: return Nome(c.Blocos).arg(2);
    case TPapel::LINHA_DIGITAVEL_BLOCO3: return Nome(c.Blocos).arg(3);
    case TPapel::LINHA_DIGITAVEL_BLOCO4: return Nome(c.Blocos).arg(4);
    case TPapel::DATA_VENCIMENTO_BOLETO: return Nome(c.Vencimento);
    case TPapel::VALOR: return Nome(c.Valor);
    case TPapel::LimpaCodBar: return Nome(c.LimpaCodBar);
    case TPapel::LimpaLinha: return Nome(c.LimpaLinha);
    case TPapel::Led: return NomeDoLed(c.Led);
    default: return {};
    }
}

// Three sources in order: the entry controls, the tab's own names, then the page's standard fields
// with the suffix. An empty result means that the tab has no such field.
QString NomeNaAba(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel, TParteCampo Parte)
{
    // Labels skip this step, since NomeDeEntrada knows only controls; otherwise the label of the
    // bar code would get the name of its edit.
    if (Parte == TParteCampo::Controle)
        if (QString entrada = NomeDeEntrada(Aba, Pagina, Papel); !entrada.isEmpty())
            return entrada;
    for (const TNomeCampo &n : Aba.Nomes)
        if (n.Pagina == Pagina && n.Papel == Papel && n.Parte == Parte)
            return QString::fromLatin1(n.Nome);
    for (const TCampoPagina &c : CamposDaPagina(Pagina, Aba.Fonte == TFonteModalidades::BancoDeDados))
        if (c.Papel == Papel) {
            // The first field with the role decides: if it has no name for this part, the search
            // ends with an empty one.
            const char *padrao = Parte == TParteCampo::Rotulo ? c.Rotulo : c.Nome;
            return padrao && *padrao ? NomePadraoAba(Aba, Pagina, padrao) : QString();
        }
    return {};
}

// For callers that need a name and keep it as a bare pointer, such as the rules; a missing one
// throws here.
const char *NomeFixoNaAba(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel, TParteCampo Parte)
{
    const QString nome = NomeNaAba(Aba, Pagina, Papel, Parte);
    if (nome.isEmpty())
        throw Exception(QStringLiteral("A aba %1 não tem o campo %2")
                            .arg(QLatin1String(Aba.Nome), QLatin1String(TextoPapel(Papel))));
    // Nodes of a set never move: the text stays where it was given.
    static std::set<QByteArray> guardados;
    // A name asked for again finds the entry already stored, so the set grows only with new names
    // and equal ones share a pointer.
    return guardados.insert(nome.toLatin1()).first->constData();
}

const char *PaginaDaAba(const TAbaBanco &Aba, TTipoPagina Pagina)
{
    for (const TPaginaBanco &p : Aba.PaginasBanco)
        if (p.Tipo == Pagina)
            return p.Nome;
    return nullptr;
}

// Throws for an unknown name, unlike AbaDoBanco and PaginaDaAba, which return null, so the
// reference is always good.
const TAbaBanco &AbaDeNome(const char *Nome)
{
    for (const TAbaBanco &a : AbasBanco())
        if (qstrcmp(a.Nome, Nome) == 0)
            return a;
    throw Exception(QStringLiteral("A janela de modalidade não tem a aba %1").arg(QLatin1String(Nome)));
}

// Null when the tab gives no items for the field; the list itself is not copied.
const std::vector<TOpcaoModalidade> *ItensAba(const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel)
{
    for (const TItensCampo &i : Aba.Itens)
        if (i.Pagina == Pagina && i.Papel == Papel)
            return i.Itens;
    return nullptr;
}

std::vector<TChavePixAba> ChavesPixDasAbas()
{
    std::vector<TChavePixAba> l;
    for (const TAbaBanco &a : AbasBanco())
        for (const TNomeCampo &n : a.Nomes)
            if (n.Papel == TPapel::CHAVE_PIX && n.Parte == TParteCampo::Controle)
                l.push_back({&a, n.Pagina, QString::fromLatin1(n.Nome), NomeNaAba(a, n.Pagina, TPapel::TIPO_CHAVE)});
    return l;
}

QString NomeRazaoFavorecido(const TAbaBanco &Aba)
{
    // Sofisa gives edtSofisaFavorecido; Unibanco, which sets none, gets dbeRazaoFavorecidoUnb. The
    // page passed has no effect, as the pattern has no #.
    return Aba.Favorecido.Razao ? QString::fromLatin1(Aba.Favorecido.Razao)
                                : NomePadraoAba(Aba, TTipoPagina::Credito, "dbeRazaoFavorecido%");
}

QString NomeValorFavorecido(const TAbaBanco &Aba)
{
    return Aba.Favorecido.Valor ? QString::fromLatin1(Aba.Favorecido.Valor)
                                : NomePadraoAba(Aba, TTipoPagina::Credito, "dbeValor%");
}

QString NomeCnpjCpfFavorecido(const TAbaBanco &Aba)
{
    return Aba.Favorecido.CnpjCpf ? QString::fromLatin1(Aba.Favorecido.CnpjCpf)
                                  : NomePadraoAba(Aba, TTipoPagina::Credito, "dbeCnpjCpfFavorecido%");
}
