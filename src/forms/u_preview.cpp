/*
 * Shows a report in a modal window and turns buttons, menu items, keys and the zoom list into
 * calls on the viewer. Execute hands over the report before the window opens. The viewer reports
 * back through its page and status events, which fill the page box and the status line. The page
 * box is also the keyboard centre: entering it completes the report once per show, its keys scroll
 * the viewer, and leaving it jumps to the number it holds.
 */
#include "forms/u_preview.h"

#include "platform/data/formatsettings.h"
#include "platform/ui/componentes.h"

#include <QIntValidator>
#include <QScrollBar>

TF_Preview *F_Preview = nullptr;

namespace {

// AdrockComboBox1Change compares these texts literally and FormShow looks one up, so a changed
// wording must be changed there too. Entries ending in a percent sign need only be a whole number
// before it.
const QStringList ZoomItems{QStringLiteral("Largura da Página"),
                            QStringLiteral("Página Inteira"),
                            QStringLiteral("Tamanho Normal"),
                            QStringLiteral("10%"),
                            QStringLiteral("25%"),
                            QStringLiteral("50%"),
                            QStringLiteral("75%"),
                            QStringLiteral("100%"),
                            QStringLiteral("150%")};

// The item is owned by the form and appended to the menu, so the order of the calls is the order
// on screen. A caption of "-" makes a separator line.
TMenuItem *MenuItem(TComponent *Owner, TPopupMenu *Menu, const QString &Name, const QString &Caption,
                    TShortCut Short = scNone)
{
    auto *item = CriaComponente<TMenuItem>(Owner, Name);
    item->SetCaption(Caption);
    item->SetShortCut(Short);
    Menu->Items()->Add(item);
    return item;
}

TSpeedButton *NavButton(TComponent *Owner, TWinControl *Parent, const QString &Name, const QString &Glyph,
                        const QString &Hint, int Left)
{
    auto *b = CriaControle<TSpeedButton>(Owner, Parent, Name);
    b->SetCaption(Glyph);
    b->SetHint(Hint);
    b->ShowHint = true;
    b->SetFlat(true);
    b->SetBounds(Left, 4, 23, 22);
    return b;
}

} // namespace

