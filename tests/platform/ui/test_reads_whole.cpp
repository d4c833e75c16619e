// What the window platform does so a window reads whole and behaves as its user expects:
// captions that grow and push their neighbours, grid columns that fit, date masks,
// lengths of text columns, one error box at a time, Qt's own texts in the session's
// language, several marked grid rows.
#include "platform/data/formatsettings.h"
#include "platform/i18n/qttranslations.h"
#include "platform/i18n/silang.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/fitting.h"
#include "platform/ui/fonts.h"
#include "platform/ui/forms.h"
#include "ui_data.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QTest>

namespace {

class ReadsWhole : public UiDataTest {
protected:
    void SetUp() override
    {
        UiDataTest::SetUp();
        f = CreateForm<TForm>(nullptr);
        f->SetName(QStringLiteral("F_Teste"));
    }
    void TearDown() override
    {
        // f is still null if SetUp stopped before making the window. The window goes before the
        // base fixture's teardown because its controls are bound to DS_Titulo.
        if (f)
            f->Free();
        UiDataTest::TearDown();
    }
    // The window owns the control while Parent places it, so a control inside a tool bar is still
    // freed with the window. The parent is set before the bounds because Left and Top are relative
    // to it.
    template <class T>
    T *Control(const QString &Name, TWinControl *Parent, int Left, int Top, int Width, int Height)
    {
        auto *c = new T(f);
        c->SetName(Name);
        c->SetParent(Parent);
        c->SetBounds(Left, Top, Width, Height);
        return c;
    }
    // Controls made here share DS_Titulo, so they all follow one current record, and a value
    // written by one is what the others show.
    template <class T>
    T *Bound(const QString &Field)
    {
        auto *c = new T(f);
        c->SetParent(f);
        c->SetDataSource(DS_Titulo.get());
        c->SetDataField(Field);
        return c;
    }
    TDBGrid *Grid()
    {
        auto *g = new TDBGrid(f);
        g->SetParent(f);
        g->SetDataSource(DS_Titulo.get());
        return g;
    }
    TForm *f = nullptr;
};

TEST_F(ReadsWhole, WindowsTypeIsTheCompatibleFamilyAtTheLayoutsPixelHeight)
{
    // QFontInfo reports the font Qt really resolved, not the one asked for, so this also fails
    // where the fonts are not installed. The 11 pixels are 8 points at 96 dots an inch: 8 * 96 /
    // 72 = 10.67, rounded up.
    const QFontInfo tipo(f->font());
    EXPECT_EQ(tipo.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(tipo.pixelSize(), 11);
    const struct {
        const char *Windows, *Here;
    } familias[] = {{"MS Sans Serif", "Liberation Sans"},
                    {"Tahoma", "Liberation Sans"},
                    {"Arial", "Liberation Sans"},
                    {"Courier New", "Liberation Mono"},
                    {"Times New Roman", "Liberation Serif"},
                    {"Liberation Mono", "Liberation Mono"}};
    for (const auto &c : familias) {
        EXPECT_EQ(CompatibleFamily(QString::fromLatin1(c.Windows)), QString::fromLatin1(c.Here)) << c.Windows;
        EXPECT_EQ(QFontInfo(WindowsFont(QString::fromLatin1(c.Windows), 9)).family(), QString::fromLatin1(c.Here))
            << c.Windows << " is installed";
    }
    // Windows rounds points at 96 dots an inch: 8 -> 11, 9 -> 12, 10 -> 13, 14 -> 19.
    for (const auto &[pt, px] : {std::pair{8, 11}, {9, 12}, {10, 13}, {14, 19}})
        EXPECT_EQ(WindowsPixelSize(pt), px) << pt;
}

TEST_F(ReadsWhole, ACaptionThatDoesNotFitGrowsItsControlAndMovesItsNeighbours)
{
    // One row: a check box too narrow for its caption, a label and an edit after it; a
    // second row below that does not move.
    auto *box = Control<TCheckBox>(QStringLiteral("CheckBox1"), f, 8, 8, 40, 17);
    box->SetCaption(QStringLiteral("Liquidados e vencidos"));
    auto *label = Control<TLabel>(QStringLiteral("Label1"), f, 52, 8, 40, 17);
    label->SetCaption(QStringLiteral("Espécie"));
    auto *edit = Control<TEdit>(QStringLiteral("Edit1"), f, 96, 8, 60, 21);
    auto *below = Control<TEdit>(QStringLiteral("Edit2"), f, 52, 40, 60, 21);
    f->resize(170, 70);
    // The gap is taken before Show, because showing the window is what fits it: 96 - (52 + 40) = 4
    // pixels, to be found again after the move.
    const int gap = edit->Left() - (label->Left() + label->Width());
    f->Show();

    // The box's width includes its tick square, so the style is asked for the rectangle left to
    // the text. Comparing the whole width with the caption would pass while the end was still cut
    // off.
    QStyleOptionButton opt;
    opt.initFrom(box);
    opt.text = box->text();
    const int room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box).width();
    EXPECT_GE(room, box->fontMetrics().horizontalAdvance(box->text())) << "the whole caption";
    EXPECT_LE(box->Left() + box->Width(), label->Left()) << "the label moved right of the box";
    EXPECT_EQ(edit->Left() - (label->Left() + label->Width()), gap) << "and the edit with it, its gap kept";
    EXPECT_EQ(below->Left(), 52) << "the row below stays";
    EXPECT_GE(f->width(), edit->Left() + edit->Width()) << "the window holds the moved edit";
}

TEST_F(ReadsWhole, ToolBarButtonsWidenForTheirCaptionsAndTheWindowForItsContent)
{
    auto *bar = Control<TToolBar>(QStringLiteral("ToolBar1"), f, 0, 0, 100, 26);
    bar->SetAlign(alTop);
    // ButtonWidth acts as a minimum: the short caption keeps 40 pixels, the long one gets more.
    // Two buttons of 40 already exceed the 60 pixels given to the window, so it has to widen too.
    bar->ButtonWidth = 40;
    auto *b1 = new TSpeedButton(f);
    b1->SetParent(bar);
    b1->SetCaption(QStringLiteral("&Sair"));
    auto *b2 = new TSpeedButton(f);
    b2->SetParent(bar);
    b2->SetCaption(QStringLiteral("Selecionar &Todos"));
    f->resize(60, 40);
    f->Show();
    EXPECT_EQ(b1->Width(), 40);
    // The & only marks the access key and is not drawn, so the text is measured without it.
    EXPECT_GE(b2->Width(), b2->fontMetrics().horizontalAdvance(QStringLiteral("Selecionar Todos")) + 4);
    EXPECT_GE(b2->Left(), b1->Left() + b1->Width());
    EXPECT_GE(f->width(), b2->Left() + b2->Width());
}

// The bar's buttons are measured as the window is fitted: one fitting gives the window the
// room of every widened button, the last one placed included, and a button added to a
// fitted window is measured as it is placed.
TEST_F(ReadsWhole, OneFittingHoldsTheWidenedButtonsAndLaterButtonsAreMeasuredAtOnce)
{
    auto *bar = Control<TToolBar>(QStringLiteral("ToolBar1"), f, 0, 0, 100, 26);
    bar->SetAlign(alTop);
    bar->ButtonWidth = 40;
    const QString captions[] = {QStringLiteral("&Sair"), QStringLiteral("Selecionar &Todos"),
                                QStringLiteral("Desmarcar &Todos os Títulos")};
    std::vector<TSpeedButton *> buttons;
    for (const QString &caption : captions) {
        auto *b = new TSpeedButton(f);
        b->SetParent(bar);
        b->SetCaption(caption);
        buttons.push_back(b);
    }
    f->resize(60, 40);
    // The window is fitted without being shown, once only. A width that needed a second pass to
    // settle would fail the checks below.
    f->FitToContent();
    // The least width a button may have: its caption as drawn, plus 4 pixels.
    const auto needed = [](TSpeedButton *b) {
        return b->fontMetrics().horizontalAdvance(ShownCaption(b->Caption())) + 4;
    };
    EXPECT_EQ(buttons[0]->Width(), 40);
    // The loop starts at 1 because each button is compared with the one before it. Equal edges
    // mean that widening one button moved the next by the same amount, with no gap or overlap.
    for (size_t i = 1; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(buttons[i]->Width(), needed(buttons[i]));
        EXPECT_EQ(buttons[i]->Left(), buttons[i - 1]->Left() + buttons[i - 1]->Width());
    }
    EXPECT_GE(f->width(), buttons.back()->Left() + buttons.back()->Width()) << "after one fitting";

    auto *late = new TSpeedButton(f);
    late->SetCaption(QStringLiteral("Imprimir &Relação dos Cheques"));
    // The caption is set before the parent, so the text is there to be measured when the bar
    // places the button. No further fitting is asked for.
    late->SetParent(bar);
    EXPECT_GE(late->Width(), needed(late));
    EXPECT_EQ(late->Left(), buttons.back()->Left() + buttons.back()->Width());
}

TEST_F(ReadsWhole, GridColumnsWithoutAWidthFitTitleAndContentAFixedOneKeepsItsOwn)
{
    Q_Titulo->Open();
    auto *grid = Grid();
    grid->AddColumn(QStringLiteral("SEQUENCIAL"), QStringLiteral("Chave do título a pagar"));
    grid->AddColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Venc."));
    grid->AddColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Nº"))->SetWidth(90);
    const QFontMetrics fm = grid->fontMetrics();
    // The header has its own font metrics, so the titles are measured with these and the cells
    // with the grid's.
    const QFontMetrics hm = grid->horizontalHeader()->fontMetrics();
    // The comparison is strict because the text needs some margin around it. In column 0 the title
    // is the widest text; in column 1 it is the date, as "Venc." is shorter.
    EXPECT_GT(grid->columnWidth(0), hm.horizontalAdvance(QStringLiteral("Chave do título a pagar")));
    EXPECT_GT(grid->columnWidth(1), fm.horizontalAdvance(QStringLiteral("10/01/2027")));
    EXPECT_EQ(grid->columnWidth(2), 90);
    // An empty list shows a text column as wide as its field can hold (up to a limit).
    Q_Titulo->Close();
    // The condition is never true, so the data set opens with its field but no rows, and only the
    // field's size is left to give the width: 20 characters, measured as zeros.
    Q_Titulo->SQL->SetText("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_TESTE WHERE 1 = 0");
    Q_Titulo->Open();
    auto *empty = Grid();
    empty->AddColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Nº"));
    EXPECT_GE(empty->columnWidth(0), 20 * fm.horizontalAdvance(QLatin1Char('0')));
}

TEST_F(ReadsWhole, MarkedRowsStayMarkedWhileTheCurrentRecordMoves)
{
    Q_Titulo->Open();
    auto *grid = Grid();
    grid->SetMultiSelect(true);
    // RecNo counts from 1 and grid rows from 0, hence the - 1. Each step of the loop moves the
    // current record, and the rows marked earlier must survive that.
    for (Q_Titulo->First(); !Q_Titulo->Eof(); Q_Titulo->Next())
        grid->SelectRow(Q_Titulo->RecNo() - 1);
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{0, 1, 2}));
    Q_Titulo->First();
    EXPECT_TRUE(grid->RowSelected(2));
    // A false second argument takes the mark off this row and leaves the others as they are.
    grid->SelectRow(1, false);
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{0, 2}));
    // A grid of one row at a time marks the current one only.
    auto *single = Grid();
    Q_Titulo->Last();
    // Nothing was selected by hand here: the third record is current, so its row, 2, is the only
    // one reported.
    EXPECT_EQ(single->SelectedRows(), (QList<int>{2}));
}

