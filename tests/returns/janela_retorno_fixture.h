#pragma once
// The readers through their exports on the host's return window and database: a batch
// on the fixture's database, the session handed over, a return file written and read.
#include "core/u_datamodule_library.h"
#include "korvafin/exports.h"
#include "korvafin/host_retorno.h"
#include "library_loader.h"
#include "lote_retorno.h"
#include "retornomemoria.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>

class JanelaRetornoFixture : public ::testing::Test {
protected:
    using ExportRetorno = void (*)(TF_Processar_Retorno **);
    // The test's batch items, written before the session is handed over.
    virtual void InsereLote(OracleSqliteConnection &s) = 0;

    void SetUp() override
    {
        fx = std::make_unique<KorvaTestDb>();
        conn = fx->Session();
        InsereLote(*conn);
        conn->Commit();
        // The host hands its session over, as korva-host does.
        fx->Host().WriteHandOver();
        DBSync(0, conn.get(), 0);
        biblioteca.Load();
        F = new TF_Processar_Retorno(nullptr);
    }
    void TearDown() override
    {
        delete F;
        DataModule_Library->Database1->SetHandle(nullptr);
    }
    void Executa(const char *exportacao, const QStringList &linhas)
    {
        const QString caminho = dir.filePath(QStringLiteral("retorno.ret"));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((ContadoComoOBanco(linhas).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        f.close();
        F->Edit2->SetText(caminho);
        biblioteca.Export<ExportRetorno>(exportacao)(&F);
    }
    // Q_Retorno's rows, the given columns of each joined by "|".
    QStringList Colunas(std::initializer_list<const char *> nomes)
    {
        QStringList r;
        TQuery *q = F->Q_Retorno;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList c;
            for (const char *n : nomes)
                c << q->FieldByName(QString::fromLatin1(n))->AsString();
            r << c.join(u'|');
        }
        return r;
    }

    QTemporaryDir dir;
    std::unique_ptr<KorvaTestDb> fx;
    std::shared_ptr<OracleSqliteConnection> conn;
    KorvaFinLibrary biblioteca;
    TF_Processar_Retorno *F = nullptr;
};
