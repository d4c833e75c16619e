/*
 * Finds texts that do not fit and controls that overlap in a window, and opens the program's
 * windows for such a check. DefeitosDeLeitura walks a form's controls depth first; each finding
 * goes as one line into a single list, and an empty list means nothing was found. The measures use
 * the current geometry, so a form must be laid out before it is read. VeTodas makes the windows
 * and hands each to the caller's function, and TearDown frees the ones the fixture keeps.
 */
#include "janelas_fixture.h"

#include "banking/u_banco.h"
#include "banking/u_banco_detalhe.h"
#include "banking/u_copia_config_boleto.h"
#include "banking/u_detalhe_banco_cheque.h"
#include "banking/u_impressao_cheque_adiciona_drobana.h"
#include "banking/u_impressao_cheque_drobana.h"
#include "banking/u_impressao_cheque_drobana_numero.h"
#include "banking/u_relatorio_recibo.h"
#include "core/u_erro.h"
#include "forms/c_filtro_global.h"
#include "forms/c_pesquisa_global.h"
#include "forms/c_pesquisa_global2.h"
#include "forms/c_pesquisa_global5.h"
#include "forms/c_pesquisa_global5_report.h"
#include "forms/u_preview.h"
#include "forms/u_processarcontabilizacaoinconsistencia.h"
#include "payables/u_titulo_pagar_detalhe_anexos.h"
#include "payables/u_titulo_pagar_detalhe_ocorrencia.h"
#include "platform/matrixprint/rdprint.h"
#include "platform/matrixprint/rdvisualiza.h"
#include "platform/reports/qrpreview.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/fitting.h"
#include "platform/ui/stdctrls.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QToolButton>

