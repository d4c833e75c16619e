// Printed lists read whole too: no text of a page model runs past its cell into the next
// one, and no two texts are printed on each other.
#include "janelas_fixture.h"

#include "platform/reports/quickrep.h"
#include "platform/reports/reportpage.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

namespace {

// The report's own measure: 96 dots an inch.
const QPaintDevice &Medida()
{
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        return img;
    }();
    return device;
}

QStringList Transbordos(const TReportDocument &Doc)
{
    QStringList defeitos;
    for (const TReportPage &page : Doc.Pages) {
        QVector<const TReportItem *> textos;
        for (const TReportItem &item : page.Items) {
            if (item.Kind != TReportItemKind::Text || item.Text().isEmpty())
                continue;
            textos << &item;
            const QFontMetricsF fm(item.Font, const_cast<QPaintDevice *>(&Medida()));
            for (const QString &line : item.Lines)
                if (fm.horizontalAdvance(line) > item.Rect.width() + 0.5)
                    defeitos << QStringLiteral("page %1, %2: '%3' is %4 wide in a cell of %5")
                                    .arg(page.Number)
                                    .arg(item.Name, line)
                                    .arg(fm.horizontalAdvance(line))
                                    .arg(item.Rect.width());
        }
        for (qsizetype i = 0; i < textos.size(); ++i)
            for (qsizetype j = i + 1; j < textos.size(); ++j) {
                const QRectF both = textos[i]->Rect.intersected(textos[j]->Rect);
                if (both.width() > 0.5 && both.height() > 0.5)
                    defeitos << QStringLiteral("page %1: '%2' (%3) and '%4' (%5) overlap")
                                    .arg(page.Number)
                                    .arg(textos[i]->Text(), textos[i]->Name, textos[j]->Text(), textos[j]->Name);
            }
    }
    return defeitos;
}

TEST_F(Janelas, ThePrintedTitleListKeepsEveryTextInsideItsCell)
{
    AbreTodos();
    ASSERT_GE(Q()->RecordCount(), 5);
    bool visto = false;
    dialogs.OnModal(QStringLiteral("F_Preview"), [&](TForm *f) {
        const TReportDocument &d = L->ppRelatorio->Prepare();
        ASSERT_GE(d.PageCount(), 1);
        visto = true;
        const QStringList defeitos = Transbordos(d);
        EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
        // The dates and the totals are there whole, not cut.
        const QStringList textos = d.Pages[0].Texts();
        bool data = false;
        for (const QString &t : textos)
            data = data || QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$")).match(t).hasMatch();
        EXPECT_TRUE(data) << textos.join(QLatin1Char('|')).toStdString();
        for (const TReportItem &item : d.Pages.last().Items) {
            if (item.Name.startsWith(QLatin1String("ppSoma_"))) {
                EXPECT_FALSE(item.Text().contains(QChar(0x2026))) << item.Text().toStdString();
            }
        }
        f->SetModalResult(mrCancel);
    });
    L->B_Print->Click();
    EXPECT_TRUE(visto);
}

} // namespace
