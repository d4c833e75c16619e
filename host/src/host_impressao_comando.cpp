#include "host_impressao_comando.h"

#include "host_database.h"
#include "host_nota_faturada.h"
#include "host_saida.h"
#include "korva_library.h"
#include "platform/data/tfield.h"
#include "platform/exceptions.h"
#include "platform/matrixprint/rdprint.h"
#include "platform/matrixprint/rdsaida.h"
#include "platform/matrixprint/rdvisualiza.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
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
    ErroComando(comando, texto);
}

// The print set-up and the input box of a printing run, on the terminal; every other
// dialog goes to the service that was there.
class DialogosImpressao : public TDialogService {
public:
    // semTela: why no window can be shown (empty when the run is on a display).
    DialogosImpressao(const char *comando, bool confirma, QString semTela)
        : comando_(comando), confirma_(confirma), semTela_(std::move(semTela)), anterior_(SetDialogService(this))
    {}
    ~DialogosImpressao() override { SetDialogService(anterior_); }
    DialogosImpressao(const DialogosImpressao &) = delete;
    DialogosImpressao &operator=(const DialogosImpressao &) = delete;

    TDialogAnswer Ask(const TDialogRequest &r) override
    {
        if (r.Kind == TDialogKind::PrinterSetup) {
            // What the settings preset is confirmed as it stands: the printer, the PDF file,
            // or the preview standing in for the printer.
            // A file that is there already (and not the printer's own, which it adds to) is
            // replaced: the confirmation says so.
            const QString destino = DestinoMatricial({r.Value, r.File}) +
                (!r.File.isEmpty() && r.ConfirmOverwrite && QFileInfo::exists(r.File)
                     ? QStringLiteral(" (o arquivo já existe e será substituído)")
                     : QString());
            if (confirma_) {
                ImprimeLinha(QStringLiteral("Imprimir %1: sim (--yes).").arg(destino));
                return {mrOk, r.Value, r.File};
            }
            const bool sim = Le(QStringLiteral("Imprimir %1? (s/n) ").arg(destino)).toLower().startsWith(u's');
            if (!sim)
                return {mrCancel, {}};
            return {mrOk, r.Value, r.File};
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
    bool RunModal(TForm *form) override
    {
        // The preview standing in for the printer is shown where a display answers; where
        // none does, the run says so and the preview is closed unseen.
        if (dynamic_cast<TRDVisualiza *>(form)) {
            if (semTela_.isEmpty()) {
                ++Visualizados;
                return false;
            }
            if (!semTelaDita_)
                Erro(comando_, QStringLiteral("a visualização precisa de uma tela: %1").arg(semTela_));
            semTelaDita_ = true;
            form->SetModalResult(mrCancel);
            form->TryCloseModal();
            return true;
        }
        return anterior_ && anterior_->RunModal(form);
    }
    // Only the preview's window ever appears, on a display the run was started on.
    bool ShowsWindows() const override { return semTela_.isEmpty(); }
    int Visualizados = 0; // previews shown on the screen
    bool SemTelaDita() const { return semTelaDita_; }

private:
    static QString Le(const QString &pergunta)
    {
        ImprimeLinha(pergunta);
        return LeLinhaTerminal();
    }
    const char *comando_;
    bool confirma_;
    QString semTela_;
    bool semTelaDita_ = false;
    TDialogService *anterior_;
};

// The receivables the duplicatas of an invoice come from: its own, or those of its
// shipping list.
const char *const kTitulosDaNota = "where t.sequencial_titulo_receber in (select r.sequencial_titulo_receber from "
                                   "korva_fin.relacionamento_titulo_receber r join korva_mat.nota_saida nf on "
                                   "nf.sequencial_nota_saida = r.sequencial_nota_saida or "
                                   "nf.sequencial_romaneio = r.sequencial_romaneio where nf.sequencial_nota_saida "
                                   "= :n) order by t.sequencial_titulo_receber";
const char *const kTitulo = "where t.sequencial_titulo_receber = :n";

// The boleto number, boleto mark and duplicata mark of each listed receivable.
void ImprimeMarcas(OracleSqliteConnection &s, const QString &filtro, const QList<qint64> &numeros)
{
    for (qint64 n : numeros) {
        const SqlResult r = s.Execute(
            QStringLiteral("select t.sequencial_titulo_receber, t.numero_titulo, nvl(t.numero_titulo_banco, '-'), "
                           "t.situacao, t.situacao_duplicata from korva_fin.titulo_receber t ") +
                filtro,
            {{QStringLiteral("n"), ftFloat, double(n)}});
        if (r.Rows.isEmpty())
            ImprimeLinha(QStringLiteral("  %1  (sem títulos)").arg(n));
        for (const auto &l : r.Rows)
            ImprimeLinha(QStringLiteral("  título %1  %2  boleto %3  situação %4  duplicata %5")
                             .arg(l[0].toString(), l[1].toString(), l[2].toString(), l[3].toString(), l[4].toString()));
    }
}

// What a run would print, checked before anything goes out: a number that names nothing
// and a receivable of a company the user may not use are refused by name; settled
// receivables are left out. False (after the messages) when the run must not start.
bool ConfereLista(const char *comando, HostDatabase &host, const QList<qint64> &numeros, bool notas)
{
    OracleSqliteConnection &s = *host.Session();
    const QString usuario = host.Settings().User;
    bool recusada = false;
    int abertos = 0;
    for (qint64 n : numeros) {
        if (notas) {
            const SqlResult nf = s.Execute(
                QStringLiteral("select nf.nota_saida from korva_mat.nota_saida nf where nf.sequencial_nota_saida = :n"),
                {{QStringLiteral("n"), ftFloat, double(n)}});
            if (nf.Rows.isEmpty()) {
                Erro(comando, QStringLiteral("a nota %1 não existe em %2").arg(n).arg(host.File()));
                recusada = true;
                continue;
            }
        }
        const SqlResult r = s.Execute(
            QStringLiteral("select t.sequencial_titulo_receber, t.numero_titulo, t.codigo_empresa, "
                           "korva.permissao_empresa(t.codigo_empresa), t.data_baixa from korva_fin.titulo_receber t ") +
                QLatin1String(notas ? kTitulosDaNota : kTitulo),
            {{QStringLiteral("n"), ftFloat, double(n)}});
        if (!notas && r.Rows.isEmpty()) {
            Erro(comando, QStringLiteral("o título a receber %1 não existe em %2").arg(n).arg(host.File()));
            recusada = true;
        }
        for (const auto &l : r.Rows) {
            const QString titulo = QStringLiteral("o título a receber %1 (%2)").arg(l[0].toString(), l[1].toString());
            if (l[3].toLongLong() != 1) {
                Erro(comando,
                     QStringLiteral("%1 é da empresa %2, que o usuário %3 não pode usar")
                         .arg(titulo, l[2].toString(), usuario));
                recusada = true;
            } else if (!l[4].isNull()) {
                Erro(comando, QStringLiteral("%1 está baixado: não foi impresso").arg(titulo));
            } else {
                ++abertos;
            }
        }
        if (notas && r.Rows.isEmpty())
            Erro(comando, QStringLiteral("a nota %1 não tem títulos a receber: não foi impressa").arg(n));
    }
    if (recusada) {
        Erro(comando, QStringLiteral("nada foi impresso"));
        return false;
    }
    if (abertos == 0) {
        Erro(comando, QStringLiteral("nada a imprimir"));
        return false;
    }
    return true;
}

// Runs one export over the numbers listed under a key of KORVA.CLAUSULA_IN; the session's
// work (the list included) is committed only when it ended normally and the output took
// something (the call answers how many documents).
template <class Chamada>
int Executa(const char *comando, HostDatabase &host, const OpcoesImpressao &opcoes, int chave, Chamada chamada)
{
    const QList<qint64> &numeros = opcoes.Numeros;
    KorvaLibrary lib;
    host.HandOver([&] { lib.DBSync(host.Session().get()); });
    ListaClausulaIn(host.Session().get(), chave, QList<double>(numeros.begin(), numeros.end()));
    int codigo = 0;
    {
        DialogosImpressao dialogos(comando, opcoes.Confirma, opcoes.SemTela);
        try {
            const int impressos = chamada(lib);
            if (impressos > 0) {
                host.Session()->Commit();
                ImprimeLinha(QStringLiteral("%1 documento(s) impresso(s).").arg(impressos));
            } else {
                host.Session()->Rollback();
                Erro(comando,
                     dialogos.Visualizados > 0
                         ? QStringLiteral("%1 documento(s) só visualizado(s) (KORVA_MATRIX_OUTPUT=preview): "
                                          "nada foi impresso nem marcado")
                               .arg(dialogos.Visualizados)
                         : dialogos.SemTelaDita()
                         ? QStringLiteral("nada foi impresso nem marcado")
                         : QStringLiteral("nada foi impresso (a configuração da impressão foi recusada, ou a "
                                          "saída foi só uma visualização); nada foi marcado"));
                codigo = 1;
            }
        } catch (const EAbort &) {
            host.Session()->Rollback();
            Erro(comando, QStringLiteral("execução cancelada; nada mais foi marcado"));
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

bool SoVisualizacaoMatricial(const QString &Programa)
{
    QString saida = qEnvironmentVariable("KORVA_MATRIX_OUTPUT");
    const QString ini = QFileInfo(Programa).absoluteDir().filePath(QStringLiteral("korvafin.ini"));
    if (saida.isEmpty() && QFileInfo::exists(ini))
        saida = QSettings(ini, QSettings::IniFormat).value(QStringLiteral("MatrixPrinter/Output")).toString();
    return saida.compare(QLatin1String("preview"), Qt::CaseInsensitive) == 0;
}

QString ModelosBoletos()
{
    return Nomes(kBoletos);
}

QString ModelosDuplicatas()
{
    return Nomes(kDuplicatas);
}

const char *ListaDuplicatas(const QString &modelo)
{
    const Modelo *m = Procura(kDuplicatas, modelo);
    if (!m)
        return nullptr;
    return m == &kDuplicatas[0] ? "--notas" : "--titulos";
}

QString ModeloDesconhecido(bool Boletos, const QString &Nome)
{
    if (Boletos)
        return Procura(kBoletos, Nome)
            ? QString()
            : QStringLiteral("não há leiaute de boleto '%1' (um de: %2)").arg(Nome, ModelosBoletos());
    return Procura(kDuplicatas, Nome)
        ? QString()
        : QStringLiteral("não há formulário de duplicata '%1' (um de: %2)").arg(Nome, ModelosDuplicatas());
}

int ImprimeBoletosHost(HostDatabase &host, const OpcoesImpressao &opcoes)
{
    const Modelo *m = Procura(kBoletos, opcoes.Modelo);
    if (!m) {
        Erro("boletos", ModeloDesconhecido(true, opcoes.Modelo));
        return 2;
    }
    if (!ConfereLista("boletos", host, opcoes.Numeros, false))
        return 1;
    SqlConnection *s = host.Session().get();
    const int codigo = Executa("boletos", host, opcoes, 2, [&](const KorvaLibrary &lib) {
        ImpressaoBoletos boletos(s, double(opcoes.Primeiro));
        TDataSet *ds = boletos.Q_Impressao_Boleto;
        lib.Function<void (*)(TDataSet **, TRDprint **)>(m->exportacao)(&ds, &boletos.RDprint1);
        return boletos.RDprint1->Impressos();
    });
    ImprimeMarcas(*host.Session(), QLatin1String(kTitulo), opcoes.Numeros);
    return codigo;
}

int ImprimeDuplicatasHost(HostDatabase &host, const OpcoesImpressao &opcoes)
{
    const Modelo *m = Procura(kDuplicatas, opcoes.Modelo);
    if (!m) {
        Erro("duplicatas", ModeloDesconhecido(false, opcoes.Modelo));
        return 2;
    }
    const bool notas = qstrcmp(ListaDuplicatas(opcoes.Modelo), "--notas") == 0;
    if (!ConfereLista("duplicatas", host, opcoes.Numeros, notas))
        return 1;
    SqlConnection *s = host.Session().get();
    const int codigo = Executa("duplicatas", host, opcoes, notas ? 0 : 2, [&](const KorvaLibrary &lib) {
        NotaFaturada nota(s);
        lib.Function<void (*)(TF_Nota_Faturada **)>(m->exportacao)(&nota.F_Nota_Faturada);
        // The invoices' form goes to the printer as one file of all its duplicatas.
        if (notas)
            return nota.F_Nota_Faturada->Q_Impressao_Duplicata->Active()
                ? int(nota.F_Nota_Faturada->Q_Impressao_Duplicata->RecordCount())
                : 0;
        return nota.F_Nota_Faturada->RDprint_Duplicata->Impressos();
    });
    ImprimeMarcas(*host.Session(), QLatin1String(notas ? kTitulosDaNota : kTitulo), opcoes.Numeros);
    return codigo;
}