TF_Preview::TF_Preview(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_Preview"));
    SetCaption(QStringLiteral("Visualização"));
    resize(1024, 740);

    ppViewer1 = CriaControle<TppViewer>(this, this, QStringLiteral("ppViewer1"));
    ppViewer1->SetAlign(alClient);
    ppViewer1->SetPageColor(ColorToQColor(clWindow));
    ppViewer1->SetDeadSpace(30);
    // The same zoom that FormShow selects in the list, so list and viewer agree when the window
    // first opens.
    ppViewer1->SetZoomSetting(TQRViewer::zsPageWidth);

    ToolBar1 = CriaControle<TToolBar>(this, this, QStringLiteral("ToolBar1"));
    ToolBar1->SetAlign(alTop);
    ToolBar1->ButtonWidth = 87;
    ToolBar1->ButtonHeight = 50;
    ToolBar1->SetHeight(54);
    B_Imprime = CriaControle<TToolButton>(this, ToolBar1, QStringLiteral("B_Imprime"));
    B_Imprime->SetCaption(QStringLiteral("&Imprime"));
    B_Imprime->SetHint(QStringLiteral("Imprimir o relatório"));
    ToolButton7 = CriaControle<TToolButton>(this, ToolBar1, QStringLiteral("ToolButton7"));
    ToolButton7->SetStyle(tbsDivider);
    B_Sair = CriaControle<TToolButton>(this, ToolBar1, QStringLiteral("B_Sair"));
    B_Sair->SetCaption(QStringLiteral("&Sair"));
    B_Sair->SetHint(QStringLiteral("Fechar a janela"));
    for (TToolButton *b : {B_Imprime, B_Sair}) {
        b->ShowHint = true;
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon); // glyph above caption
        b->SetBounds(0, 0, 87, 50);
    }

    Panel4 = CriaControle<TPanel>(this, ToolBar1, QStringLiteral("Panel4"));
    Panel4->SetBevelOuter(bvNone);
    Panel4->SetBounds(0, 0, 420, 50);
    Panel2 = CriaControle<TPanel>(this, Panel4, QStringLiteral("Panel2"));
    Panel2->SetBounds(0, 0, 230, 50);
    SpeedButton3 = NavButton(this, Panel2, QStringLiteral("SpeedButton3"), QStringLiteral("|<"),
                             QStringLiteral("Primeira página"), 4);
    SpeedButton4 = NavButton(this, Panel2, QStringLiteral("SpeedButton4"), QStringLiteral("<"),
                             QStringLiteral("Página anterior"), 28);
    NumEdit1 = CriaControle<TNumEdit>(this, Panel2, QStringLiteral("NumEdit1"));
    // Page numbers are whole; NumEdit1Exit converts the value to an integer through its text and
    // relies on there being no decimals.
    NumEdit1->SetDecimals(0);
    NumEdit1->SetHint(QStringLiteral("Ir para a página ..."));
    NumEdit1->ShowHint = true;
    NumEdit1->SetAlignment(taCenter);
    NumEdit1->SetBounds(54, 4, 120, 22);
    SpeedButton5 = NavButton(this, Panel2, QStringLiteral("SpeedButton5"), QStringLiteral(">"),
                             QStringLiteral("Próxima página"), 178);
    SpeedButton6 = NavButton(this, Panel2, QStringLiteral("SpeedButton6"), QStringLiteral(">|"),
                             QStringLiteral("Última página"), 202);
    Label2 = CriaControle<TLabel>(this, Panel2, QStringLiteral("Label2"));
    Label2->SetCaption(QStringLiteral("Paginação"));
    Label2->setAlignment(Qt::AlignHCenter);
    Label2->SetBounds(0, 30, 230, 16);

    Panel3 = CriaControle<TPanel>(this, Panel4, QStringLiteral("Panel3"));
    Panel3->SetBounds(234, 0, 180, 50);
    Label3 = CriaControle<TLabel>(this, Panel3, QStringLiteral("Label3"));
    Label3->SetCaption(QStringLiteral("Zoom"));
    Label3->setAlignment(Qt::AlignHCenter);
    Label3->SetBounds(0, 30, 180, 16);
    // A drop-down list accepts no free typing, so the change handler only meets texts from
    // ZoomItems.
    AdrockComboBox1 = CriaControleCom<TComboBox>(this, Panel3, QStringLiteral("AdrockComboBox1"), csDropDownList);
    AdrockComboBox1->SetItems(ZoomItems);
    AdrockComboBox1->SetHint(QStringLiteral("Zoom"));
    AdrockComboBox1->ShowHint = true;
    AdrockComboBox1->SetBounds(6, 4, 168, 22);

    Panel1 = CriaControle<TPanel>(this, this, QStringLiteral("Panel1"));
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(22);
    Label1 = CriaControle<TLabel>(this, Panel1, QStringLiteral("Label1"));
    Label1->SetBounds(4, 3, 4, 16);
    L_Status = CriaControle<TLabel>(this, Panel1, QStringLiteral("L_Status"));
    L_Status->SetCaption(QStringLiteral("..."));
    L_Status->SetBold(true);
    L_Status->SetBounds(12, 3, 600, 16);

    PopupMenu1 = CriaComponente<TPopupMenu>(this, QStringLiteral("PopupMenu1"));
    Imprime1 = MenuItem(this, PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("Imprime"), ShortCut('P', ssCtrl));
    N1 = MenuItem(this, PopupMenu1, QStringLiteral("N1"), QStringLiteral("-"));
    Irparapgina1 = MenuItem(this, PopupMenu1, QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                            ShortCut('G', ssCtrl));
    Zoom1 = MenuItem(this, PopupMenu1, QStringLiteral("Zoom1"), QStringLiteral("Zoom"), ShortCut('Z', ssCtrl));
    N3 = MenuItem(this, PopupMenu1, QStringLiteral("N3"), QStringLiteral("-"));
    Sair1 = MenuItem(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("Sair"), ShortCut(VK_ESCAPE));
    SetPopupMenu(PopupMenu1);

    // The events are connected last, when the controls their handlers use exist. Each lambda calls
    // a virtual method, so a derived form can override the reaction without connecting it again.
    OnShow = [this](TObject *s) { FormShow(s); };
    SpeedButton3->OnClick = [this](TObject *s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](TObject *s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](TObject *s) { SpeedButton5Click(s); };
    SpeedButton6->OnClick = [this](TObject *s) { SpeedButton6Click(s); };
    B_Imprime->OnClick = [this](TObject *s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](TObject *s) { B_SairClick(s); };
    Imprime1->OnClick = [this](TObject *s) { Imprime1Click(s); };
    Sair1->OnClick = [this](TObject *s) { Sair1Click(s); };
    Irparapgina1->OnClick = [this](TObject *s) { Irparapgina1Click(s); };
    Zoom1->OnClick = [this](TObject *s) { Zoom1Click(s); };
    ppViewer1->OnPageChange = [this](TObject *s) { ppViewer1PageChange(s); };
    ppViewer1->OnStatusChange = [this](TObject *s) { ppViewer1StatusChange(s); };
    NumEdit1->OnEnter = [this](TObject *s) { NumEdit1Enter(s); };
    NumEdit1->OnExit = [this](TObject *s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](TObject *s, WORD &Key, TShiftState Shift) { NumEdit1KeyDown(s, Key, Shift); };
    AdrockComboBox1->OnChange = [this](TObject *s) { AdrockComboBox1Change(s); };
}

