/*
 * Lists cheques of the printing window's current account that are not in its list yet, and adds
 * the chosen one. The radio group picks unprinted cheques or printed ones of a period;
 * b_executaClick checks the period and Consulta builds and opens the query. &OK or a double click
 * passes the row's key to AdicionaMovimento of the printing window, refreshes that window and runs
 * the query again. The dialog works on the printing window's seq_conta and work rows through
 * FJanela, which must outlive it.
 */
#include "banking/u_impressao_cheque_adiciona_drobana.h"

#include "banking/u_impressao_cheque_drobana.h"
#include "forms/pesquisa_comum.h"
#include "platform/ui/componentes.h"
#include "platform/ui/dialogs.h"

TF_Impressao_Cheque_Adiciona_Drobana::TF_Impressao_Cheque_Adiciona_Drobana(TComponent *AOwner,
                                                                           TF_Impressao_Cheque_Drobana *Janela)
    : TF_Single_Form(AOwner), FJanela(Janela)
{
    SetName(QStringLiteral("F_Impressao_Cheque_Adiciona_Drobana"));
    SetCaption(QStringLiteral("Adicionar Cheques"));
    resize(560, 420);
    // The inherited exit button serves as the add button here; B_SairClick is overridden and does
    // not close the window. Closing is the job of b_cancela.
    B_Sair->SetCaption(QStringLiteral("&OK"));
    RadioGroup1 = CriaControle<TRadioGroup>(this, this, QStringLiteral("RadioGroup1"));
    RadioGroup1->SetBounds(8, 44, 200, 60);
    RadioGroup1->SetItems({QStringLiteral("Não Impressos"), QStringLiteral("Impressos")});
    DateEdit1 = CriaControle<TDateEdit>(this, this, QStringLiteral("DateEdit1"));
    DateEdit1->SetBounds(220, 60, 100, 22);
    DateEdit2 = CriaControle<TDateEdit>(this, this, QStringLiteral("DateEdit2"));
    DateEdit2->SetBounds(330, 60, 100, 22);
    b_executa = CriaControle<TSpeedButton>(this, this, QStringLiteral("b_executa"));
    b_executa->SetCaption(QStringLiteral("Executa a consulta"));
    b_executa->SetBounds(440, 58, 110, 24);
    b_cancela = AddToolButton(this, ToolBar1, QStringLiteral("b_cancela"), QStringLiteral("&Cancela"), QString());

    // The :: is needed, because the class has a Consulta of its own that would hide the global
    // helper.
    Q_Movimento = ::Consulta(this, "Q_Movimento", QString());
    // The format is set after each opening, when the query's fields exist: 1234.5 is shown with a
    // thousands separator and two decimals.
    Q_Movimento->AfterOpen = [](TDataSet *d) {
        d->FieldByName(QStringLiteral("Valor"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    DS_Movimento = new TDataSource(this);
    DS_Movimento->SetDataSet(Q_Movimento);
    DBGrid1 = CriaControle<TDBGrid>(this, this, QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 112, 544, 296);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("Documento"), QStringLiteral("Documento"));
    DBGrid1->AddColumn(QStringLiteral("Nominal"), QStringLiteral("Nominal"));
    DBGrid1->AddColumn(QStringLiteral("Valor"), QStringLiteral("Valor"));
    DBGrid1->SetDataSource(DS_Movimento);

    RadioGroup1->OnClick = [this](TObject *s) { RadioGroup1Click(s); };
    b_executa->OnClick = [this](TObject *s) { b_executaClick(s); };
    b_cancela->OnClick = [this](TObject *s) { b_cancelaClick(s); };
    DBGrid1->OnDblClick = [this](TObject *s) { B_SairClick(s); };
    RadioGroup1->SetItemIndex(0);
    // Called directly so that the date boxes start out cleared and disabled, whether or not
    // setting the index fires the click event.
    RadioGroup1Click(RadioGroup1);
}

// The period belongs to printed cheques. Going back to unprinted ones clears the dates, so an old
// period does not reappear later.
void TF_Impressao_Cheque_Adiciona_Drobana::RadioGroup1Click(TObject *)
{
    const bool impressos = RadioGroup1->ItemIndex() == 1;
    if (!impressos) {
        DateEdit1->SetText(QString());
        DateEdit2->SetText(QString());
    }
    DateEdit1->SetEnabled(impressos);
    DateEdit2->SetEnabled(impressos);
}

void TF_Impressao_Cheque_Adiciona_Drobana::Consulta()
{
    const bool impressos = RadioGroup1->ItemIndex() == 1;
    // Rows already listed stay out; their keys are numbers of the window's own rows.
    QStringList listados;
    for (const TLinhaWorkCheque &l : FJanela->TB_Work_Cheque->Linhas)
        if (l.Imprime == 1)
            listados << QString::number(l.SequencialMovimento);
    QString sql = QStringLiteral("select Documento, Nominal, Valor, Sequencial_Movimento_Bancario "
                                 "from KORVA_FIN.MOVIMENTO_BANCARIO where Sequencial_Conta_Corrente = :conta "
                                 "and Codigo_Especie_Movimento = 'CHE' ");
    // A document of '-' marks a cheque not yet printed; any other value is the number it was
    // printed with.
    sql += impressos ? QStringLiteral("and Documento <> '-' and Data between :inicio and :fim ")
                     : QStringLiteral("and Documento = '-' ");
    // With keys 12 and 15 listed this adds "not in (12,15)". It is left out when nothing is
    // listed, because an empty "in ()" is not valid SQL.
    if (!listados.isEmpty())
        sql += QStringLiteral("and Sequencial_Movimento_Bancario not in (%1) ").arg(listados.join(QLatin1Char(',')));
    sql += QStringLiteral("order by Documento");
    Q_Movimento->Close();
    Q_Movimento->SQL->SetText(sql);
    Q_Movimento->ParamByName(QStringLiteral("conta"))->SetAsFloat(double(FJanela->seq_conta));
    // The two parameters exist only in the text for printed cheques, so they are set under the
    // same condition that put them there.
    if (impressos) {
        // Midnight is taken in UTC, which has no clock changes, so the day chosen does not shift
        // with the local time zone.
        Q_Movimento->ParamByName(QStringLiteral("inicio"))->SetAsDateTime(DateEdit1->Date().startOfDay(Qt::UTC));
        Q_Movimento->ParamByName(QStringLiteral("fim"))->SetAsDateTime(DateEdit2->Date().startOfDay(Qt::UTC));
    }
    Q_Movimento->Open();
    FConsultou = true;
}

void TF_Impressao_Cheque_Adiciona_Drobana::b_executaClick(TObject *)
{
    // Both dates are needed for printed cheques. Equal dates pass and mean a period of one day.
    if (RadioGroup1->ItemIndex() == 1) {
        if (!DateEdit1->Date().isValid() || !DateEdit2->Date().isValid()) {
            MessageBox(QStringLiteral("Período inicial e/ou final não pode ficar em branco !"), Caption(),
                       MB_OK | MB_ICONERROR);
            DateEdit1->SetFocus();
            return;
        }
        if (DateEdit1->Date() > DateEdit2->Date()) {
            MessageBox(QStringLiteral("Período inicial não pode ser maior que o final !"), Caption(),
                       MB_OK | MB_ICONERROR);
            DateEdit1->SetFocus();
            return;
        }
    }
    Consulta();
}

// Nothing happens before the first query or when it found no row. The base handler is deliberately
// not called, so several cheques can be added one after another.
void TF_Impressao_Cheque_Adiciona_Drobana::B_SairClick(TObject *)
{
    if (!Q_Movimento->Active() || Q_Movimento->IsEmpty())
        return;
    const qint64 seq = qint64(Q_Movimento->FieldByName(QStringLiteral("Sequencial_Movimento_Bancario"))->AsFloat());
    // A false result means the cheque is already in the printing window's list; neither list is
    // then changed.
    if (!FJanela->AdicionaMovimento(seq)) {
        MessageBox(QStringLiteral("Este registro já existe !"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    // The printing window is refreshed first. The new query then leaves out the cheque just added,
    // since its work row is now marked as listed.
    FJanela->AtualizaLista();
    // The dialog stays open on the lists as they are now.
    if (FConsultou)
        Consulta();
}

// Just closes the window: cheques already added with &OK stay in the printing window's list.
void TF_Impressao_Cheque_Adiciona_Drobana::b_cancelaClick(TObject *)
{
    Close();
}
