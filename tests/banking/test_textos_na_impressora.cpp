// The cheque copies go to the printer right after the faces, on the same queue: the faces'
// job leaves code page 850 selected, and the copies' job prints "Cheque.txt" as it reads
// in that table, the file itself staying in Windows-1252.
#include "banking/u_impressao_cheque_drobana_numero.h"
#include "banking/u_impressao_cheque_modifica_drobana.h"

#include "cheques_fixture.h"
#include "texto_na_impressora.h"

#include "fixture/ambiente.h"
#include "fixture/scripted_dialogs.h"
#include "platform/matrixprint/rdsaida.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Job {
    QStringList Argumentos;
    QByteArray Bytes;
};

class TextosNaImpressora : public ChequesFixture {
protected:
    std::vector<Job> Jobs;
    TExecutaPrograma Anterior;
    void SetUp() override
    {
        ChequesFixture::SetUp();
        Anterior = SetExecutaPrograma([this](const QString &, const QStringList &a, QString &) {
            QFile f(a.last());
            Jobs.push_back({a, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()});
            return 0;
        });
    }
    void TearDown() override
    {
        SetExecutaPrograma(Anterior);
        ChequesFixture::TearDown();
    }
    // The listed row whose payee starts so; -1 when none.
    qint64 MovimentoDe(const QString &Nominal)
    {
        for (int l = 0; l < F->TB_Work_Cheque->RecordCount(); ++l)
            if (F->TB_Work_Cheque->Localiza(Chave(l))->Nominal.startsWith(Nominal))
                return Chave(l);
        return -1;
    }
};

TEST_F(TextosNaImpressora, TheCopiesAfterTheFacesReadInTheTableTheFacesLeftSelected)
{
    Ambiente fila("KORVA_MATRIX_QUEUE", QStringLiteral("matricial-cheques"));
    ScriptedDialogs dialogs;
    Abre();
    EscolheBradesco();
    // The payee the user types for the workshop's cheque, which a copy prints.
    const qint64 oficina = MovimentoDe(QStringLiteral("Oficina"));
    ASSERT_GE(oficina, 0);
    ASSERT_TRUE(F->TB_Work_Cheque->Locate(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), double(oficina)));
    dialogs.OnModal(QStringLiteral("F_Impressao_Cheque_Modifica_Drobana"), [](TForm *f) {
        auto *d = static_cast<TF_Impressao_Cheque_Modifica_Drobana *>(f);
        d->DBEdit3->SetText(QStringLiteral("Ótica Preço Justo Ltda"));
        d->B_OK->Click();
    });
    F->b_modificaClick(F->b_modifica);
    F->AdrockSpinEdit4->SetValue(14);

    dialogs.Expect(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), IDYES)
        .Answer(mrOk) // the set-up confirmed as offered: the queue the settings name
        .Expect(QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"), IDNO)
        .Expect(QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ?"), IDYES);
    dialogs.OnModal(QStringLiteral("F_Impressao_Cheque_Drobana_Numero"), [](TForm *f) {
        static_cast<TF_Impressao_Cheque_Drobana_Numero *>(f)->AdrockSpinEdit1->SetValue(1);
        static_cast<TF_Impressao_Cheque_Drobana_Numero *>(f)->B_OK->Click();
    });
    dialogs.Expect(QStringLiteral("Deseja imprimir a relação de cheques emitidos ?"), IDNO);
    F->B_PrintClick(F->B_Print);

    ASSERT_EQ(Jobs.size(), 2u); // the faces, then the copies
    for (const Job &j : Jobs)
        EXPECT_EQ(j.Argumentos.mid(0, 4),
                  (QStringList{QStringLiteral("-d"), QStringLiteral("matricial-cheques"), QStringLiteral("-o"),
                               QStringLiteral("raw")}));
    // The faces select code page 850 and print the payee in it.
    EXPECT_TRUE(Jobs[0].Bytes.startsWith(QByteArray("\x1b@") + kInicioTextoBruto.mid(2)));
    EXPECT_TRUE(Jobs[0].Bytes.contains("\xe0tica Pre\x87o Justo Ltda"));

    QFile arquivo(F->ArquivoCopias);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray escrito = arquivo.readAll();
    // On disk as written: Windows-1252.
    EXPECT_TRUE(escrito.contains("Papelaria S\xe3o Jo\xe3o Ltda"));
    EXPECT_TRUE(escrito.contains("\xd3tica Pre\xe7o Justo Ltda"));
    // To the printer: the same table selected first, the same letters in it.
    const QByteArray &copias = Jobs[1].Bytes;
    EXPECT_EQ(copias.toHex(' ').toStdString(), (kInicioTextoBruto + NaTabela850(escrito)).toHex(' ').toStdString());
    EXPECT_TRUE(copias.contains("Papelaria S\xc6o Jo\xc6o Ltda"));
    EXPECT_TRUE(copias.contains(QByteArray(29, ' ') + "\xe0tica Pre\x87o Justo Ltda\r\n"));
    EXPECT_FALSE(copias.contains("S\xe3o")) << "a Windows-1252 letter went to the printer";

    Session->Commit();
    EXPECT_EQ(Documentos({7014, 7012, 7011, 7013}),
              (QStringList{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14")}));
}

} // namespace
