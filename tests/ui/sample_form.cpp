// A sample window built with the window platform, shown on a real display and saved
// as PNG pictures: tests/ui/screenshot.sh runs it under a virtual X server.
// Usage: korva_sample_form OUTPUT_DIR
#include "forms/c_form.h"
#include "fixture/korva_test_db.h"
#include "platform/data/dbtables.h"
#include "platform/data/sqlite/oracle_sqlite.h"
#include "platform/data/tdatasource.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

namespace {

// The constructor builds the fixed frame: tool bar, status bar and a page control with two tabs.
// Bind adds the data controls to those tabs and so runs once, after construction. Both give every
// control the form as its owner and a separate parent that places it on the screen.
class TF_Exemplo : public TForm {
public:
    explicit TF_Exemplo(TComponent *AOwner) : TForm(AOwner)
    {
        SetName("F_Exemplo");
        SetCaption("Título a Pagar");
        resize(720, 440);
        KeyPreview = true;

        // The tool bar sits 5 down in a panel 37 high and is 26 high itself, which leaves 6 below
        // it.
        Panel_ToolBar = new TPanel(this);
        Panel_ToolBar->SetParent(this);
        Panel_ToolBar->SetBevelOuter(bvNone);
        Panel_ToolBar->SetHeight(37);
        Panel_ToolBar->SetAlign(alTop);
        Panel_ToolBar->SetColor(clWhite);
        ToolBar1 = new TToolBar(this);
        ToolBar1->SetParent(Panel_ToolBar);
        ToolBar1->SetBounds(0, 5, 700, 26);
        ToolBar1->SetColor(clWhite);
        for (const char *c : {"&Novo", "&Grava", "-", "&Sair"}) {
            // Comparing through QString compares the text; two char pointers would compare
            // addresses. A dash makes a divider and skips the button part, so the four entries
            // give three buttons and one divider.
            if (QString(c) == "-") {
                auto *d = new TToolButton(this);
                d->SetParent(ToolBar1);
                d->SetStyle(tbsDivider);
                continue;
            }
            auto *b = new TSpeedButton(this);
            b->SetParent(ToolBar1);
            b->SetCaption(c);
            b->SetFlat(true);
            if (QString(c) == "&Sair") {
                b->SetFontColor(clNavy);
                b->SetBold(true);
            }
        }
        // No button gets bounds in the loop, so the layout call waits until each has its parent
        // and caption.
        ToolBar1->AlignControls();

        StatusBar1 = new TStatusBar(this);
        StatusBar1->SetParent(this);
        StatusBar1->SetHeight(20);
        StatusBar1->SetAlign(alBottom);
        StatusBar1->SetSimpleText("Registro 1 de 3");

        PageControl1 = new TPageControl(this);
        PageControl1->SetParent(this);
        // The page control takes what the bars leave: of 440 in height, about 440 - 37 - 20 = 383.
        PageControl1->SetAlign(alClient);
        TabDados = new TTabSheet(this);
        TabDados->SetCaption("Dados do Título");
        TabDados->SetPageControl(PageControl1);
        TabLista = new TTabSheet(this);
        TabLista->SetCaption("Lista");
        TabLista->SetPageControl(PageControl1);
    }
    // Both sources belong to the caller and must outlive the form, whose controls keep working
    // from them. They may still be closed here: main opens the queries afterwards.
    void Bind(TDataSource *ds, TDataSource *empresas)
    {
        int y = 16;
        // Places a caption and its control on one line, then moves y, captured by reference, down
        // 32: the five calls land at 16, 48, 80, 112 and 144. The label ends at 136, just short of
        // the control at 140.
        auto row = [&](const QString &caption, TControl *c, int width) {
            auto *l = new TLabel(this);
            l->SetParent(TabDados);
            l->SetCaption(caption);
            l->SetBounds(16, y + 3, 120, 18);
            c->SetParent(TabDados);
            c->SetBounds(140, y, width, 22);
            y += 32;
        };
        auto *numero = new TDBEdit(this);
        numero->SetDataSource(ds);
        numero->SetDataField("NUMERO_TITULO");
        row("Número", numero, 160);
        auto *valor = new TcxDBCalcEdit(this);
        valor->SetDataSource(ds);
        valor->SetDataField("VALOR");
        row("Valor", valor, 120);
        auto *venc = new TcxDBDateEdit(this);
        venc->SetDataSource(ds);
        venc->SetDataField("DATA_VENCIMENTO");
        row("Vencimento", venc, 120);
        // The title stores the company's code; the list source turns it into a name. Code 1 in the
        // first title shows as Korva Matriz Ltda.
        auto *empresa = new TDBLookupComboBox(this);
        empresa->SetDataSource(ds);
        empresa->SetDataField("CODIGO_EMPRESA");
        empresa->SetListSource(empresas);
        empresa->SetKeyField("CODIGO_EMPRESA");
        empresa->SetListField("RAZAO_SOCIAL");
        row("Empresa", empresa, 260);
        // Bound to the same field as the first edit; read-only keeps that edit the one place on
        // this tab where the number can be changed.
        auto *obs = new TDBMemo(this);
        obs->SetDataSource(ds);
        obs->SetDataField("NUMERO_TITULO");
        obs->SetReadOnly(true);
        obs->SetColor(clMenu);
        row("Observação", obs, 260);
        auto *pago = new TDBCheckBox(this);
        pago->SetCaption("Pago");
        // These must match what the PAGO column holds: the first title has 1 and shows checked,
        // the other two have 0.
        pago->ValueChecked = "1";
        pago->ValueUnchecked = "0";
        pago->SetDataSource(ds);
        pago->SetDataField("PAGO");
        pago->SetParent(TabDados);
        // Placed by hand, since row would add a label. The widest control on the left ends at 140
        // + 260 = 400, so 420 is clear of it.
        pago->SetBounds(420, 16, 120, 22);
        auto *origem = new TDBRadioGroup(this);
        origem->SetCaption("Origem");
        origem->SetItems({"Manual", "Previsão"});
        // Values pair with the items by position, M with Manual and P with Previsão, so the two
        // lists must keep the same order and length. The third title's origin is NULL and matches
        // neither.
        origem->Values = QStringList{"M", "P"};
        origem->SetDataSource(ds);
        origem->SetDataField("ORIGEM");
        origem->SetParent(TabDados);
        origem->SetBounds(420, 48, 200, 80);

        auto *grid = new TDBGrid(this);
        grid->SetParent(TabLista);
        grid->SetAlign(alClient);
        // Four of the table's seven columns, named by hand before the source is attached.
        grid->AddColumn("SEQUENCIAL", "Chave")->SetWidth(50);
        grid->AddColumn("NUMERO_TITULO", "Número")->SetWidth(110);
        grid->AddColumn("VALOR", "Valor")->SetWidth(100);
        grid->AddColumn("DATA_VENCIMENTO", "Vencimento")->SetWidth(100);
        grid->SetDataSource(ds);
        grid->SetReadOnly(true);
    }
    TPanel *Panel_ToolBar;
    TToolBar *ToolBar1;
    TStatusBar *StatusBar1;
    TPageControl *PageControl1;
    TTabSheet *TabDados;
    TTabSheet *TabLista;
};

// Pending layout and paint events are handled first, or the picture could miss a page just
// switched to. The file's suffix picks the format, and a file that cannot be written gives false.
bool Save(QWidget *w, const QString &path)
{
    QApplication::processEvents();
    return w->grab().save(path);
}

} // namespace