TEST_F(ReadsWhole, DateEditsTypeThroughTheMaskAndAnEmptyMaskIsNoDate)
{
    Q_Titulo->Open();
    auto *date = Bound<TDBDateEdit>(QStringLiteral("DATA_VENCIMENTO"));
    auto *other = Bound<TDBEdit>(QStringLiteral("NUMERO_TITULO"));
    f->Show();
    EXPECT_EQ(date->displayText(), QStringLiteral("10/01/2027"));
    f->SetActiveControl(date);
    // The old date is cleared and the cursor put at the start, so the eight digits fill the mask
    // from its first position. The slashes come from the mask and are not typed.
    date->selectAll();
    QTest::keyClick(date, Qt::Key_Delete);
    date->setCursorPosition(0);
    QTest::keyClicks(date, QStringLiteral("10122026"));
    EXPECT_EQ(date->displayText(), QStringLiteral("10/12/2026"));
    // Leaving the control is what writes the date to the field; until then the typed text is only
    // in the edit.
    f->SetActiveControl(other);
    EXPECT_EQ(Q_Titulo->FieldByName("DATA_VENCIMENTO")->AsDateTime().date(), QDate(2026, 12, 10));

    // The row without a date shows the empty mask: no text, and leaving it writes null.
    Q_Titulo->Post();
    Q_Titulo->Last();
    // displayText keeps the slashes of the mask, while Text gives an empty string, so code that
    // tests Text for emptiness sees a missing date as missing.
    EXPECT_EQ(date->displayText(), QStringLiteral("  /  /    "));
    EXPECT_EQ(date->Text(), QString());
    EXPECT_FALSE(date->Date().isValid());
    // The edit has f as its owner but lives on the stack. It is destroyed at the end of the test,
    // before TearDown frees the window, so the owner does not try to delete it.
    TDateEdit plain(f);
    EXPECT_EQ(plain.displayText(), QStringLiteral("  /  /    "));
    EXPECT_EQ(plain.Text(), QString());
    plain.SetDate(QDate(2027, 3, 5));
    EXPECT_EQ(plain.Text(), QStringLiteral("05/03/2027"));
}

