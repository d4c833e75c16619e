#include "host_impressao_comando.h"

#include "host_database.h"
#include "host_nota_faturada.h"
#include "host_saida.h"
#include "korva_library.h"
#include "platform/data/tfield.h"
#include "platform/exceptions.h"
#include "platform/matrixprint/rdprint.h"
#include "platform/ui/dialogs.h"

#include <QTextStream>
#include <cstdio>

namespace {

struct Modelo {
    const char *nome;
    const char *exportacao;
};

const Modelo kBoletos[] = {{"banco-do-brasil", "ex_imprime_boletos_nota_saida_banco_do_brasil"},
                           {"bradesco", "ex_imprime_boletos_nota_saida_bradesco"},
                           {"credinosp", "ex_imprime_boletos_nota_saida_credinosp"},
                           {"real", "ex_imprime_boletos_nota_saida_real"},
                           {"mirandol", "ex_impressao_boleto_mirandol"}};
const Modelo kDuplicatas[] = {{"kastelmor", "ex_impressao_duplicata_kastelmor"},
                              {"telvora", "ex_impressao_duplicata_telvora"}};

template <std::size_t N>
const Modelo *Procura(const Modelo (&modelos)[N], const QString &nome)
{
    for (const Modelo &m : modelos)
        if (nome.compare(QLatin1String(m.nome), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

template <std::size_t N>
QString Nomes(const Modelo (&modelos)[N])
{
    QStringList l;
    for (const Modelo &m : modelos)
        l << QLatin1String(m.nome);
    return l.join(QStringLiteral(", "));
}

void Erro(const char *comando, const QString &texto)
{
    std::fflush(stdout);
    std::fprintf(stderr, "korva-host %s: %s\n", comando, texto.toLocal8Bit().constData());
}

// The print set-up and the input box of a printing run, on the terminal; every other
// dialog goes to the service that was there.
class DialogosImpressao : public TDialogService {
public:
    explicit DialogosImpressao(bool confirma) : confirma_(confirma), anterior_(SetDialogService(this)) {}
    ~DialogosImpressao() override { SetDialogService(anterior_); }
    DialogosImpressao(const DialogosImpressao &) = delete;
    DialogosImpressao &operator=(const DialogosImpressao &) = delete;

    TDialogAnswer Ask(const TDialogRequest &r) override
    {
        if (r.Kind == TDialogKind::PrinterSetup) {
            const QString destino = r.Value.isEmpty() ? QStringLiteral("a impressora padrão") : r.Value;
            if (confirma_) {
                ImprimeLinha(QStringLiteral("Impressão enviada para %1.").arg(destino));
                return {mrOk, {}};
            }
            const bool sim = Le(QStringLiteral("Imprimir em %1? (s/n) ").arg(destino)).toLower().startsWith(u's');
            return {sim ? mrOk : mrCancel, {}};
        }
        if (r.Kind == TDialogKind::Input) {
            if (confirma_) {
                ImprimeLinha(QStringLiteral("%1: %2").arg(r.Caption, r.Value));
                return {mrOk, r.Value};
            }
            const QString t = Le(QStringLiteral("%1 [%2]: ").arg(r.Caption, r.Value));
            return {mrOk, t.isEmpty() ? r.Value : t};
        }
        return anterior_ ? anterior_->Ask(r) : TDialogAnswer{};
    }
    bool RunModal(TForm *form) override { return anterior_ && anterior_->RunModal(form); }
    bool ShowsWindows() const override { return false; }

private:
    static QString Le(const QString &pergunta)
    {
        ImprimeLinha(pergunta);
        std::fflush(stdout);
        QTextStream in(stdin);
        return in.readLine().trimmed();
    }
    bool confirma_;
    TDialogService *anterior_;
};

// The boleto number, boleto mark and duplicata mark of each listed receivable.
void ImprimeMarcas(OracleSqliteConnection &s, const QString &filtro, const QList<double> &numeros)
{
    for (double n : numeros) {
        const SqlResult r = s.Execute(
            QStringLiteral("select t.sequencial_titulo_receber, t.numero_titulo, nvl(t.numero_titulo_banco, '-'), "
                           "t.situacao, t.situacao_duplicata from korva_fin.titulo_receber t ") +
                filtro,
            {{QStringLiteral("n"), ftFloat, n}});
        if (r.Rows.isEmpty())
            ImprimeLinha(QStringLiteral("  %1  (sem títulos)").arg(n, 0, 'f', 0));
        for (const auto &l : r.Rows)
            ImprimeLinha(QStringLiteral("  título %1  %2  boleto %3  situação %4  duplicata %5")
                             .arg(l[0].toString(), l[1].toString(), l[2].toString(), l[3].toString(), l[4].toString()));
    }
}

// Runs one export; the session's work is committed only when it ended normally.
template <class Chamada>
int Executa(const char *comando, HostDatabase &host, bool confirma, Chamada chamada)
{
    host.WriteHandOver();
    KorvaLibrary lib;
    lib.DBSync(host.Session().get());
    int codigo = 0;
    {
        DialogosImpressao dialogos(confirma);
        try {
            chamada(lib);
            host.Session()->Commit();
        } catch (const EAbort &) {
            host.Session()->Rollback();
            Erro(comando, QStringLiteral("run cancelled; nothing more marked"));
            codigo = 1;
        } catch (const Exception &e) {
            host.Session()->Rollback();
            Erro(comando, e.Message);
            codigo = 1;
        }
    }
    lib.LibExit();
    host.Session()->Rollback();
    return codigo;
}

} // namespace

QString ModelosBoletos()
{
    return Nomes(kBoletos);
}

QString ModelosDuplicatas()
{
    return Nomes(kDuplicatas);
}

int ImprimeBoletosHost(HostDatabase &host, const OpcoesImpressao &opcoes)
{
    const Modelo *m = Procura(kBoletos, opcoes.Modelo);
    if (!m) {
        Erro("boletos", QStringLiteral("no boleto layout '%1' (%2)").arg(opcoes.Modelo, ModelosBoletos()));
        return 2;
    }
    SqlConnection *s = host.Session().get();
    ListaClausulaIn(s, 2, opcoes.Numeros);
    const int codigo = Executa("boletos", host, opcoes.Confirma, [&](const KorvaLibrary &lib) {
        ImpressaoBoletos boletos(s, opcoes.Primeiro);
        TDataSet *ds = boletos.Q_Impressao_Boleto;
        lib.Function<void (*)(TDataSet **, TRDprint **)>(m->exportacao)(&ds, &boletos.RDprint1);
    });
    ImprimeMarcas(*host.Session(), QStringLiteral("where t.sequencial_titulo_receber = :n"), opcoes.Numeros);
    return codigo;
}

int ImprimeDuplicatasHost(HostDatabase &host, const OpcoesImpressao &opcoes)
{
    const Modelo *m = Procura(kDuplicatas, opcoes.Modelo);
    if (!m) {
        Erro("duplicatas", QStringLiteral("no duplicata form '%1' (%2)").arg(opcoes.Modelo, ModelosDuplicatas()));
        return 2;
    }
    const bool notas = opcoes.Modelo.compare(QLatin1String("kastelmor"), Qt::CaseInsensitive) == 0;
    SqlConnection *s = host.Session().get();
    ListaClausulaIn(s, notas ? 0 : 2, opcoes.Numeros);
    const int codigo = Executa("duplicatas", host, opcoes.Confirma, [&](const KorvaLibrary &lib) {
        NotaFaturada nota(s);
        lib.Function<void (*)(TF_Nota_Faturada **)>(m->exportacao)(&nota.F_Nota_Faturada);
    });
    ImprimeMarcas(*host.Session(),
                  notas
                      ? QStringLiteral("where t.sequencial_titulo_receber in (select r.sequencial_titulo_receber from "
                                       "korva_fin.relacionamento_titulo_receber r join korva_mat.nota_saida nf on "
                                       "nf.sequencial_nota_saida = r.sequencial_nota_saida or "
                                       "nf.sequencial_romaneio = r.sequencial_romaneio where nf.sequencial_nota_saida "
                                       "= :n) order by t.sequencial_titulo_receber")
                      : QStringLiteral("where t.sequencial_titulo_receber = :n"),
                  opcoes.Numeros);
    return codigo;
}
