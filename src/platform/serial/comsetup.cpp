/*
 * Builds and runs the modal form that edits one port component's settings. Edit creates the form,
 * loads the port's fields into the combo boxes, shows it, and writes the boxes back when it was
 * closed with OK. Except for the port name, values travel as row numbers, so the rows must keep
 * the order of the speed list and of the enums in comport.h. A box with no row selected leaves its
 * setting alone.
 */
#include "platform/serial/comsetup.h"

#include "platform/ui/componentes.h"

#include <QSerialPortInfo>

namespace {

// Adds one line of the form, a label with its combo box to the right. The label's name swaps the
// two-letter prefix: cbPorta is paired with lblPorta.
TComboBox *Linha(TComSetupDialog *Dono, const QString &Nome, const QString &Rotulo, int Top, const QStringList &Itens,
                 TComboBoxStyle Estilo = csDropDownList)
{
    auto *l = CriaControle<TLabel>(Dono, Dono, QStringLiteral("lbl") + Nome.mid(2), 12, Top + 4, 150, 17);
    l->SetCaption(Rotulo);
    auto *c = CriaControleCom<TComboBox>(Dono, Dono, Nome, Estilo);
    c->SetBounds(170, Top, 170, 23);
    c->SetItems(Itens);
    return c;
}

} // namespace

const QList<int> &TComSetupDialog::Velocidades()
{
    // A row of cbVelocidade is an index into this list, both when loading and when applying: 9600
    // is row 6.
    static const QList<int> v = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200};
    return v;
}

TComSetupDialog::TComSetupDialog(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("ComSetupDialog"));
    SetCaption(QStringLiteral("Configurações da Porta Serial"));
    QStringList portas;
    for (const QSerialPortInfo &p : QSerialPortInfo::availablePorts())
        portas << p.portName();
    QStringList velocidades;
    for (int v : Velocidades())
        velocidades << QString::number(v);
    // The one box that is not csDropDownList: its value is handled as text, so a stored name such
    // as /dev/pts/3 need not be among the ports found.
    cbPorta = Linha(this, QStringLiteral("cbPorta"), QStringLiteral("Porta"), 12, portas, csDropDown);
    cbVelocidade = Linha(this, QStringLiteral("cbVelocidade"), QStringLiteral("Bits por segundo"), 42, velocidades);
    // Row n stands for enum value n: dbFive is 0 and shows 5, dbEight is 3 and shows 8.
    cbBitsDados = Linha(this, QStringLiteral("cbBitsDados"), QStringLiteral("Bits de dados"), 72,
                        {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
    cbBitsParada = Linha(this, QStringLiteral("cbBitsParada"), QStringLiteral("Bits de parada"), 102,
                         {QStringLiteral("1"), QStringLiteral("1,5"), QStringLiteral("2")});
    cbParidade = Linha(this, QStringLiteral("cbParidade"), QStringLiteral("Paridade"), 132,
                       {QStringLiteral("Nenhum"), QStringLiteral("Ímpar"), QStringLiteral("Par"),
                        QStringLiteral("Marca"), QStringLiteral("Espaço")});
    cbControleFluxo = Linha(this, QStringLiteral("cbControleFluxo"), QStringLiteral("Controle de fluxo"), 162,
                            {QStringLiteral("Hardware"), QStringLiteral("Software"), QStringLiteral("Nenhum")});
    B_OK = CriaControle<TButton>(this, this, QStringLiteral("B_OK"), 170, 202, 80, 27);
    B_OK->SetCaption(QStringLiteral("&OK"));
    B_OK->ModalResult = mrOk;
    B_OK->Default = true;
    B_Cancela = CriaControle<TButton>(this, this, QStringLiteral("B_Cancela"), 260, 202, 80, 27);
    B_Cancela->SetCaption(QStringLiteral("&Cancelar"));
    B_Cancela->ModalResult = mrCancel;
    B_Cancela->Cancel = true;
    SetBounds(0, 0, 356, 242);
}

void TComSetupDialog::Carrega(const TComPort *Port)
{
    cbPorta->SetText(Port->Port);
    // A speed that is not offered, such as 250000, gives -1 here; Aplica skips a negative row, so
    // that speed survives an OK unless a row is picked.
    cbVelocidade->SetItemIndex(int(Velocidades().indexOf(Port->BaudRate)));
    cbBitsDados->SetItemIndex(int(Port->DataBits));
    cbBitsParada->SetItemIndex(int(Port->StopBits));
    cbParidade->SetItemIndex(int(Port->Parity));
    cbControleFluxo->SetItemIndex(int(Port->FlowControl));
}

void TComSetupDialog::Aplica(TComPort *Port) const
{
    const QString porta = cbPorta->Text().trimmed();
    // A name that is blank after trimming keeps the port's former one.
    if (!porta.isEmpty())
        Port->Port = porta;
    if (cbVelocidade->ItemIndex() >= 0)
        Port->BaudRate = Velocidades().at(cbVelocidade->ItemIndex());
    if (cbBitsDados->ItemIndex() >= 0)
        Port->DataBits = TDataBits(cbBitsDados->ItemIndex());
    if (cbBitsParada->ItemIndex() >= 0)
        Port->StopBits = TStopBits(cbBitsParada->ItemIndex());
    if (cbParidade->ItemIndex() >= 0)
        Port->Parity = TParityBits(cbParidade->ItemIndex());
    if (cbControleFluxo->ItemIndex() >= 0)
        Port->FlowControl = TFlowControl(cbControleFluxo->ItemIndex());
}

bool TComSetupDialog::Edit(TComPort *Port)
{
    auto *dlg = CreateForm<TComSetupDialog>(nullptr);
    try {
        dlg->Carrega(Port);
        // The form must outlive ShowModal because Aplica still reads its boxes. Free therefore
        // comes last, on the failing path too, before the exception goes on to the caller.
        const bool ok = dlg->ShowModal() == mrOk;
        if (ok)
            dlg->Aplica(Port);
        dlg->Free();
        return ok;
    } catch (...) {
        dlg->Free();
        throw;
    }
}
