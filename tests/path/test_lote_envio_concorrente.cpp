// The batch window and a terminal sending two batches of one account into one folder, one
// of them held at each step of its send while the other goes whole: both batches go out with
// their files, the window says so and names its file as it stands in the folder, and a
// bank's return lying there is never touched. And the window's "other name" for a file name
// taken: a new name asked for in a save dialog, an existing one refused, the batch sent
// under the name chosen.
#include "caminho_fixture.h"

#include "fixture/etapa_segura.h"
#include "host/comandos_host.h"
#include "platform/files/etapas.h"

namespace {

const QString kRetorno = QStringLiteral("CB161200.RET");
const QByteArray kRetornoBytes = "retorno do banco\r\n";

struct Ordem {
    bool janelaSegura; // the window's send is the one held (else the terminal's)
    const char *etapa; // "mensagem": the window's "Arquivo ... gerado !" box open
    bool travaBanco;   // the held send holds the database's write lock there
};
std::ostream &operator<<(std::ostream &o, const Ordem &c)
{
    return o << (c.janelaSegura ? "the window" : "the terminal") << " held at " << c.etapa;
}
const Ordem kOrdens[] = {
    {true, "remessa.inicio", false},     {true, "remessa.lote", true},  {true, "remessa.registrada", false},
    {true, "remessa.publicada", false},  {true, "mensagem", false},     {true, "remessa.fim", false},
    {false, "remessa.inicio", false},    {false, "remessa.lote", true}, {false, "remessa.registrada", false},
    {false, "remessa.publicada", false}, {false, "remessa.fim", false},
};

class EnvioConcorrente : public Caminho, public ::testing::WithParamInterface<Ordem> {
protected:
    void TearDown() override
    {
        DefineEtapas(nullptr);
        Caminho::TearDown();
    }
    // korva-host remessa of batch 1011 (account 10) at a terminal, into the window's folder.
    QStringList Terminal() const
    {
        return {QStringLiteral("remessa"),
                QStringLiteral("--banco"),
                QStringLiteral("bradescocnab240"),
                QStringLiteral("--pagamento"),
                QStringLiteral("1011"),
                QStringLiteral("--dir"),
                Dir,
                QStringLiteral("--yes"),
                QStringLiteral("--db"),
                Db.Path()};
    }
    QMap<QString, QByteArray> Pasta() const
    {
        QMap<QString, QByteArray> m;
        for (const QString &f : QDir(Dir).entryList(QDir::Files | QDir::Hidden | QDir::System))
            m.insert(f, LeArquivo(Dir + f));
        return m;
    }
    QString Lote(qint64 Lote)
    {
        return VistoDeFora(QStringLiteral("SELECT SITUACAO || '/' || NVL(NOME_ARQUIVO, '-') FROM "
                                          "KORVA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1")
                               .arg(Lote))
            .toString();
    }
};

TEST_P(EnvioConcorrente, TheWindowAndATerminalSendTwoBatchesOfOneAccountWhateverTheOrderOfTheirSteps)
{
    const Ordem &c = GetParam();
    const QString etapa = QString::fromLatin1(c.etapa);
    {
        QFile r(Dir + kRetorno);
        ASSERT_TRUE(r.open(QIODevice::WriteOnly));
        r.write(kRetornoBytes);
    }
    OpcoesRemessa opcoes;
    opcoes.Diretorio = Dir;
    TF_Lote_Pagamento janela(nullptr, Db.Host(), opcoes);
    Pesquisa(janela, 10, QStringLiteral("16/12/2026"));
    EscolheLote(janela, 1010);
    ASSERT_FALSE(HasFailure()) << dialogs.Messages().join(u'|').toStdString();

    Execucao terminal;
    std::unique_ptr<QProcess> processo;
    std::unique_ptr<EtapaSegura> segura;
    bool encontrou = false;
    // The terminal's send while the window is held: whole, or started to wait for the lock.
    const auto envia = [&] {
        if (encontrou)
            return;
        encontrou = true;
        if (c.travaBanco)
            processo = Inicia(Terminal());
        else
            terminal = Executa(Terminal());
    };
    if (c.janelaSegura) {
        if (etapa == u"mensagem") {
            dialogs.AoMostrar = [&](const QString &texto) {
                if (texto.startsWith(QStringLiteral("Arquivo ")) && texto.endsWith(QStringLiteral(" gerado !")))
                    envia();
            };
        } else {
            DefineEtapas([&](const QString &nome) {
                if (nome == etapa)
                    envia();
            });
        }
    } else {
        segura = std::make_unique<EtapaSegura>(etapa);
        processo = Inicia(Terminal(), QStringLiteral(KORVA_HOST_EXE), {}, {segura->Variaveis(), {}, {}});
        ASSERT_TRUE(segura->Chegou(processo->processId()));
        if (c.travaBanco) {
            // The terminal holds the lock: the window's send goes on once it has let it go.
            DefineEtapas([&](const QString &nome) {
                if (nome == u"remessa.inicio")
                    segura->Libera();
            });
        }
    }
    janela.B_Envia->Click();
    DefineEtapas(nullptr);
    dialogs.AoMostrar = nullptr;
    if (segura)
        segura->Libera();
    if (processo)
        terminal = Espera(*processo);
    if (c.janelaSegura) {
        EXPECT_TRUE(encontrou);
    }

    ASSERT_TRUE(terminal.Terminou) << terminal;
    EXPECT_EQ(terminal.Codigo, 0) << terminal;
    EXPECT_FALSE((terminal.Saida + terminal.Erros).contains(QStringLiteral("removido"))) << terminal;
    const QString a = Lote(1010), b = Lote(1011);
    ASSERT_TRUE(a.startsWith(QStringLiteral("E/PG"))) << a.toStdString() << dialogs.Messages().join(u'|').toStdString();
    ASSERT_TRUE(b.startsWith(QStringLiteral("E/PG"))) << b.toStdString() << terminal;
    EXPECT_NE(a, b);
    EXPECT_TRUE(janela.Enviado()) << dialogs.Messages().join(u'|').toStdString();
    const QString arquivo = a.mid(2) + QStringLiteral(".REM");
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Lote 1010 enviado ao banco no arquivo %1.").arg(arquivo));
    for (const QString &m : dialogs.Messages())
        EXPECT_FALSE(m.contains(QStringLiteral("removido")) || m.contains(QStringLiteral("não foi enviado")))
            << m.toStdString();
    const QMap<QString, QByteArray> pasta = Pasta();
    QStringList esperados{kRetorno, arquivo, b.mid(2) + QStringLiteral(".REM")};
    esperados.sort();
    EXPECT_EQ(QStringList(pasta.keys()), esperados);
    EXPECT_EQ(pasta.value(kRetorno), kRetornoBytes);
    EXPECT_FALSE(pasta.value(arquivo).isEmpty());
    EXPECT_FALSE(pasta.value(b.mid(2) + QStringLiteral(".REM")).isEmpty());
}
INSTANTIATE_TEST_SUITE_P(Etapas, EnvioConcorrente, ::testing::ValuesIn(kOrdens));

} // namespace