namespace {

// Names the place of a defect as form and control. An unnamed control or a plain Qt widget falls
// back to its Qt class, so a bare radio button in F_Banco reads F_Banco/QRadioButton.
QString Onde(const TForm *Form, const QWidget *W)
{
    const auto *c = dynamic_cast<const TControl *>(W);
    QString nome = c && !c->Name().isEmpty() ? c->Name() : QString::fromLatin1(W->metaObject()->className());
    return Form->Name() + QLatin1Char('/') + nome;
}

// Measures the string as given, on one line and in the widget's own font. Captions pass through
// ShownCaption before they come here; label texts do not.
int Largura(const QWidget *W, const QString &Texto)
{
    return W->fontMetrics().horizontalAdvance(Texto);
}

// An exact fit passes: a text needing 80 in a room of 80 is fine, one needing 81 is reported. An
// empty text never is.
void Confere(QStringList &Defeitos, const TForm *Form, const QWidget *W, const QString &Texto, int Precisa, int Tem)
{
    if (!Texto.isEmpty() && Precisa > Tem)
        Defeitos << QStringLiteral("%1: '%2' needs %3, has %4").arg(Onde(Form, W), Texto).arg(Precisa).arg(Tem);
}

// The room Qt's style gives a button's or a check box's text.
int Conteudo(const QAbstractButton *B, QStyle::SubElement Elemento)
{
    // The option carries text and icon as well as the widget's state and size, since a style may
    // use any of them to work out the rectangle.
    QStyleOptionButton opt;
    opt.initFrom(B);
    opt.text = B->text();
    opt.icon = B->icon();
    opt.iconSize = B->iconSize();
    return B->style()->subElementRect(Elemento, &opt, B).width();
}

// The first branch that fits decides how a widget is measured, so each is judged as one kind; a
// widget that fits none adds nothing.
void LeTextos(QStringList &Defeitos, const TForm *Form, QWidget *W)
{
    const auto *controle = dynamic_cast<const TControl *>(W);
    if (auto *l = qobject_cast<QLabel *>(W)) {
        // Plain Qt labels, data-linked ones and those showing a picture are left out. So are
        // wrapped labels, whose width on a single line says nothing about whether they fit.
        if (controle && !dynamic_cast<const TDBControlLink *>(controle) && !l->wordWrap() && l->pixmap().isNull())
            Confere(Defeitos, Form, W, l->text(), Largura(W, l->text()), l->contentsRect().width());
    } else if (auto *b = qobject_cast<QPushButton *>(W)) {
        const QString t = ShownCaption(b->text());
        // An icon adds its width and a gap of 4: a text of 50 beside an icon 16 wide needs 70.
        Confere(Defeitos, Form, W, t, Largura(W, t) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4),
                Conteudo(b, QStyle::SE_PushButtonContents));
    } else if (auto *c = qobject_cast<QCheckBox *>(W)) {
        const QString t = ShownCaption(c->text());
        Confere(Defeitos, Form, W, t, Largura(W, t), Conteudo(c, QStyle::SE_CheckBoxContents));
    } else if (auto *r = qobject_cast<QRadioButton *>(W)) {
        const QString t = ShownCaption(r->text());
        Confere(Defeitos, Form, W, t, Largura(W, t), Conteudo(r, QStyle::SE_RadioButtonContents));
    } else if (auto *tb = qobject_cast<QToolButton *>(W)) {
        const QString t = ShownCaption(tb->text());
        // The tool button draws its text inside its frame and margins.
        const int margens = 2 * tb->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, tb) / 2 + 4;
        // The room here is the button's full width, so the margins are added to the need instead
        // of being taken off the room.
        Confere(Defeitos, Form, W, t, Largura(W, t) + margens, tb->width());
    } else if (auto *g = qobject_cast<QGroupBox *>(W)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        opt.lineWidth = 1;
        const QRect rotulo = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // Spaces around a title show as nothing.
        const QString t = ShownCaption(g->title()).trimmed();
        // The whole title, inside the box.
        Confere(Defeitos, Form, W, t, Largura(W, t), rotulo.width());
        // QRect::right() is the last pixel inside, hence the + 1: a label starting at 8 and 60
        // wide ends at 67 and needs a box of 68. Activating the layout afterwards gives the
        // choices their places before LeControles measures them.
        Confere(Defeitos, Form, W, t, rotulo.right() + 1, g->width());
        if (g->layout())
            g->layout()->activate();
    } else if (auto *grade = dynamic_cast<TDataGridBase *>(W)) {
        const QHeaderView *h = grade->horizontalHeader();
        // The margin counts on both sides of the title: with a margin of 4, a title 46 wide needs
        // 54 and is reported in a column of 50.
        const int margem = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int i = 0; i < h->count(); ++i) {
            const QString t = grade->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            if (!t.isEmpty() && h->fontMetrics().horizontalAdvance(t) + margem > h->sectionSize(i))
                Defeitos << QStringLiteral("%1: column '%2' needs %3, has %4")
                                .arg(Onde(Form, W), t)
                                .arg(h->fontMetrics().horizontalAdvance(t) + margem)
                                .arg(h->sectionSize(i));
        }
    } else if (auto *p = dynamic_cast<TPanel *>(W)) {
        const QString t = ShownCaption(p->Caption());
        Confere(Defeitos, Form, W, t, Largura(W, t), p->contentsRect().width());
    }
}

// Tells which controls may lie under others, so that LeControles leaves them out of the overlap
// check.
bool Decoracao(const TControl *C)
{
    // Bevels are drawn behind the controls they frame, a picture filling its parent
    // behind the controls on it.
    if (dynamic_cast<const TBevel *>(C))
        return true;
    if (dynamic_cast<const TImage *>(C) && C->Parent()) {
        const QRect r = C->Widget()->geometry();
        const QSize p = C->Parent()->Widget()->size();
        // Nine tenths of the parent's area, in whole numbers. On a parent of 100x100, a picture of
        // 95x95 gives 90250 against 90000 and counts as background; 94x94 gives 88360 and does
        // not. Position is not looked at.
        return r.width() * r.height() * 10 >= p.width() * p.height() * 9;
    }
    return false;
}

