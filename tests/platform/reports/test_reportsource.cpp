// A report over a query of the embedded database: rows, display texts, and band
// handlers that read the query's current row.
#include "platform/data/data_support.h"
#include "platform/data/tquery.h"
#include "platform/reports/quickrep.h"
#include "platform/reports/reportsource.h"

class ReportOverQuery : public DataTest {};

TEST_F(ReportOverQuery, PrintsEachRowWithTheQueryOnIt)
{
    auto q = query("SELECT B.CODIGO_BANCO, B.NOME, B.SALDO, B.DATA_ABERTURA, A.CODIGO_AGENCIA, A.NOME AGENCIA"
                   " FROM KORVA_FIN.BANCO B, KORVA_FIN.AGENCIA A WHERE A.CODIGO_BANCO = B.CODIGO_BANCO"
                   " ORDER BY B.CODIGO_BANCO, A.CODIGO_AGENCIA");
    q->Open();
    q->FieldByName("SALDO")->SetDisplayFormat("#,0.00");
    TDataSetReportSource rows(q.get());
    ASSERT_EQ(rows.RecordCount(), 3);

    TQuickRep report;
    report.DataSet = &rows;
    auto *group = new TQRBand(&report, rbGroupHeader, QStringLiteral("Banco"), 16);
    group->Expression = QStringLiteral("CODIGO_BANCO");
    group->AddPrintable<TQRDBText>(QStringLiteral("Nome"))->DataField = QStringLiteral("NOME");
    auto *saldo = group->AddPrintable<TQRDBText>(QStringLiteral("Saldo"));
    saldo->DataField = QStringLiteral("SALDO");
    saldo->Left = 300;
    auto *detail = new TQRBand(&report, rbDetail, QStringLiteral("Agencia"), 14);
    detail->AddPrintable<TQRDBText>(QStringLiteral("NomeAgencia"))->DataField = QStringLiteral("AGENCIA");
    QStringList seen;
    detail->BeforePrint = [&](TQRBand &, bool &) {
        seen << q->FieldByName("AGENCIA")->AsString() + QStringLiteral("@") + QString::number(q->RecNo());
    };

    const TReportDocument &doc = report.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    const TReportPage &page = doc.Pages[0];
    EXPECT_EQ(seen, (QStringList{"Centro@1", "Savassi@2", "Paulista@3"}));
    ASSERT_EQ(page.ItemsNamed(QStringLiteral("Nome")).size(), 2);
    EXPECT_EQ(page.Item(QStringLiteral("Nome"), 1)->Text(), QStringLiteral("Itaú Unibanco"));
    // The field's display format is the report's text.
    EXPECT_EQ(page.Item(QStringLiteral("Saldo"), 0)->Text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(page.Item(QStringLiteral("Saldo"), 1)->Text(), QStringLiteral("-10,00"));
    EXPECT_EQ(rows.FieldType(QStringLiteral("DATA_ABERTURA")), q->FieldByName("DATA_ABERTURA")->DataType());
    EXPECT_FALSE(rows.HasField(QStringLiteral("NAO_EXISTE")));
}

TEST_F(ReportOverQuery, ClosedOrEmptyQueryHasNoRows)
{
    auto q = query("SELECT * FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO < 0");
    TDataSetReportSource rows(q.get());
    EXPECT_EQ(rows.RecordCount(), 0); // closed
    q->Open();
    EXPECT_EQ(rows.RecordCount(), 0);
    EXPECT_TRUE(rows.FieldText(QStringLiteral("NOME")).isEmpty());

    TQuickRep report;
    report.DataSet = &rows;
    new TQRBand(&report, rbDetail, QStringLiteral("Detalhe"), 14);
    report.PrintIfEmpty = false;
    EXPECT_EQ(report.Prepare().PageCount(), 0);
}
