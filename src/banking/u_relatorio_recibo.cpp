#include "banking/u_relatorio_recibo.h"

#include "banking/u_impressao_cheque_drobana.h"
#include "banking/u_recibo_cheque.h"
#include "core/u_funcoes_bd.h"

#include <QPrinter>
#include <memory>

TF_Relatorio_Recibo::TF_Relatorio_Recibo(TComponent *AOwner) : TF_Print_Form(AOwner)
{
    SetName(QStringLiteral("F_Relatorio_Recibo"));
    SetCaption(QStringLiteral("Impressão de Recibos"));
    SetBounds(0, 0, 320, 90);
    B_Visualiza->OnClick = [this](TObject *s) { B_ImprimeClick(s); };
    B_Imprime->OnClick = [this](TObject *s) { B_ImprimeClick(s); };
}

void TF_Relatorio_Recibo::FormShow(TObject *Sender)
{
    TF_Print_Form::FormShow(Sender);
    B_Visualiza->SetEnabled(true);
    B_Imprime->SetEnabled(true);
}

void TF_Relatorio_Recibo::B_ImprimeClick(TObject *Sender)
{
    if (!PrintDialog1->Execute())
        return;
    QStringList chaves;
    if (Cheques)
        for (qint64 c : Cheques->Selecionados())
            chaves << QString::number(c);
    auto recibo = std::make_unique<TF_Recibo_Cheque>();
    if (chaves.isEmpty())
        return;
    const bool soComBanco = ValorConfiguracao(QStringLiteral("obrigatorio_banco_pagar")).toInt() == 1;
    TQuery *q = recibo->Q_Recibo;
    q->SQL->SetText(TF_Recibo_Cheque::Sql(chaves.join(QLatin1Char(',')), soComBanco));
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(EmpresaAtual().toDouble());
    q->ParamByName(QStringLiteral("sequencial_conta_corrente"))->SetAsFloat(double(Cheques->seq_conta));
    q->Open();
    if (Sender == B_Visualiza) {
        recibo->Preview();
        return;
    }
    QPrinter impressora(QPrinter::HighResolution);
    PrintDialog1->ApplyTo(impressora);
    if (!recibo->Print(&impressora))
        throw Exception(recibo->PrintError());
}