// Reads the widget's own texts, then each child's through itself, then compares the children in
// pairs. Hidden controls have their texts read too, but only visible ones are checked for overlap.
void LeControles(QStringList &Defeitos, const TForm *Form, QWidget *W)
{
    LeTextos(Defeitos, Form, W);
    // The choices of a radio group are its own buttons.
    if (qobject_cast<QGroupBox *>(W))
        for (QRadioButton *r : W->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
            LeTextos(Defeitos, Form, r);
            if (!W->contentsRect().contains(r->geometry()) && r->isVisibleTo(W))
                Defeitos << Onde(Form, W) + QStringLiteral(": choice '%1' outside the group").arg(r->text());
            // Squeezed below its own height the choice's text is cut at the top and bottom.
            if (r->height() < r->fontMetrics().height())
                Defeitos << Onde(Form, W) +
                        QStringLiteral(": choice '%1' is %2 high for a text of %3")
                            .arg(r->text())
                            .arg(r->height())
                            .arg(r->fontMetrics().height());
        }
    // A widget that is no TWinControl has no controls to list, which ends the recursion.
    auto *pai = dynamic_cast<TWinControl *>(W);
    if (!pai)
        return;
    std::vector<TControl *> vistos;
    for (int i = 0; i < pai->ControlCount(); ++i) {
        TControl *c = pai->Controls(i);
        LeControles(Defeitos, Form, c->Widget());
        // The pages of a page control share one area and would all overlap. They are skipped only
        // here, after the recursive call, so the contents of every page are still read.
        if (c->Visible() && !Decoracao(c) && !dynamic_cast<TTabSheet *>(c))
            vistos.push_back(c);
    }
    // Starting j after i takes each pair once and never a control with itself. The geometries are
    // relative to the common parent and so comparable; controls that merely touch, one ending
    // where the next begins, do not intersect.
    for (size_t i = 0; i < vistos.size(); ++i)
        for (size_t j = i + 1; j < vistos.size(); ++j) {
            const QRect a = vistos[i]->Widget()->geometry(), b = vistos[j]->Widget()->geometry();
            if (a.intersects(b))
                Defeitos << QStringLiteral("%1: %2 (%3,%4 %5x%6) and %7 (%8,%9 %10x%11) overlap")
                                .arg(Onde(Form, W), vistos[i]->Name())
                                .arg(a.x())
                                .arg(a.y())
                                .arg(a.width())
                                .arg(a.height())
                                .arg(vistos[j]->Name())
                                .arg(b.x())
                                .arg(b.y())
                                .arg(b.width())
                                .arg(b.height());
        }
}

} // namespace

QStringList DefeitosDeLeitura(TForm *Form)
{
    QStringList defeitos;
    // The form is passed twice: as the name used in the reports and as the root of the walk.
    LeControles(defeitos, Form, Form);
    // The window holds what it shows.
    const QSize conteudo = ContentSize(Form);
    if (conteudo.width() > Form->width() || conteudo.height() > Form->height())
        defeitos << QStringLiteral("%1: content %2x%3 in a window of %4x%5")
                        .arg(Form->Name())
                        .arg(conteudo.width())
                        .arg(conteudo.height())
                        .arg(Form->width())
                        .arg(Form->height());
    return defeitos;
}

// Opens the cheque window on a given bank. The caller must free it and reset the global, as
// TearDown does.
TF_Impressao_Cheque_Drobana *AbreJanelaCheques(int Banco)
{
    auto *c = new TF_Impressao_Cheque_Drobana(nullptr);
    F_Impressao_Cheque_Drobana = c;
    // C++ runs nothing after a constructor, so this step is called by hand, once the global
    // already points at the window.
    c->AfterConstruction();
    c->SetVisible(true);
    c->AdrockSpinEdit1->SetValue(Banco);
    // Setting the value does not move the focus out of the field, so its exit handler is called
    // directly.
    c->AdrockSpinEdit1Exit(c->AdrockSpinEdit1);
    return c;
}

// The windows in Proprias go first, because one of them was made with a pointer to Cheques. A
// QPointer turns null when its form is destroyed elsewhere, so such a form is not freed twice. The
// base's own teardown comes last.
void Janelas::TearDown()
{
    for (const QPointer<TForm> &f : Proprias)
        if (f)
            f->Free();
    Proprias.clear();
    if (Cheques)
        Cheques->Free();
    Cheques = nullptr;
    F_Impressao_Cheque_Drobana = nullptr;
    if (Bancos)
        Bancos->Free();
    Bancos = nullptr;
    DetalheTitulo::TearDown();
}

