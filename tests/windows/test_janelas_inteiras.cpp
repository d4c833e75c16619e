// Every window of the library reads whole: each caption, check box, button, group title
// and grid column title shows its whole text in its type, and no two controls lie on
// each other. tests/ui/screenshot_janelas.sh saves the same windows as pictures.
#include "janelas_fixture.h"

#include "platform/ui/fonts.h"

#include <QDir>
#include <QFontInfo>
#include <QImage>

namespace {

TEST_F(Janelas, EveryWindowShowsEveryCaptionWholeAndNothingOverlaps)
{
    QStringList defeitos;
    QStringList vistas;
    VeTodas([&](TForm *f) {
        vistas << f->Name();
        defeitos << DefeitosDeLeitura(f);
    });
    for (const char *nome : {"F_Titulo_Pagar", "F_Titulo_Pagar_Detalhe", "F_Banco", "F_Banco_Detalhe",
                             "F_Impressao_Cheque_Drobana", "F_Erro", "F_PesquisaGlobal5"})
        EXPECT_TRUE(vistas.contains(QString::fromLatin1(nome)))
            << nome << " in " << vistas.join(QLatin1Char(' ')).toStdString();
    EXPECT_GE(vistas.size(), 30) << vistas.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Janelas, TheWindowsTypeIsTheMetricCompatibleFamilyAtWindowsPixelSize)
{
    AbreTodos();
    const QFontInfo tipo(L->font());
    EXPECT_EQ(tipo.family().toStdString(), "Liberation Sans");
    EXPECT_EQ(tipo.pixelSize(), 11);
    EXPECT_EQ(QFontInfo(WindowsFont(QStringLiteral("Courier New"), 10)).family().toStdString(), "Liberation Mono");
    EXPECT_EQ(WindowsPixelSize(8), 11);
    EXPECT_EQ(WindowsPixelSize(10), 13);
    EXPECT_EQ(WindowsPixelSize(14), 19);
}

// tests/ui/screenshot_janelas.sh runs this on a virtual X server with KORVA_SCREENSHOT_DIR set.
TEST_F(Janelas, JanelasScreenshotOfEveryWindowFamily)
{
    const QString dir = qEnvironmentVariable("KORVA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    int salvas = 0;
    QStringList salvos;
    VeTodas([&](TForm *f) {
        const QImage shot = f->grab().toImage();
        ASSERT_FALSE(shot.isNull()) << f->Name().toStdString();
        // A window seen with its data (in its modal show) is not painted over by its bare self.
        const QString arquivo = QDir(dir).filePath(QStringLiteral("janela_%1.png").arg(f->Name()));
        if (dir.isEmpty() || salvos.contains(arquivo))
            return;
        salvos << arquivo;
        EXPECT_TRUE(shot.save(arquivo));
        ++salvas;
    });
    if (!dir.isEmpty()) {
        EXPECT_GE(salvas, 30);
    }
}

} // namespace
