#pragma once
// The serial bar-code reader of the payment-method window: the company's and the
// workstation's port settings (KORVA_PCP.PARAMETRO_BALANCA) applied to the port, its
// packets (one code a line) routed to the bar-code entry of the record's bank, and the
// lamps' captions.
#include "platform/serial/comport.h"

#include <QString>
#include <QVariant>

class TDataSet;
class TForm;

// One row of the reader's settings, as stored.
struct TParametrosLeitor {
    QString Porta;
    QVariant BitsSegundos;
    QVariant BitsDados;
    QVariant BitsParada;
    QVariant Paridade;
    QVariant ControleFluxo;
};

// The settings in the port: a speed or data-bit count outside the reader's lists and a
// flow control other than "Nenhum", "Hardware" or "Software" leave the port's own; stop
// bits other than 1 or 1.5 are two, a parity other than "Nenhum", "Par", "Ímpar" or
// "Marca" is space (texts compared exactly).
void AplicaParametrosLeitor(TComPort *Porta, const TParametrosLeitor &Parametros);

// The settings of the session's company and this workstation; false when there are none.
bool LeParametrosLeitor(TParametrosLeitor &Parametros);

// Closes the port, applies the stored settings, frames packets by CR LF and opens it.
// Without settings the port stays closed and nothing is shown; any failure is the
// reader's message, and the window goes on without it.
void ConfiguraLeitorCodBar(TComPort *Porta, TComDataPacket *Pacote);

// The "Leitor" button: the port closed, its settings dialog, the port opened again;
// failures are let go (the lamps show what the port is).
void ConfiguraLeitorPelaTela(TComPort *Porta);

// "Leitor CodBar ativado" / "Leitor CodBar desativado".
QString LegendaLeitorCodBar(TLedState Estado);

// The bar-code entry that receives a code read while the record is of this paying bank
// (its remittance layout, for Bradesco) and modality; empty for a bank without one.
QString EntradaLeitorCodBar(int Banco, const QString &Leiaute, const QString &Modalidade);

// A packet: the trimmed code goes into the entry of the record's bank on Janela, which
// then gets the focus; its own Enter and exit handling check and split it. A bank
// without an entry is told to the user once, until a code reaches its entry again, and the
// packets are dropped. Without a record (or one not open) nothing happens.
void EntregaPacoteLeitor(TForm *Janela, TDataSet *Registro, const QString &Leiaute, const QString &Pacote);
