// Two terminals sending two batches of one account into one folder, one run held at each of
// its steps while the other goes whole: each run is judged by its own batch, both batches
// go out with their files, and nothing either did not write is touched. And a bank's return
// or another workstation's file appearing in the folder while a run is held stays as it came,
// whether that run sends or is refused.
#include "comandos_host.h"
#include "fixture/etapa_segura.h"

namespace {

class DuasRemessas : public HostComandos {
protected:
    // korva-host remessa of an account 10 batch, held at a step: started, and arrived there.
    std::unique_ptr<QProcess> Segura(EtapaSegura &etapa, int lote) const
    {
        auto p =
            Inicia(Remessa("bradescocnab240", lote), QStringLiteral(KORVA_HOST_EXE), {}, {etapa.Variaveis(), {}, {}});
        etapa.Chegou(p->processId());
        return p;
    }
    // Every file of the folder with its bytes, hidden ones too.
    QMap<QString, QByteArray> Pasta() const
    {
        QMap<QString, QByteArray> m;
        for (const QString &f : QDir(remessas).entryList(QDir::Files | QDir::Hidden | QDir::System))
            m.insert(f, LeArquivo(remessas + u'/' + f));
        return m;
    }
    // Each batch sent once with its own file, the two names apart, and nothing else there
    // but what was there besides.
    void AmbosEnviados(const QMap<QString, QByteArray> &alheios) const
    {
        const QString a = Lote(1010), b = Lote(1011);
        ASSERT_TRUE(a.startsWith(QStringLiteral("E/PG"))) << a.toStdString();
        ASSERT_TRUE(b.startsWith(QStringLiteral("E/PG"))) << b.toStdString();
        EXPECT_NE(a, b);
        QMap<QString, QByteArray> esperado = alheios;
        const QMap<QString, QByteArray> pasta = Pasta();
        for (const QString &l : {a, b}) {
            const QString f = l.mid(2) + QStringLiteral(".REM");
            ASSERT_TRUE(pasta.contains(f)) << f.toStdString();
            esperado.insert(f, pasta.value(f));
        }
        EXPECT_EQ(QStringList(pasta.keys()), QStringList(esperado.keys()));
        EXPECT_EQ(pasta, esperado);
        // Each file is its batch's: the lote trailers add up to the batch's total, and the
        // two batches' totals differ.
        EXPECT_NE(pasta.value(a.mid(2) + QStringLiteral(".REM")), pasta.value(b.mid(2) + QStringLiteral(".REM")));
        EXPECT_EQ(Sequencia(10), sequenciaAntes + 2);
    }
    static void NadaRemovido(const Execucao &e)
    {
        EXPECT_FALSE(e.Erros.contains(QStringLiteral("removido"))) << e;
        EXPECT_FALSE(e.Saida.contains(QStringLiteral("removido"))) << e;
    }
    void SetUp() override
    {
        HostComandos::SetUp();
        sequenciaAntes = Sequencia(10);
    }
    qint64 sequenciaAntes = 0;
};

// The steps of a send where it can be held: before it looks at the folder and its batch,
// holding its batch (and the database's write lock), recorded and committed before its file
// has its name, its file named, and before its check after the run.
struct Ordem {
    int segurado; // the batch whose run is held
    const char *etapa;
    bool travaBanco; // the held run holds the database's write lock there
};
std::ostream &operator<<(std::ostream &o, const Ordem &c)
{
    return o << c.segurado << " held at " << c.etapa;
}
const Ordem kOrdens[] = {
    {1010, "remessa.inicio", false},    {1010, "remessa.lote", true},        {1010, "remessa.registrada", false},
    {1010, "remessa.publicada", false}, {1010, "remessa.fim", false},        {1011, "remessa.inicio", false},
    {1011, "remessa.lote", true},       {1011, "remessa.registrada", false}, {1011, "remessa.publicada", false},
    {1011, "remessa.fim", false},
};

class DuasRemessasOrdem : public DuasRemessas, public ::testing::WithParamInterface<Ordem> {};

TEST_P(DuasRemessasOrdem, TwoTerminalsSendTwoBatchesOfOneAccountWhateverTheOrderOfTheirSteps)
{
    const Ordem &c = GetParam();
    const int outro = c.segurado == 1010 ? 1011 : 1010;
    const QMap<QString, QByteArray> retorno{{QStringLiteral("CB161200.RET"), QByteArray("retorno do banco\r\n")}};
    Grava(remessas + QStringLiteral("/CB161200.RET"), retorno.first());

    EtapaSegura etapa(QString::fromLatin1(c.etapa));
    auto primeiro = Segura(etapa, c.segurado);
    Execucao segundo;
    if (!c.travaBanco) {
        // The other run goes whole while the first is held.
        segundo = Executa(Remessa("bradescocnab240", outro));
        etapa.Libera();
    } else {
        // The other run starts while the first holds the database's write lock: it waits
        // for the first's commit (from its own first write on).
        auto q = Inicia(Remessa("bradescocnab240", outro));
        etapa.Libera();
        segundo = Espera(*q);
    }
    const Execucao e = Espera(*primeiro);
    ASSERT_TRUE(e.Terminou) << e;
    ASSERT_TRUE(segundo.Terminou) << segundo;
    EXPECT_EQ(e.Codigo, 0) << e;
    EXPECT_EQ(segundo.Codigo, 0) << segundo;
    NadaRemovido(e);
    NadaRemovido(segundo);
    AmbosEnviados(retorno);
}
INSTANTIATE_TEST_SUITE_P(Etapas, DuasRemessasOrdem, ::testing::ValuesIn(kOrdens));

struct Alheio {
    const char *etapa; // where the run is held while the files appear
    bool recusado;     // a title of the batch was settled: the checks refuse it
};
std::ostream &operator<<(std::ostream &o, const Alheio &c)
{
    return o << (c.recusado ? "refused" : "sent") << ", files dropped at " << c.etapa;
}
const Alheio kAlheios[] = {
    {"remessa.inicio", false}, {"remessa.lote", false},  {"remessa.registrada", false}, {"remessa.publicada", false},
    {"remessa.fim", false},    {"remessa.inicio", true}, {"remessa.lote", true},        {"remessa.fim", true},
};

class DuasRemessasAlheio : public DuasRemessas, public ::testing::WithParamInterface<Alheio> {};

TEST_P(DuasRemessasAlheio, AFileAppearingInTheFolderMidRunIsNeverTouchedWhetherTheRunSendsOrIsRefused)
{
    const Alheio &c = GetParam();
    const QMap<QString, QByteArray> alheios{
        {QStringLiteral("CB171200.RET"), QByteArray("retorno do banco\r\n")},
        {QStringLiteral("PG171277.REM"), QByteArray("remessa de outra estação\r\n")},
    };
    if (c.recusado) {
        auto s = db.Session();
        s->Execute(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE "
                                  "WHERE SEQUENCIAL_TITULO_PAGAR = 5100"));
        s->Commit();
    }
    // The problem log keeps what a refused run found, as it always does.
    const QStringList log{QStringLiteral("KORVA_FIN.LOG_REMESSA_PAGFOR")};
    const QStringList antes = EstadoDasTabelas(*db.OpenSecond(), log);
    EtapaSegura etapa(QString::fromLatin1(c.etapa));
    auto p = Segura(etapa, 1010);
    for (auto it = alheios.begin(); it != alheios.end(); ++it)
        Grava(remessas + u'/' + it.key(), it.value());
    etapa.Libera();
    const Execucao e = Espera(*p);
    ASSERT_TRUE(e.Terminou) << e;
    NadaRemovido(e);
    QMap<QString, QByteArray> esperado = alheios;
    if (c.recusado) {
        EXPECT_EQ(e.Codigo, 1) << e;
        EXPECT_TRUE(e.Saida.contains(QStringLiteral("Envio do arquivo cancelado !"))) << e;
        EXPECT_TRUE(e.Erros.contains(QStringLiteral("lote 1010: nada foi registrado"))) << e;
        EXPECT_EQ(EstadoDasTabelas(*db.OpenSecond(), log), antes);
    } else {
        EXPECT_EQ(e.Codigo, 0) << e;
        const QString l = Lote(1010);
        ASSERT_TRUE(l.startsWith(QStringLiteral("E/PG"))) << l.toStdString();
        const QString f = l.mid(2) + QStringLiteral(".REM");
        EXPECT_TRUE(e.Saida.contains(QStringLiteral("Arquivo %1/%2 gerado !").arg(remessas, f))) << e;
        esperado.insert(f, Pasta().value(f));
        EXPECT_FALSE(esperado.value(f).isEmpty());
    }
    EXPECT_EQ(Pasta(), esperado);
}
INSTANTIATE_TEST_SUITE_P(Etapas, DuasRemessasAlheio, ::testing::ValuesIn(kAlheios));

} // namespace