// Fills a test database, shows the bound form on each of its tabs, then the base window, and saves
// one picture of each. Returns 1 if a picture could not be saved or an Exception was caught,
// otherwise 0.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    try {
        KorvaTestDb fx(false);
        auto conn = fx.Session();
        // The third title has neither due date nor origin, so empty values are pictured too. The
        // codes in CODIGO_EMPRESA must exist in the company table for the lookup to find a name.
        conn->ExecuteScript(
            "CREATE TABLE KORVA_FIN.TITULO_EXEMPLO (SEQUENCIAL NUMBER(10) NOT NULL PRIMARY KEY,"
            " NUMERO_TITULO VARCHAR2(20), VALOR NUMBER(15,2), DATA_VENCIMENTO DATE, PAGO NUMBER(1),"
            " ORIGEM VARCHAR2(1), CODIGO_EMPRESA NUMBER(5));\n"
            "CREATE TABLE KORVA_FIN.EMPRESA_EXEMPLO (CODIGO_EMPRESA NUMBER(5) NOT NULL PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(40));\n"
            "INSERT INTO KORVA_FIN.TITULO_EXEMPLO VALUES (1, 'NF-1001', 150.5, TO_DATE('10/01/2027','DD/MM/YYYY'), 1, 'M', 1);\n"
            "INSERT INTO KORVA_FIN.TITULO_EXEMPLO VALUES (2, 'NF-1002', 2000, TO_DATE('20/02/2027','DD/MM/YYYY'), 0, 'P', 2);\n"
            "INSERT INTO KORVA_FIN.TITULO_EXEMPLO VALUES (3, 'DUP-7', 19.99, NULL, 0, NULL, 1);\n"
            "INSERT INTO KORVA_FIN.EMPRESA_EXEMPLO VALUES (1, 'Korva Matriz Ltda');\n"
            "INSERT INTO KORVA_FIN.EMPRESA_EXEMPLO VALUES (2, 'Korva Filial Sul');\n"
            "COMMIT;\n");
        // The queries find this database by the name they share with it. It gets a bare pointer to
        // the session, which conn, declared earlier and so destroyed later, keeps alive.
        TDatabase db;
        db.SetDatabaseName("Exemplo");
        db.SetHandle(conn.get());
        TQuery q, qe;
        q.SetDatabaseName("Exemplo");
        q.SQL->SetText("SELECT * FROM KORVA_FIN.TITULO_EXEMPLO ORDER BY SEQUENCIAL");
        qe.SetDatabaseName("Exemplo");
        qe.SQL->SetText("SELECT * FROM KORVA_FIN.EMPRESA_EXEMPLO ORDER BY CODIGO_EMPRESA");
        TDataSource ds, dse;
        ds.SetDataSet(&q);
        dse.SetDataSet(&qe);
        auto *f = CreateForm<TF_Exemplo>(nullptr);
        f->Bind(&ds, &dse);
        // The companies open before the titles, so the lookup has its list when the first title
        // arrives.
        qe.Open();
        q.Open();
        f->Show();
        const QString first = QDir(out).filePath("sample_form_dados.png");
        const QString second = QDir(out).filePath("sample_form_lista.png");
        bool ok = Save(f, first);
        f->PageControl1->SetActivePage(f->TabLista);
        // Moves to the third title, so the list is pictured with its last row current.
        q.Last();
        // Save stands left of the && so that the second picture is still taken when the first
        // failed.
        ok = Save(f, second) && ok;
        // Freed while the sources and queries on the stack still exist, because its controls point
        // at them.
        f->Free();
        // The single-record base window as every window of the system starts from it.
        auto *single = CreateForm<TF_Single_Form>(nullptr);
        single->Show();
        const QString third = QDir(out).filePath("single_form.png");
        ok = Save(single, third) && ok;
        single->Free();
        if (!ok) {
            std::fprintf(stderr, "could not save the pictures in %s\n", qPrintable(out));
            return 1;
        }
        std::printf("%s\n%s\n%s\n", qPrintable(first), qPrintable(second), qPrintable(third));
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