// The two detail windows are seen while their modal loops run. The others are only made here, and
// the closing loop over the top-level windows shows them to Ver.
void Janelas::VeTodas(const std::function<void(TForm *)> &Ver)
{
    AbreTodos();
    // A title's detail lives in its modal show.
    AbreDetalhe(7004, Como::Altera, [&] { Ver(D()); });

    Bancos = CreateForm<TF_Banco>(nullptr);
    Bancos->Show();
    // Registered before the click on B_Altera, which starts the modal show. The cancel result
    // closes the dialog, so the click can return.
    dialogs.OnModal(QStringLiteral("F_Banco_Detalhe"), [&](TForm *f) {
        Ver(f);
        f->SetModalResult(mrCancel);
    });
    // Without bank 237 the assertion leaves VeTodas at once and no later window is made; TearDown
    // still frees Bancos.
    ASSERT_TRUE(Bancos->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 237));
    Bancos->B_Altera->Click();

    Cheques = AbreJanelaCheques(237);
    Cheques->b_executaClick(Cheques->b_executa);

    // The dialogs their windows make when asked for them.
    auto propria = [this](TForm *f) {
        // These windows are never shown here. Qt lists hidden top-level widgets as well, so the
        // closing loop still finds them, provided they stay alive in Proprias.
        f->AfterConstruction();
        Proprias << QPointer<TForm>(f);
    };
    propria(new TF_Impressao_Cheque_Adiciona_Drobana(nullptr, Cheques));
    propria(new TF_Impressao_Cheque_Drobana_Numero(nullptr));
    propria(new TF_Relatorio_Recibo(nullptr));
    propria(new TF_Copia_Config_Boleto(nullptr));
    propria(new TF_Detalhe_Banco_Cheque_Valores(nullptr));
    propria(new TF_Detalhe_Banco_Cheque_Extenso(nullptr));
    propria(new TF_Detalhe_Banco_Cheque_Extenso2(nullptr));
    propria(new TF_Detalhe_Banco_Cheque_Nominal(nullptr));
    propria(new TF_Detalhe_Banco_Cheque_Data(nullptr));
    propria(new TF_Detalhe_Banco_Cheque_Vencimento(nullptr));
    propria(new TF_Detalhe_Banco_Cheque_Ano(nullptr));
    propria(new TF_ProcessarContabilizacaoInconsistencia(nullptr));
    propria(new TF_Titulo_Pagar_Ocorrencia(nullptr));
    propria(new TF_Titulo_Pagar_Vencimentos_Notas_Entrada(nullptr));
    propria(new TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(nullptr));
    // An existing one is a top-level window too and gets its turn in the closing loop.
    if (!F_FiltroGlobal)
        propria(new TF_FiltroGlobal(nullptr));
    // The shared windows the library makes at start-up when the host has a screen.
    propria(new TF_Erro(nullptr));
    propria(new TF_PesquisaGlobal(nullptr));
    propria(new TF_PesquisaGlobal2(nullptr));
    propria(new TF_PesquisaGlobal5(nullptr));
    propria(new TF_PesquisaGlobal5Report(nullptr));
    propria(new TF_Preview(nullptr));
    // The report is prepared before the preview window is built on it.
    L->ppRelatorio->Prepare();
    propria(new TQRPreview(L->ppRelatorio, nullptr));
    TRDDocumento cheque;
    cheque.Paginas = {TRDPagina()};
    cheque.Paginas[0].Textos = {{2, 10, QStringLiteral("(150,00)"), 0},
                                {4, 3, QStringLiteral("CENTO E CINQUENTA REAIS"), 0}};
    propria(new TRDVisualiza(cheque, nullptr));

    // Every window now made: the families' own and the library's shared ones.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = dynamic_cast<TForm *>(w)) {
            // As its show would lay it out.
            f->FitToContent();
            // FitToContent has just set the sizes; a window that was never shown would otherwise
            // be measured before its layout.
            Ver(f);
        }
}