TEST_F(ReadsWhole, ATextColumnsEditTakesNoMoreThanTheColumnOrItsOwnLimit)
{
    Q_Titulo->Open();
    auto *numero = Bound<TDBEdit>(QStringLiteral("NUMERO_TITULO")); // VARCHAR2(20)
    auto *memo = Bound<TDBMemo>(QStringLiteral("NUMERO_TITULO"));
    // The memo's own limit is below the column's 20 characters, and the smaller of the two wins:
    // of the 12 letters typed, 8 stay.
    memo->MaxLength = 8;
    auto *other = Bound<TDBEdit>(QStringLiteral("ORIGEM"));
    f->Show();
    f->SetActiveControl(numero);
    numero->selectAll();
    // Of the 30 digits typed, the edit keeps the 20 that the column can hold, so the write on
    // leaving it cannot exceed the column.
    QTest::keyClicks(numero, QString(30, QLatin1Char('9')));
    EXPECT_EQ(numero->Text(), QString(20, QLatin1Char('9')));
    f->SetActiveControl(other);
    EXPECT_EQ(Q_Titulo->FieldByName("NUMERO_TITULO")->AsString(), QString(20, QLatin1Char('9')));
    f->SetActiveControl(memo);
    memo->selectAll();
    QTest::keyClicks(memo, QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(memo->Text(), QStringLiteral("ABCDEFGH"));
    f->SetActiveControl(other);
    EXPECT_EQ(Q_Titulo->FieldByName("NUMERO_TITULO")->AsString(), QStringLiteral("ABCDEFGH"));
}

// An edit shows the field as the grid does while the record is browsed, and while it is
// edited: an amount whose format is digits and grouping keeps it while typed in, and
// takes a typed amount with or without its thousands separators.
TEST_F(ReadsWhole, AnEditShowsTheFieldAsTheGridDoesUnlessItIsTypedIn)
{
    Q_Titulo->Open();
    // In the format string the comma stands for grouping and the point for decimals. The text
    // shown uses the Portuguese signs instead, so 2100 appears as 2.100,00.
    Q_Titulo->FieldByName("VALOR")->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    auto *valor = Bound<TDBEdit>(QStringLiteral("VALOR"));
    valor->SetReadOnly(true);
    auto *editavel = Bound<TDBEdit>(QStringLiteral("VALOR"));
    auto *other = Bound<TDBEdit>(QStringLiteral("ORIGEM"));
    f->Show();
    // The focus is put elsewhere first, so the texts are checked with the record in edit state but
    // neither amount being typed in.
    f->SetActiveControl(other);
    Q_Titulo->Edit();
    EXPECT_EQ(valor->Text(), QStringLiteral("150,50"));
    EXPECT_EQ(editavel->Text(), QStringLiteral("150,50"));
    f->SetActiveControl(editavel);
    EXPECT_EQ(editavel->Text(), QStringLiteral("150,50"));
    editavel->selectAll();
    QTest::keyClicks(editavel, QStringLiteral("2100"));
    // Moving the focus away writes the amount and formats it again: "2100" becomes 2100 in the
    // field and "2.100,00" in the edit.
    f->SetActiveControl(other);
    EXPECT_DOUBLE_EQ(Q_Titulo->FieldByName("VALOR")->AsFloat(), 2100);
    EXPECT_EQ(editavel->Text(), QStringLiteral("2.100,00"));
    f->SetActiveControl(editavel);
    EXPECT_EQ(editavel->Text(), QStringLiteral("2.100,00"));

    // Typed as shown, one amount after another.
    struct Caso {
        const char *Digitado;
        double Valor;
    };
    // Points are dropped as grouping and the comma starts the decimals: "12.345.678,9" gives
    // 12345678.9. The third amount has no grouping, and a short decimal part is accepted.
    for (const Caso &c : {Caso{"1.234,56", 1234.56}, Caso{"12.345.678,9", 12345678.9}, Caso{"987,65", 987.65}}) {
        SCOPED_TRACE(c.Digitado);
        f->SetActiveControl(editavel);
        editavel->selectAll();
        QTest::keyClicks(editavel, QString::fromLatin1(c.Digitado));
        f->SetActiveControl(other);
        EXPECT_DOUBLE_EQ(Q_Titulo->FieldByName("VALOR")->AsFloat(), c.Valor);
        EXPECT_EQ(editavel->Text(), FormatFloat(QStringLiteral("###,###,##0.00"), c.Valor));
    }
    // The record has been in edit state since Edit was called; cancelling drops the typed amounts
    // instead of posting them.
    Q_Titulo->Cancel();
}

TEST(ErrorBoxes, AFailureWhileAnErrorIsShownWaitsForItInsteadOfStackingASecondBox)
{
    std::vector<std::pair<QString, int>> shown;
    int depth = 0;
    // depth counts the handler calls in progress. The inner Guard must hold "segundo" back until
    // the first call has returned and depth is 0 again, so both are recorded with 1. A stacked box
    // would record 2.
    Application->OnException = [&](TObject *, const Exception &E) {
        ++depth;
        shown.push_back({E.Message, depth});
        // A handler run by the error box's loop fails too.
        if (E.Message == QLatin1String("primeiro"))
            Guard([] { throw Exception(QStringLiteral("segundo")); });
        --depth;
    };
    Guard([] { throw Exception(QStringLiteral("primeiro")); });
    // The handler refers to local variables of this test and must not stay installed after it
    // ends.
    Application->OnException = nullptr;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (std::pair<QString, int>{QStringLiteral("primeiro"), 1}));
    EXPECT_EQ(shown[1], (std::pair<QString, int>{QStringLiteral("segundo"), 1})) << "shown after, not inside";
}

