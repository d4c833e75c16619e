// The registry of the payment-method window's tabs: one line a bank and layout, in the order
// the window sets them. Each tab's description, rules, choices and code are its bank's file
// (AbaBrasil in aba_brasil.cpp, ...).
#include "paymethod/abas_banco.h"

#include "paymethod/escolhas_modalidade.h"

// clang-format off
#define KORVA_ABAS_REGISTRADAS(X) \
    X(AbaBrasil) \
    X(AbaSantander) \
    X(AbaBanrisul) \
    X(AbaPagFor) \
    X(AbaBradescoCnab240) \
    X(AbaItau) \
    X(AbaReal) \
    X(AbaHsbc) \
    X(AbaUnibanco) \
    X(AbaCitibank) \
    X(AbaSofisa) \
    X(AbaSicoob) \
    X(AbaSafra)
// clang-format on

#define KORVA_DECLARA_ABA(A) TAbaBanco A();
KORVA_ABAS_REGISTRADAS(KORVA_DECLARA_ABA)
#undef KORVA_DECLARA_ABA

namespace {
// A tab whose list has its own entries offers those its bank's remittance file writes.
TAbaBanco Completa(TAbaBanco Aba)
{
    if (Aba.Escolhas && Aba.Modalidades.empty())
        Aba.Modalidades = ModalidadesOferecidas(Aba);
    return Aba;
}

// Built on first use: the modality lists ask the bank registry what each file writes.
std::deque<TAbaBanco> &Abas()
{
#define KORVA_ABA(A) A(),
    static std::deque<TAbaBanco> abas = {KORVA_ABAS_REGISTRADAS(KORVA_ABA)};
#undef KORVA_ABA
    // Each list of the window's own offers what its bank's remittance file writes.
    static const bool completas = [] {
        for (TAbaBanco &a : abas)
            a = Completa(std::move(a));
        return true;
    }();
    (void)completas;
    return abas;
}
} // namespace

const std::deque<TAbaBanco> &AbasBanco()
{
    return Abas();
}

namespace {
int geracao = 0;
}

int GeracaoAbas()
{
    return geracao;
}

TRegistroAba::TRegistroAba(TAbaBanco Aba)
{
    Abas().push_back(Completa(std::move(Aba)));
    ++geracao;
}

TRegistroAba::~TRegistroAba()
{
    Abas().pop_back();
    ++geracao;
}

const TAbaBanco &TRegistroAba::Aba() const
{
    return Abas().back();
}
