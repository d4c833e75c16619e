// The run-time pack's preview showing a listing, as the browse list prints it. When
// KORVA_SCREENSHOT_DIR is set (tests/ui/screenshot_reports.sh) the window is saved there.
#include "forms/u_listagem.h"
#include "forms/u_preview.h"
#include "platform/reports/qrpreview.h"
#include "platform/reports/qrviewer.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Counts the pixels whose grey value, from 0 for black to 255 for white, is below 100. The tests
// use it to tell a drawn page from a blank one without comparing images.
int DarkPixels(const QImage &Image, const QRect &Area)
{
    int n = 0;
    // Clipping to the image keeps pixel() within bounds. If the two do not overlap, the loops do
    // not run and the count is 0.
    const QRect r = Area & Image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(Image.pixel(x, y)) < 100;
    return n;
}

} // namespace

namespace {

// The listing of banks the browse list of banks would print.
struct BankListing {
    // Declared before listagem, which is given its address: members are destroyed in reverse
    // order, so the listing goes before the rows it reads.
    TReportRows rows{{{QStringLiteral("CODIGO_BANCO"), ftInteger},
                      {QStringLiteral("NOME_BANCO"), ftString},
                      {QStringLiteral("SITE"), ftString},
                      {QStringLiteral("DATA_CADASTRO"), ftDateTime}}};
    TF_Listagem listagem;
    BankListing();
};

} // namespace

// Fills the rows first, then builds the columns, sets the title and prepares the pages, so a test
// gets a listing that is ready to show.
BankListing::BankListing()
{
    const char *bancos[][3] = {{"1", "Banco do Brasil S.A.", "www.bb.com.br"},
                               {"237", "Banco Bradesco S.A.", "www.bradesco.com.br"},
                               {"341", "Itaú Unibanco S.A.", "www.itau.com.br"},
                               {"33", "Banco Santander (Brasil) S.A.", "www.santander.com.br"},
                               {"399", "HSBC Bank Brasil S.A.", "www.hsbc.com.br"},
                               {"422", "Banco Safra S.A.", "www.safra.com.br"},
                               {"745", "Banco Citibank S.A.", "www.citibank.com.br"}};
    // The seven banks repeat over 40 rows: five full rounds and the first five again.
    for (int i = 0; i < 40; ++i) {
        const auto &b = bancos[i % 7];
        // The values follow the order in which rows declares its fields. Days stay within 1 to 28,
        // so each date is valid in whatever month it falls: i = 39 gives 12 April 2026.
        rows.AppendRow({QString::fromUtf8(b[0]).toLongLong(), QString::fromUtf8(b[1]), QString::fromUtf8(b[2]),
                        QDateTime(QDate(2026, 1 + i % 12, 1 + i % 28), QTime(0, 0))});
    }
    TListagemGrid grid;
    grid.DataSet = &rows;
    // With the listing's gap of 10 the columns start at 1, 71, 341 and 551 and end at 641, which
    // keeps the page portrait.
    const struct {
        const char *caption, *field;
        double width;
        Qt::Alignment align;
    } columns[] = {{"Código", "CODIGO_BANCO", 60, Qt::AlignRight},
                   {"Nome", "NOME_BANCO", 260, Qt::AlignLeft},
                   {"Site", "SITE", 200, Qt::AlignLeft},
                   {"Cadastro", "DATA_CADASTRO", 90, Qt::AlignLeft}};
    for (const auto &c : columns) {
        TColunaListagem col;
        col.Caption = QString::fromUtf8(c.caption);
        col.FieldName = QString::fromLatin1(c.field);
        col.Width = c.width;
        col.Alignment = c.align;
        col.TitleAlignment = c.align;
        grid.Columns.append(col);
    }
    // Fixed so that the foot shows the same date and time on every run.
    listagem.Clock = [] { return QDateTime(QDate(2026, 12, 15), QTime(10, 42, 7)); };
    listagem.CriaRelatorio(grid);
    listagem.QRLabel1->Caption = QStringLiteral("Listagem Bancos");
    listagem.Prepare();
}

// Does nothing when the variable is unset or empty, so an ordinary run writes no files. Otherwise
// missing folders are created, and a failed save fails the test without stopping it.
void SaveShot(const QImage &Shot, const QString &Name)
{
    const QString dir = qEnvironmentVariable("KORVA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    EXPECT_TRUE(Shot.save(QDir(dir).filePath(Name)));
}

TEST(PreviewScreenshot, ListingInThePackPreview)
{
    BankListing bank;
    TF_Listagem &listagem = bank.listagem;
    // One page is what the status text checked below relies on.
    ASSERT_EQ(listagem.PageCount(), 1);

    // Declared after bank, so the preview is destroyed before the listing it points to.
    TQRPreview preview(&listagem, nullptr);
    preview.resize(1100, 900);
    preview.Viewer()->SetZoomSetting(TQRViewer::zsPageWidth);
    preview.Show();
    // Renders the window with its child widgets into an image, so the viewer's page is part of it.
    const QImage shot = preview.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The page's texts are drawn: dark pixels on the white page, inside the viewer.
    const QRect viewer(preview.Viewer()->mapTo(&preview, QPoint(0, 0)), preview.Viewer()->size());
    EXPECT_GT(DarkPixels(shot, viewer), 2000);
    EXPECT_EQ(preview.Viewer()->Status(), QStringLiteral("Página 1 de 1"));

    // The whole page: the foot with the issue date and page number comes into view.
    preview.Viewer()->SetZoomSetting(TQRViewer::zsWholePage);
    const QImage whole = preview.grab().toImage();
    // A lower limit than before, because the same texts are drawn smaller when the whole page has
    // to fit.
    EXPECT_GT(DarkPixels(whole, viewer), 500);

    SaveShot(shot, QStringLiteral("preview_listagem.png"));
    SaveShot(whole, QStringLiteral("preview_listagem_pagina.png"));
    preview.Hide();
}

// Shows the same listing in TF_Preview, reading the page text from the window's own status label.
TEST(PreviewScreenshot, ListingInTheLibrarysViewer)
{
    BankListing bank;
    TF_Preview *f = CreateForm<TF_Preview>(nullptr);
    f->resize(1100, 850);
    f->ppViewer1->SetReport(&bank.listagem);
    f->Show();
    const QImage shot = f->grab().toImage();
    // The viewer's area in the window's coordinates, so that toolbar and status texts do not count
    // as page text.
    const QRect viewer(f->ppViewer1->mapTo(f, QPoint(0, 0)), f->ppViewer1->size());
    EXPECT_GT(DarkPixels(shot, viewer), 2000);
    EXPECT_EQ(f->L_Status->Caption(), QStringLiteral("Página 1 de 1"));
    SaveShot(shot, QStringLiteral("tf_preview_listagem.png"));
    f->Hide();
    // The window is freed by hand while bank is still alive, as the viewer holds a pointer to its
    // listing.
    f->Free();
}
