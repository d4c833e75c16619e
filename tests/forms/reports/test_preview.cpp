// The report viewer window: its modal show, page box, keys, zoom list and menu.
#include "forms/u_preview.h"
#include "fixture/scripted_dialogs.h"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// A report of three pages; counts how often it is produced.
struct ThreePages {
    TQuickRep Report;
    TReportRows Rows{{{QStringLiteral("N"), ftInteger}}};
    int Produced = 0;
    ThreePages()
    {
        Report.DataSet = &Rows;
        Report.BeforePrint = [this](TQuickRep &, bool &) { ++Produced; };
        auto *detail = new TQRBand(&Report, rbDetail, QStringLiteral("Detalhe"), 40);
        detail->AddPrintable<TQRDBText>(QStringLiteral("N"))->DataField = QStringLiteral("N");
        for (int i = 1; i <= 60; ++i)
            Rows.AppendRow({i});
    }
};

// The window shown (not modally), with the report in the viewer at a zoom that makes
// the page larger than the viewer both ways.
struct PreviewFixture : ::testing::Test {
    ThreePages Pages;
    TF_Preview *F = nullptr;
    QScrollBar *V = nullptr, *H = nullptr;

    void SetUp() override
    {
        F = CreateForm<TF_Preview>(nullptr);
        F->resize(900, 700);
        F->ppViewer1->SetReport(&Pages.Report);
        F->Show();
        F->ppViewer1->SetZoomPercentage(150);
        V = F->ppViewer1->verticalScrollBar();
        H = F->ppViewer1->horizontalScrollBar();
        F->NumEdit1->SetFocus();
        ASSERT_GT(V->maximum(), 20 * V->singleStep());
        ASSERT_GT(H->maximum(), 2 * H->singleStep());
    }
    void TearDown() override
    {
        F->Hide();
        F->Free();
    }
    int Page() const { return F->ppViewer1->AbsolutePageNo(); }
};

} // namespace

