#pragma once
// What the host command tests share: korva-host run as a user runs it (bounded, its
// output kept), the files it reads and writes, and a fresh host database whose whole
// content can be compared before and after a run.
#include "fixture/korva_test_db.h"
#include "platform/exceptions.h"
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Long enough for a sanitized build on a busy machine; a run that takes longer hangs.
constexpr int LimiteMs = 180000;

struct Execucao {
    bool Terminou = false;
    int Codigo = -1;
    QString Saida, Erros;
};

// Settings of a run beyond the test's own environment, and what is typed on its terminal.
struct Ambiente {
    QMap<QString, QString> Variaveis;
    QByteArray Digitado;
    QStringList Sem; // variables taken out of the environment
};

inline std::unique_ptr<QProcess> Inicia(const QStringList &args,
                                        const QString &programa = QStringLiteral(KORVA_HOST_EXE),
                                        const std::function<void()> &noFilho = {}, const Ambiente &ambiente = {})
{
    auto p = std::make_unique<QProcess>();
    p->setProgram(programa);
    p->setArguments(args);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("KORVA_DB"));
    for (auto it = ambiente.Variaveis.begin(); it != ambiente.Variaveis.end(); ++it)
        env.insert(it.key(), it.value());
    for (const QString &v : ambiente.Sem)
        env.remove(v);
    // LeakSanitizer looks for leaks by tracing the process at its end, which a process that
    // strace traces refuses: a run under strace goes without that look.
    if (programa == QLatin1String("strace"))
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   QStringList{env.value(QStringLiteral("ASAN_OPTIONS")), QStringLiteral("detect_leaks=0")}.join(u':'));
    p->setProcessEnvironment(env);
    if (noFilho)
        p->setChildProcessModifier(noFilho);
    p->start();
    // Only what the test types: a further question read from the terminal sees its end.
    if (!ambiente.Digitado.isEmpty() && p->waitForStarted(LimiteMs))
        p->write(ambiente.Digitado);
    p->closeWriteChannel();
    return p;
}

inline Execucao Espera(QProcess &p)
{
    Execucao e;
    e.Terminou = p.waitForStarted(LimiteMs) && p.waitForFinished(LimiteMs);
    if (!e.Terminou) {
        p.kill();
        p.waitForFinished(LimiteMs);
    }
    e.Codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.Saida = QString::fromLocal8Bit(p.readAllStandardOutput());
    e.Erros = QString::fromLocal8Bit(p.readAllStandardError());
    return e;
}

inline Execucao Executa(const QStringList &args, const std::function<void()> &noFilho = {})
{
    auto p = Inicia(args, QStringLiteral(KORVA_HOST_EXE), noFilho);
    return Espera(*p);
}

inline Execucao Executa(const QStringList &args, const Ambiente &ambiente)
{
    auto p = Inicia(args, QStringLiteral(KORVA_HOST_EXE), {}, ambiente);
    return Espera(*p);
}

inline std::ostream &operator<<(std::ostream &o, const Execucao &e)
{
    return o << "exit " << e.Codigo << "\n--- stdout\n"
             << e.Saida.toStdString() << "--- stderr\n"
             << e.Erros.toStdString();
}

inline QByteArray LeArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class HostComandos : public ::testing::Test {
protected:
    void SetUp() override
    {
        remessas = db.TempDir() + QStringLiteral("/remessas");
        QDir().mkpath(remessas);
        // The children find the database free: this session holds no lock.
        db.Session()->Commit();
    }

    QStringList Remessa(const char *banco, int pagamento, const QStringList &mais = {}) const
    {
        return QStringList{QStringLiteral("remessa"),
                           QStringLiteral("--banco"),
                           QString::fromLatin1(banco),
                           QStringLiteral("--pagamento"),
                           QString::number(pagamento),
                           QStringLiteral("--dir"),
                           remessas,
                           QStringLiteral("--yes"),
                           QStringLiteral("--db"),
                           db.Path()} +
            mais;
    }

    QStringList ArquivosRemessa() const { return QDir(remessas).entryList(QDir::Files, QDir::Name); }

    // Every row of every host table but the hand-over rows, which each run writes anew.
    QStringList Estado() const { return EstadoDasTabelas(*db.OpenSecond()); }

    QVariant Valor(const QString &sql) const
    {
        auto s = db.OpenSecond();
        const SqlResult r = s->Execute(sql);
        return r.Rows.isEmpty() ? QVariant() : r.Rows[0][0];
    }
    QString Lote(int pagamento) const
    {
        return Valor(QStringLiteral("SELECT SITUACAO || '/' || NVL(NOME_ARQUIVO, '-') FROM "
                                    "KORVA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1")
                         .arg(pagamento))
            .toString();
    }
    qint64 Sequencia(int conta) const
    {
        return Valor(QStringLiteral("SELECT NVL(SEQUENCIAL_PAGA_ELETRONICO, 0) FROM "
                                    "KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE = %1")
                         .arg(conta))
            .toLongLong();
    }

    // The demo return of batch 1003 made a remittance file: position 143 of its header says so.
    QByteArray RetornoComoRemessa() const
    {
        QByteArray b = LeArquivo(HostDatabase::SchemaDir() + QStringLiteral("/../demo/retorno_bb_1003.ret"));
        EXPECT_GT(b.size(), 240);
        b[142] = '1';
        return b;
    }

    KorvaTestDb db;
    QString remessas;
};

} // namespace