void TF_Preview::Execute(TQuickRep *Report)
{
    // The viewer must have the report before ShowModal, which returns only when the window is
    // closed.
    ppViewer1->SetReport(Report);
    setWindowState(windowState() | Qt::WindowMaximized);
    ShowModal();
}

void TF_Preview::FormShow(TObject *)
{
    // A new show may bring another report, so the first entry into the page box has to produce the
    // pages again.
    FExecuted = false;
    // The program's choice: the viewer keeps its zoom.
    AdrockComboBox1->SetItemIndex(int(ZoomItems.indexOf(QStringLiteral("Largura da Página"))));
}

void TF_Preview::SpeedButton3Click(TObject *)
{
    ppViewer1->FirstPage();
}
void TF_Preview::SpeedButton4Click(TObject *)
{
    ppViewer1->PriorPage();
}
void TF_Preview::SpeedButton5Click(TObject *)
{
    ppViewer1->NextPage();
}
void TF_Preview::SpeedButton6Click(TObject *)
{
    ppViewer1->LastPage();
}
void TF_Preview::B_ImprimeClick(TObject *)
{
    ppViewer1->Print();
}
void TF_Preview::B_SairClick(TObject *)
{
    Close();
}
void TF_Preview::SpeedButton1Click(TObject *)
{
    ppViewer1->Print();
}
void TF_Preview::SpeedButton2Click(TObject *)
{
    Close();
}
void TF_Preview::Imprime1Click(TObject *)
{
    // Goes through the button's click, so the menu and the toolbar share one print path.
    B_Imprime->Click();
}
void TF_Preview::Sair1Click(TObject *)
{
    B_Sair->Click();
}
void TF_Preview::Irparapgina1Click(TObject *)
{
    // Moving the focus here also fires NumEdit1Enter, which produces the report if that has not
    // happened since the show.
    NumEdit1->SetFocus();
}
void TF_Preview::Zoom1Click(TObject *)
{
    AdrockComboBox1->SetFocus();
}