namespace {

// The window's "other name": what the user answers in each save dialog, in order (empty:
// "Cancelar"), and the file the batch is then sent under (none: not sent).
struct OutroNome {
    const char *nome;
    QStringList respostas;
    const char *gravado;  // as it stands in the folder
    const char *nomeLote; // NOME_ARQUIVO as recorded
};
std::ostream &operator<<(std::ostream &o, const OutroNome &c)
{
    return o << c.nome;
}
const OutroNome kOutrosNomes[] = {
    {"cancelled", {QString()}, nullptr, nullptr},
    {"a new name without extension", {QStringLiteral("lote1010")}, "LOTE1010.REM", "lote1010"},
    {"an existing name refused, then a new one",
     {QStringLiteral("OUTRO.REM"), QStringLiteral("novo.rem")},
     "NOVO.REM",
     "novo"},
    {"an existing name refused, then cancelled", {QStringLiteral("OUTRO.REM"), QString()}, nullptr, nullptr},
};

class OutroNomeJanela : public Caminho, public ::testing::WithParamInterface<OutroNome> {};

TEST_P(OutroNomeJanela, AFileNameTakenIsReplacedByANewNameFromASaveDialog)
{
    const OutroNome &c = GetParam();
    // The name the send builds is taken, and so is another of the user's.
    const QMap<QString, QByteArray> antes{{QStringLiteral("OUTRO.REM"), QByteArray("do usuario\r\n")},
                                          {QStringLiteral("PG151200.REM"), QByteArray("remessa de ontem\r\n")}};
    for (auto it = antes.begin(); it != antes.end(); ++it) {
        QFile f(Dir + it.key());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(it.value());
    }
    OpcoesRemessa opcoes;
    opcoes.Diretorio = Dir;
    TF_Lote_Pagamento janela(nullptr, Db.Host(), opcoes);
    Pesquisa(janela, 10, QStringLiteral("16/12/2026"));
    EscolheLote(janela, 1010);
    for (const QString &r : c.respostas)
        dialogs.Answer(r.isEmpty() ? mrCancel : mrOk, r.isEmpty() ? QString() : Dir + r);
    const size_t desde = dialogs.Calls.size();
    janela.B_Envia->Click();

    // Each name taken: the warning, then a save dialog offering that path.
    QStringList tomados{Dir + QStringLiteral("PG151200.REM")};
    for (const QString &r : c.respostas)
        if (r == u"OUTRO.REM")
            tomados << Dir + r;
    QStringList avisos, oferecidos;
    for (size_t i = desde; i < dialogs.Calls.size(); ++i) {
        const ScriptedDialogs::Call &k = dialogs.Calls[i];
        if (k.Kind == TDialogKind::SaveFile)
            oferecidos << k.Offered;
        else
            EXPECT_NE(k.Kind, TDialogKind::OpenFile);
        if (k.Kind == TDialogKind::Message && k.Text.contains(QStringLiteral(" já existe no diretório!"))) {
            EXPECT_EQ(k.Type, mtWarning);
            avisos << k.Text;
        }
    }
    QStringList esperados;
    for (const QString &t : tomados)
        esperados << QStringLiteral("O arquivo ") + t +
                QStringLiteral(" já existe no diretório! Por favor, digite outro nome!");
    EXPECT_EQ(avisos, esperados);
    EXPECT_EQ(oferecidos, tomados);

    const QString lote =
        VistoDeFora(
            QStringLiteral("SELECT SITUACAO || '/' || NVL(NOME_ARQUIVO, '-') FROM KORVA_FIN.PAGAMENTO_ELETRONICO "
                           "WHERE SEQUENCIAL_PAGAMENTO = 1010"))
            .toString();
    QMap<QString, QByteArray> agora;
    for (const QString &f : QDir(Dir).entryList(QDir::Files | QDir::Hidden | QDir::System))
        agora.insert(f, LeArquivo(Dir + f));
    QMap<QString, QByteArray> esperado = antes;
    if (c.gravado) {
        const QString f = QLatin1String(c.gravado);
        EXPECT_TRUE(janela.Enviado());
        EXPECT_EQ(lote, QStringLiteral("E/") + QLatin1String(c.nomeLote));
        ASSERT_TRUE(agora.contains(f)) << QStringList(agora.keys()).join(u',').toStdString();
        EXPECT_TRUE(agora.value(f).startsWith("237")) << agora.value(f).left(20).constData();
        esperado.insert(f, agora.value(f));
        EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Arquivo ") + Dir + f + QStringLiteral(" gerado !")));
        EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Lote 1010 enviado ao banco no arquivo %1.").arg(f));
    } else {
        EXPECT_FALSE(janela.Enviado());
        EXPECT_EQ(lote, QStringLiteral("A/-"));
        EXPECT_TRUE(dialogs.Messages().last().startsWith(QStringLiteral("O lote 1010 não foi enviado")));
    }
    // The user's files as they were.
    EXPECT_EQ(agora, esperado);
}
INSTANTIATE_TEST_SUITE_P(Respostas, OutroNomeJanela, ::testing::ValuesIn(kOutrosNomes));

} // namespace