TEST(Preview, ExecuteShowsTheReportModallyFromThePageWidth)
{
    ScriptedDialogs dlg;
    ThreePages pages;
    TF_Preview *f = CreateForm<TF_Preview>(nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("Visualização"));
    bool seen = false;
    dlg.OnModal(QStringLiteral("F_Preview"), [&](TForm *) {
        seen = true;
        EXPECT_EQ(f->ppViewer1->Report(), &pages.Report);
        EXPECT_EQ(f->ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(f->ppViewer1->PageCount(), 3);
        EXPECT_EQ(f->ppViewer1->ZoomSetting(), TQRViewer::zsPageWidth);
        EXPECT_EQ(f->AdrockComboBox1->Text(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(f->L_Status->Caption(), QStringLiteral("Página 1 de 3"));
        EXPECT_EQ(f->NumEdit1->Text(), QStringLiteral("1"));
        // The viewer has the focus; the report was not produced for the page box yet.
        EXPECT_EQ(f->ActiveControl(), f->ppViewer1);
        EXPECT_FALSE(f->Executed());
        EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
        f->B_Sair->Click();
    });
    f->Execute(&pages.Report);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(f->Visible());
    EXPECT_EQ(pages.Produced, 1);
    f->Free();
}

TEST_F(PreviewFixture, PageBoxProducesTheReportOnceAndGoesToTheTypedPage)
{
    // Entering the page box (done by the fixture) produced every page once more.
    EXPECT_TRUE(F->Executed());
    EXPECT_EQ(Pages.Produced, 2);
    F->AdrockComboBox1->SetFocus();
    F->NumEdit1->SetFocus();
    EXPECT_EQ(Pages.Produced, 2);

    F->NumEdit1->SetText(QStringLiteral("3"));
    F->AdrockComboBox1->SetFocus(); // leaving goes to the page
    EXPECT_EQ(Page(), 3);
    F->NumEdit1->SetFocus();
    F->NumEdit1->SetText(QStringLiteral("2"));
    F->PressKey(VK_RETURN); // so does Enter
    EXPECT_EQ(Page(), 2);
    F->NumEdit1->SetText(QStringLiteral("99"));
    F->PressKey(VK_RETURN); // beyond the last page: the viewer holds at the last
    EXPECT_EQ(Page(), 3);
    EXPECT_EQ(F->NumEdit1->Text(), QStringLiteral("3"));

    // A number that cannot be read as an integer fails with the conversion error.
    F->NumEdit1->SetText(QStringLiteral("99999999999999999999"));
    EXPECT_THROW(F->NumEdit1Exit(F->NumEdit1), EConvertError);
    F->NumEdit1->SetText(QStringLiteral("1"));

    // After the window is shown again the report is produced again on entering.
    F->Hide();
    F->Show();
    EXPECT_FALSE(F->Executed());
    F->AdrockComboBox1->SetFocus();
    F->NumEdit1->SetFocus();
    EXPECT_EQ(Pages.Produced, 3);
}

TEST_F(PreviewFixture, KeysInThePageBoxScrollAndTurnPages)
{
    struct Case {
        const char *name;
        int page; // before
        int v;    // before: -1 the bottom
        WORD key;
        TShiftState shift;
        int pageAfter;
        int vAfter; // -1 the bottom; -2: before less 10 steps; -3: before plus 10 steps;
                    // -4 before less one step; -5 before plus one step
    };
    const Case cases[] = {
        {"Page Down inside the page", 1, 0, VK_NEXT, 0, 1, -3},
        {"Page Down at the bottom", 1, -1, VK_NEXT, 0, 2, 0},
        {"Page Up at the top", 2, 0, VK_PRIOR, 0, 1, -1},
        {"Page Up inside the page", 2, 300, VK_PRIOR, 0, 2, -2},
        {"Ctrl+Home", 3, 120, VK_HOME, ssCtrl, 1, 120},
        {"Home", 2, 120, VK_HOME, 0, 2, 0},
        {"Shift+Ctrl+Home only scrolls", 2, 120, VK_HOME, ssCtrl | ssShift, 2, 0},
        {"Ctrl+End", 1, 120, VK_END, ssCtrl, 3, 120},
        {"End", 2, 120, VK_END, 0, 2, -1},
        {"Up", 2, 120, VK_UP, 0, 2, -4},
        {"Down", 2, 120, VK_DOWN, 0, 2, -5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        F->ppViewer1->GotoPage(c.page);
        V->setValue(c.v == -1 ? V->maximum() : c.v);
        const int before = V->value();
        F->PressKey(c.key, c.shift);
        EXPECT_EQ(Page(), c.pageAfter);
        const int step = V->singleStep();
        const int expected = c.vAfter == -1 ? V->maximum()
            : c.vAfter == -2                ? before - 10 * step
            : c.vAfter == -3                ? before + 10 * step
            : c.vAfter == -4                ? before - step
            : c.vAfter == -5                ? before + step
                                            : c.vAfter;
        EXPECT_EQ(V->value(), expected);
    }
    H->setValue(100);
    F->PressKey(VK_LEFT);
    EXPECT_EQ(H->value(), 100 - H->singleStep());
    F->PressKey(VK_RIGHT);
    F->PressKey(VK_RIGHT);
    EXPECT_EQ(H->value(), 100 + H->singleStep());

    // Other keys are the edit's: a digit goes into the text.
    F->NumEdit1->SetText(QString());
    F->PressKey('2');
    EXPECT_EQ(F->NumEdit1->Text(), QStringLiteral("2"));
}

TEST_F(PreviewFixture, ZoomListSetsTheViewerAndReturnsToThePageBox)
{
    struct Case {
        const char *item;
        TQRViewer::TZoomSetting setting;
        int percent; // 0: not a fixed percentage
    };
    const Case cases[] = {
        {"Página Inteira", TQRViewer::zsWholePage, 0},
        {"Largura da Página", TQRViewer::zsPageWidth, 0},
        {"Tamanho Normal", TQRViewer::zsPercentage, 100},
        {"10%", TQRViewer::zsPercentage, 10},
        {"25%", TQRViewer::zsPercentage, 25},
        {"50%", TQRViewer::zsPercentage, 50},
        {"75%", TQRViewer::zsPercentage, 75},
        {"100%", TQRViewer::zsPercentage, 100},
        {"150%", TQRViewer::zsPercentage, 150},
    };
    ASSERT_EQ(F->AdrockComboBox1->Items().size(), 9);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const int index = int(F->AdrockComboBox1->Items().indexOf(QString::fromUtf8(c.item)));
        ASSERT_GE(index, 0);
        F->AdrockComboBox1->SetFocus();
        F->AdrockComboBox1->setCurrentIndex(index);
        emit F->AdrockComboBox1->activated(index); // the user's choice
        EXPECT_EQ(F->ppViewer1->ZoomSetting(), c.setting);
        if (c.percent) {
            EXPECT_EQ(F->ppViewer1->ZoomPercentage(), c.percent);
        }
        EXPECT_EQ(F->ActiveControl(), F->NumEdit1);
    }
}

TEST_F(PreviewFixture, NavigationButtonsAndMenuShortCuts)
{
    F->SpeedButton6->Click();
    EXPECT_EQ(Page(), 3);
    EXPECT_EQ(F->NumEdit1->Text(), QStringLiteral("3"));
    EXPECT_EQ(F->L_Status->Caption(), QStringLiteral("Página 3 de 3"));
    F->SpeedButton4->Click();
    EXPECT_EQ(Page(), 2);
    F->SpeedButton3->Click();
    EXPECT_EQ(Page(), 1);
    F->SpeedButton5->Click();
    EXPECT_EQ(Page(), 2);

    F->AdrockComboBox1->SetFocus();
    F->PressKey('G', ssCtrl);
    EXPECT_EQ(F->ActiveControl(), F->NumEdit1);
    F->PressKey('Z', ssCtrl);
    EXPECT_EQ(F->ActiveControl(), F->AdrockComboBox1);

    // Print goes through the print dialog of the dialogs service; cancelled, nothing prints.
    ScriptedDialogs dlg;
    dlg.Answer(mrCancel);
    F->PressKey('P', ssCtrl);
    ASSERT_EQ(dlg.Calls.size(), 1u);
    EXPECT_EQ(dlg.Calls[0].Kind, TDialogKind::PrinterSetup);

    F->PressKey(VK_ESCAPE);
    EXPECT_FALSE(F->Visible());
}
