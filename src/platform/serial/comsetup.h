#pragma once
// The serial port's own settings dialog: port, speed, data bits, stop bits, parity and
// flow control of one TComPort.
#include "platform/serial/comport.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

class TComSetupDialog : public TForm {
public:
    explicit TComSetupDialog(TComponent *AOwner);

    // Shows the dialog on the port's settings; OK writes the choices back to the port.
    static bool Edit(TComPort *Port);

    TComboBox *cbPorta;
    TComboBox *cbVelocidade;
    TComboBox *cbBitsDados;
    TComboBox *cbBitsParada;
    TComboBox *cbParidade;
    TComboBox *cbControleFluxo;
    TButton *B_OK;
    TButton *B_Cancela;

    // The dialog's controls from the port, and the port from them.
    void Carrega(const TComPort *Port);
    void Aplica(TComPort *Port) const;

    // Speeds offered, in bits per second.
    static const QList<int> &Velocidades();
};
