/*
 * Shows exceptions to the user in a reusable modal window, or diverts accounting ones. Translate
 * receives the exception from the application's handler and branches on the marker CTB_ONLINE in
 * its message. An ordinary message is translated by the database, placed in the memo and shown
 * over the window it came from, while the raw text is kept for the copy command. A marked one is
 * recorded in the database, handed to the AbreInconsistenciaContabil hook and then cleared again.
 */
#include "core/u_erro.h"
#include "platform/ui/componentes.h"

#include "platform/data/tquery.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStringList>

#include <algorithm>

// May be null: the handler installed by SincronizaSessao tests it and then shows nothing.
TF_Erro *F_Erro = nullptr;

std::function<void()> &AbreInconsistenciaContabil()
{
    // Starts empty; until something is assigned, Translate records and clears the inconsistency
    // without opening anything.
    static std::function<void()> hook;
    return hook;
}

namespace {

void Executa(const QString &sql)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL->Add(sql);
    q.ExecSQL();
}

} // namespace

TF_Erro::TF_Erro(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_Erro"));
    SetCaption(QStringLiteral("Mensagem"));
    // Without a system frame there is no title bar or close button, so paintEvent draws the
    // border, and the button and menu provide the way out.
    setWindowFlag(Qt::FramelessWindowHint, true);
    SetBounds(0, 0, 479, 208);
    SetColor(clWhite);

    Image1 = CriaControle<TImage>(this, this, QStringLiteral("Image1"));
    // Inside the frame the window draws around it.
    Image1->SetBounds(1, 1, 477, 206);
    Image2 = CriaControle<TImage>(this, this, QStringLiteral("Image2"));
    Image2->SetBounds(16, 16, 32, 32);

    Memo1 = CriaControle<TMemo>(this, this, QStringLiteral("Memo1"));
    Memo1->SetBounds(64, 16, 399, 140);
    Memo1->SetReadOnly(true);
    Memo1->SetColor(clWhite);
    Memo1->setFrameShape(QFrame::NoFrame);
    {
        QPalette pal = Memo1->palette();
        pal.setColor(QPalette::Text, ColorToQColor(clNavy));
        Memo1->setPalette(pal);
    }

    SpeedButton1 = CriaControle<TSpeedButton>(this, this, QStringLiteral("SpeedButton1"));
    SpeedButton1->SetCaption(QStringLiteral("&OK"));
    SpeedButton1->SetFlat(true);
    SpeedButton1->SetBounds(384, 168, 79, 25);
    SpeedButton1->OnClick = [this](TObject *s) { SpeedButton1Click(s); };

    PopupMenu1 = CriaComponente<TPopupMenu>(this, QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = CriaComponente<TMenuItem>(this, QStringLiteral("Copiarinformaestcnicas1"));
    Copiarinformaestcnicas1->SetCaption(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->OnClick = [this](TObject *s) { Copiarinformaestcnicas1Click(s); };
    PopupMenu1->Items()->Add(Copiarinformaestcnicas1);
    Fechar1 = CriaComponente<TMenuItem>(this, QStringLiteral("Fechar1"));
    Fechar1->SetCaption(QStringLiteral("Fechar"));
    // Enter closes the window through this menu item, which shares its handler with the OK button.
    Fechar1->SetShortCut(ShortCut(VK_RETURN));
    Fechar1->OnClick = [this](TObject *s) { SpeedButton1Click(s); };
    PopupMenu1->Items()->Add(Fechar1);
    Memo1->SetPopupMenu(PopupMenu1);
}

void TF_Erro::Translate(TObject *Sender, const Exception &E)
{
    const QString mensagem = E.Message;
    if (!mensagem.contains(QLatin1String("CTB_ONLINE"))) {
        // Kept before the query runs, because the memo will hold only the translated text and
        // Copiarinformaestcnicas1Click needs the original.
        sMensagemTecnica = mensagem;
        {
            // The inner block destroys the query before ShowModal, so it is not held open while
            // the user reads.
            TQuery q(this);
            q.SetDatabaseName(QStringLiteral("Data_Base"));
            q.SQL->Add(QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"));
            q.ParamByName(QStringLiteral("1"))->SetAsString(mensagem);
            q.Open();
            Memo1->SetText(q.FieldByName(QStringLiteral("mensagem"))->AsString());
        }
        PosicionaSobre(Sender);
        ShowModal();
        return;
    }
    // The pieces are joined without line breaks; their leading spaces keep BEGIN apart from the
    // procedure name.
    Executa(QStringLiteral("BEGIN") + QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
            QStringLiteral("END;"));
    const QString zera = QStringLiteral("BEGIN") +
        QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
        QStringLiteral("  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;");
    // The clearing runs on both paths, so a failure in the hook does not leave the recorded rows
    // behind; the exception then continues to the caller.
    try {
        if (AbreInconsistenciaContabil())
            AbreInconsistenciaContabil()();
    } catch (...) {
        Executa(zera);
        throw;
    }
    Executa(zera);
}

void TF_Erro::PosicionaSobre(TObject *Sender)
{
    // Tries the sender as a form, then the form holding the sender, then the active form. Each
    // must be visible, and this window itself does not count; a null sender fails both casts and
    // reaches the active form.
    TForm *dono = dynamic_cast<TForm *>(Sender);
    if (!dono)
        if (auto *c = dynamic_cast<TControl *>(Sender))
            dono = c->ParentForm();
    if (!dono || dono == this || !dono->Visible())
        dono = Screen->ActiveForm() != this ? Screen->ActiveForm() : nullptr;
    if (dono && !dono->Visible())
        dono = nullptr;
    // With no form to sit over, the window is centred on the primary screen's available area.
    QScreen *tela = dono ? dono->screen() : QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect();
    const QRect sobre = dono ? dono->frameGeometry() : area;
    QRect r(QPoint(), size());
    r.moveCenter(sobre.center());
    if (area.isValid()) {
        // QRect's right() is left + width - 1, hence the + 1. On an area from 0 to 1919, a window
        // 479 wide may start at 1441 at most, so one centred on x = 1900 moves from 1661 to 1441.
        // The max keeps the upper bound from falling below the lower one when the area is smaller
        // than the window; the left and top edges then stay in view.
        r.moveLeft(qBound(area.left(), r.left(), std::max(area.left(), area.right() - r.width() + 1)));
        r.moveTop(qBound(area.top(), r.top(), std::max(area.top(), area.bottom() - r.height() + 1)));
    }
    move(r.topLeft());
}

void TF_Erro::paintEvent(QPaintEvent *e)
{
    TForm::paintEvent(e);
    QPainter p(this);
    p.setPen(ColorToQColor(clNavy));
    // Drawn after the base painting, in the one-pixel margin that Image1's bounds leave free.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TF_Erro::SpeedButton1Click(TObject *)
{
    // Setting the result ends ShowModal; the window is not freed and serves the next error.
    SetModalResult(mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click(TObject *)
{
    QString memo = Memo1->Text();
    // The memo's text ends with a line break, as its lines are written.
    if (!memo.endsWith(QLatin1Char('\n')))
        memo += QLatin1Char('\n');
    // The memo's own line break, the one added by join and the empty item leave two blank lines
    // between the shown text and the technical heading.
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"), memo, QString(),
                             QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    Clipboard()->SetAsText(linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}