TEST_F(ReadsWhole, AModalWindowBlocksTheOthersFromItsFirstAppearance)
{
    // It starts as NonModal so that the test also fails if the script never runs. The modality
    // belongs to the show alone, and the window must be back to NonModal afterwards.
    Qt::WindowModality during = Qt::NonModal;
    dlg.OnModal(QStringLiteral("F_Teste"), [&](TForm *m) {
        during = m->windowModality();
        m->SetModalResult(mrOk);
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(during, Qt::ApplicationModal);
    EXPECT_EQ(f->windowModality(), Qt::NonModal);
}

TEST(QtTranslations, QtsOwnTextsFollowTheSessionsLanguage)
{
    TsiLangDispatcher dispatcher;
    // The lambdas look the text up at each call, because a string fetched once would stay in the
    // language it was fetched in.
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    dispatcher.SetActiveLanguage(LangSpanish);
    EXPECT_EQ(yes(), QStringLiteral("&Sí"));
    dispatcher.SetActiveLanguage(LangEnglish);
    EXPECT_EQ(yes(), QStringLiteral("&Yes"));
    dispatcher.SetActiveLanguage(LangPortuguese);
    EXPECT_EQ(yes(), QStringLiteral("&Sim"));
    EXPECT_EQ(cancel(), QStringLiteral("Cancelar"));
    // A language number outside 1..3 shows Portuguese.
    dispatcher.SetActiveLanguage(7);
    EXPECT_EQ(yes(), QStringLiteral("&Sim"));
    EXPECT_STREQ(QtTranslationLocale(2), "es");
}

} // namespace

namespace {

TEST_F(ReadsWhole, TheCurrentRowOfTheFocusedGridStaysReadableWhenItsHandlerOnlyWhitensTheText)
{
    Q_Titulo->Open();
    auto *grid = Grid();
    auto *other = Bound<TDBEdit>(QStringLiteral("ORIGEM"));
    // The handler leaves BrushColor alone, so the background must come from the grid: the
    // highlight for the current row while the grid has the focus.
    grid->OnCustomDrawCell = [](TDataGridBase *, TCellDrawInfo &Info) {
        if (Info.Selected)
            Info.TextColor = clWhite;
    };
    f->Show();
    Q_Titulo->SetRecNo(2);
    f->SetActiveControl(grid);
    // Cell rows count from 0, so row 1 is the record that SetRecNo(2) made current. Once the edit
    // takes the focus, the same cell goes back to the window colour.
    const TCellDrawInfo current = grid->CellColors(1, 0);
    EXPECT_EQ(current.TextColor, clWhite);
    EXPECT_EQ(current.BrushColor, clHighlight) << "white on the highlight, not on white";
    EXPECT_EQ(grid->CellColors(0, 0).BrushColor, clWindow);
    f->SetActiveControl(other);
    EXPECT_EQ(grid->CellColors(1, 0).BrushColor, clWindow);
}

} // namespace
