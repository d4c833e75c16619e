// Qt's file dialog as the session's user reads it: headers, sizes, types and dates in the
// session's language, whatever the system's locale (the C locale on a server).
#include "fixture/captura_tela.h"
#include "platform/i18n/qttranslations.h"
#include "platform/ui/dialogs.h"

#include <QAbstractProxyModel>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Linha {
    QString Tamanho, Tipo, Data;
};

// Opens the dialog on the folder through the platform's service and reads the list's
// headers and the rows named, as the dialog's view shows them, once it has them all.
void LeDialogo(const QString &pasta, const QStringList &nomes, QStringList &titulos, QMap<QString, Linha> &linhas,
               const QString &foto)
{
    TDialogService *antes = SetDialogService(nullptr);
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        QAbstractProxyModel *lista = dlg->proxyModel();
        ASSERT_NE(lista, nullptr);
        auto *fs = qobject_cast<QFileSystemModel *>(lista->sourceModel());
        ASSERT_NE(fs, nullptr);
        const auto confere = [=, &titulos, &linhas] {
            const QModelIndex raiz = fs->index(pasta);
            QMap<QString, Linha> vistas;
            for (int r = 0; r < fs->rowCount(raiz); ++r) {
                const QModelIndex i = lista->mapFromSource(fs->index(r, 0, raiz));
                const QString nome = i.data().toString();
                if (nomes.contains(nome) && fs->fileInfo(fs->index(r, 0, raiz)).lastModified().isValid())
                    vistas.insert(nome,
                                  {i.siblingAtColumn(1).data().toString(), i.siblingAtColumn(2).data().toString(),
                                   i.siblingAtColumn(3).data().toString()});
            }
            if (vistas.size() < nomes.size() || !dlg->isVisible())
                return;
            for (int c = 0; c < 4; ++c)
                titulos << lista->headerData(c, Qt::Horizontal).toString();
            linhas = vistas;
            // The dialog in the detail view, as its user reads the list.
            if (auto *detalhe = dlg->findChild<QAbstractButton *>(QStringLiteral("detailModeButton")))
                detalhe->click();
            dlg->resize(760, 420);
            SalvaTela(dlg, pasta, foto);
            dlg->reject();
        };
        QObject::connect(fs, &QFileSystemModel::directoryLoaded, dlg, confere);
        QObject::connect(fs, &QAbstractItemModel::dataChanged, dlg, confere);
        QObject::connect(fs, &QAbstractItemModel::rowsInserted, dlg, confere);
        confere();
    });
    TOpenDialog abre(nullptr);
    abre.InitialDir = pasta;
    abre.Filter = QStringLiteral("Arquivos de remessa|*.txt|Todos|*");
    EXPECT_FALSE(abre.Execute());
    SetDialogService(antes);
}

TEST(DialogoArquivo, TheFileListSpeaksTheSessionsLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("remessa.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2048, 'x'));
    f.close();
    // Dated once its bytes are on disk, which the writing would date anew.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 17), QTime(10, 30)), QFileDevice::FileModificationTime));
    f.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("enviados")));

    struct Caso {
        int idioma;
        QStringList titulos;
        Linha arquivo;
        QString pasta;
    };
    const Caso casos[] = {
        {1,
         {QStringLiteral("Nome"), QStringLiteral("Tamanho"), QStringLiteral("Tipo"),
          QStringLiteral("Data de modificação")},
         {QStringLiteral("2,00 KiB"), QStringLiteral("documento de texto"), QStringLiteral("17/12/2026 10:30")},
         QStringLiteral("Pasta")},
        {2,
         {QStringLiteral("Nombre"), QStringLiteral("Tamaño"), QStringLiteral("Tipo"),
          QStringLiteral("Última modificación")},
         {QStringLiteral("2,00 KiB"), QStringLiteral("documento de texto sencillo"), QStringLiteral("17/12/26 10:30")},
         QStringLiteral("Carpeta")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.idioma);
        ASSERT_TRUE(LoadQtTranslations(c.idioma));
        QStringList titulos;
        QMap<QString, Linha> linhas;
        LeDialogo(dir.path(), {QStringLiteral("remessa.txt"), QStringLiteral("enviados")}, titulos, linhas,
                  QStringLiteral("dialogo_arquivo_%1.png").arg(c.idioma));
        EXPECT_EQ(titulos, c.titulos);
        const Linha a = linhas.value(QStringLiteral("remessa.txt"));
        EXPECT_EQ(a.Tamanho, c.arquivo.Tamanho);
        EXPECT_EQ(a.Tipo.toLower(), c.arquivo.Tipo);
        EXPECT_EQ(a.Data, c.arquivo.Data);
        const Linha p = linhas.value(QStringLiteral("enviados"));
        EXPECT_EQ(p.Tipo, c.pasta);
        EXPECT_EQ(p.Tamanho, QString());
    }
    LoadQtTranslations(1);
    // The locale of the application is its own again once the dialog is gone.
    EXPECT_EQ(QLocale().name(), QLocale::system().name());
}

// A save dialog on a folder where the name typed is taken: Qt's own "replace?" comes only
// when the caller asked for it, so a caller that refuses a name taken (the remittance's
// other name) is not agreed with first, and one that writes over (a report's PDF) asks.
TEST(DialogoArquivo, ASaveDialogAsksBeforeReplacingOnlyWhenItsCallerWantsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existente = dir.filePath(QStringLiteral("PG171201.REM"));
    QFile f(existente);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0010000         2");
    f.close();

    struct Caso {
        const char *nome;
        bool pergunta;                        // the caller's OverwritePrompt
        QMessageBox::StandardButton resposta; // the user's answer to Qt's question, if asked
        bool perguntou;
        bool escolheu;
    };
    const Caso casos[] = {
        {"the caller keeps its own rule", false, QMessageBox::No, false, true},
        {"the caller wants Qt's question, answered yes", true, QMessageBox::Yes, true, true},
        {"the caller wants Qt's question, answered no", true, QMessageBox::No, true, false},
    };
    TDialogService *antes = SetDialogService(nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        bool perguntou = false;
        QString pergunta;
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            // The question, if any, comes while accept() is running: answered from here.
            QTimer::singleShot(0, dlg, [&, dlg] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return;
                perguntou = true;
                pergunta = box->text();
                box->button(c.resposta)->click();
                // Refused, the dialog stays open on the name; the user then cancels.
                if (c.resposta == QMessageBox::No)
                    QTimer::singleShot(0, dlg, &QDialog::reject);
            });
            dlg->selectFile(QStringLiteral("PG171201.REM"));
            static_cast<QDialog *>(dlg)->accept(); // QFileDialog's own, as its button calls it
        });
        TSaveDialog salva(nullptr);
        salva.InitialDir = dir.path();
        salva.Filter = QStringLiteral("Arquivos de remessa (*.REM)|*.REM|Todos|*.*");
        salva.DefaultExt = QStringLiteral("REM");
        salva.OverwritePrompt = c.pergunta;
        const bool escolheu = salva.Execute();
        EXPECT_EQ(perguntou, c.perguntou);
        if (c.perguntou) {
            EXPECT_TRUE(pergunta.contains(QStringLiteral("PG171201.REM"))) << pergunta.toStdString();
        }
        EXPECT_EQ(escolheu, c.escolheu);
        if (c.escolheu) {
            EXPECT_EQ(QFileInfo(salva.FileName).canonicalFilePath(), QFileInfo(existente).canonicalFilePath());
        }
        // Choosing writes nothing: the file is as it was.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("0010000         2"));
        f.close();
    }
    SetDialogService(antes);
}

} // namespace