void TF_Preview::ppViewer1PageChange(TObject *)
{
    // Keeps the box on the page being shown; leaving it without typing then asks for the current
    // page instead of an old number.
    NumEdit1->SetValue(ppViewer1->AbsolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(TObject *)
{
    L_Status->SetCaption(ppViewer1->Status());
}

void TF_Preview::NumEdit1Enter(TObject *)
{
    // Refreshing once per show is enough; later entries return here and keep the pages already
    // made.
    if (FExecuted)
        return;
    // Every page exists before the user types a page number.
    ppViewer1->RefreshReport();
    // Set after the refresh, so if that throws, the next entry tries again.
    FExecuted = true;
}

void TF_Preview::NumEdit1Exit(TObject *)
{
    // The value passes through its text form to become an integer: 12 becomes "12" and then page
    // 12.
    ppViewer1->GotoPage(int(StrToInt64(FloatToStr(NumEdit1->Value()))));
}

void TF_Preview::NumEdit1KeyDown(TObject *Sender, WORD &Key, TShiftState Shift)
{
    // The box has the focus, but these keys move the viewer's scroll bars; that lets the user read
    // the report without leaving the box.
    QScrollBar *v = ppViewer1->verticalScrollBar();
    QScrollBar *h = ppViewer1->horizontalScrollBar();
    const int bottom = v->maximum(); // the range less what the viewer shows
    switch (Key) {
    // Enter jumps at once through the exit handler, while the focus stays in the box.
    case VK_RETURN: NumEdit1Exit(Sender); break;
    case VK_PRIOR:
        // At the top of a page, Page Up goes on to the previous page and shows its lower end, so
        // reading continues backwards. The maximum is read again after the page change, because
        // bottom was taken before it.
        if (v->value() == 0) {
            ppViewer1->PriorPage();
            v->setValue(v->maximum());
        } else {
            // Ten line steps make one jump. The scroll bar limits the value to its range: with a
            // step of 20, going up from 150 asks for -50 and stops at 0.
            v->setValue(v->value() - 10 * v->singleStep());
        }
        break;
    case VK_NEXT:
        // When the whole page fits in the viewer the maximum is 0, so this holds at once and Page
        // Down turns the page directly.
        if (v->value() >= bottom) {
            ppViewer1->NextPage();
            v->setValue(0);
        } else {
            v->setValue(v->value() + 10 * v->singleStep());
        }
        break;
    case VK_HOME:
        // The comparison is with Ctrl alone: Ctrl+Home goes to the first page, while Home with
        // Ctrl and Shift together only scrolls to the top.
        if (Shift == ssCtrl)
            ppViewer1->FirstPage();
        else
            v->setValue(0);
        break;
    case VK_END:
        if (Shift == ssCtrl)
            ppViewer1->LastPage();
        else
            v->setValue(bottom);
        break;
    case VK_UP: v->setValue(v->value() - v->singleStep()); break;
    case VK_DOWN: v->setValue(v->value() + v->singleStep()); break;
    case VK_LEFT: h->setValue(h->value() - h->singleStep()); break;
    case VK_RIGHT: h->setValue(h->value() + h->singleStep()); break;
    // Returning here skips the line that clears Key, so digits, Backspace and Tab keep their
    // normal effect.
    default: return; // left to the edit
    }
    // A zero key tells the control that the key is used up, so an arrow that scrolled the viewer
    // does not also move the caret.
    Key = 0;
}

void TF_Preview::AdrockComboBox1Change(TObject *)
{
    // The named entries are tested first and the rest are read as percentages: "75%" loses its
    // last character and gives 75. "Tamanho Normal" has the same effect as "100%".
    const QString zoom = AdrockComboBox1->Text();
    if (zoom == u"Largura da Página")
        ppViewer1->SetZoomSetting(TQRViewer::zsPageWidth);
    else if (zoom == u"Página Inteira")
        ppViewer1->SetZoomSetting(TQRViewer::zsWholePage);
    else if (zoom == u"Tamanho Normal")
        ppViewer1->SetZoomPercentage(100);
    else if (zoom.endsWith(u'%'))
        ppViewer1->SetZoomPercentage(zoom.chopped(1).toInt());
    // Back to the page box, so the arrow and page keys scroll the report again instead of changing
    // the zoom entry.
    NumEdit1->SetFocus();
}
