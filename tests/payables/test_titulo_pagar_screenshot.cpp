// tests/ui/screenshot_titulos.sh runs these on a virtual X server with KORVA_SCREENSHOT_DIR
// set; offscreen they still check that the windows paint their texts.
#include "titulo_pagar_fixture.h"

#include <QDir>
#include <QImage>

namespace {

class TelaTitulos : public TituloPagarFixture {
protected:
    // Saves the window's picture and checks that it is more than an empty frame.
    void Salva(QWidget *W, const QString &Nome)
    {
        const QImage shot = W->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        int escuros = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                escuros += qGray(shot.pixel(x, y)) < 100;
        EXPECT_GT(escuros, 500) << "captions, fields and the list's texts";
        QString dir = qEnvironmentVariable("KORVA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            dir = Db.TempDir();
        QDir().mkpath(dir);
        EXPECT_TRUE(shot.save(QDir(dir).filePath(Nome)));
    }
};

TEST_F(TelaTitulos, TitulosScreenshotOfTheListWithDemoTitles)
{
    Abre();
    L->CheckBox2->SetChecked(true);
    L->CheckBox3->SetChecked(true);
    L->B_Pesquisa->Click();
    L->resize(1100, 560);
    ASSERT_GE(Q()->RecordCount(), 5);
    QStringList numeros;
    for (int r = 0; r < Q()->RecordCount(); ++r)
        numeros << L->DBGrid1->CellText(r, 3);
    EXPECT_TRUE(numeros.contains(QStringLiteral("NF 20931/1"))) << numeros.join(QLatin1Char(',')).toStdString();
    Salva(L, QStringLiteral("titulos_lista.png"));
}

} // namespace
