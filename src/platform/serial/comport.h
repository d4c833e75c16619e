#pragma once
// The serial port components the windows are written against: a port with its settings
// (TComPort), a splitter that cuts what arrives into packets between a start and a stop
// string (TComDataPacket) and a lamp that follows the connection (TComLed). Qt SerialPort
// does the port's work; everything arrives on the user-interface thread, through the
// same guard as every other event of a window.
#include "platform/exceptions.h"
#include "platform/ui/classes.h"
#include "platform/ui/controls.h"

#include <QLabel>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QSerialPort;
class TComDataPacket;
class TComLed;

enum TDataBits {
    dbFive,
    dbSix,
    dbSeven,
    dbEight
};
enum TStopBits {
    sbOneStopBit,
    sbOne5StopBits,
    sbTwoStopBits
};
enum TParityBits {
    prNone,
    prOdd,
    prEven,
    prMark,
    prSpace
};
enum TFlowControl {
    fcHardware, // RTS/CTS handshake
    fcSoftware, // XON/XOFF
    fcNone
};

class TComPort : public TComponent {
public:
    explicit TComPort(TComponent *AOwner = nullptr);
    ~TComPort() override;

    // As stored ("COM2", "ttyUSB0", "/dev/pts/3"); a name without a folder is looked up
    // where the system keeps its ports.
    QString Port = QStringLiteral("COM2");
    int BaudRate = 9600;
    TDataBits DataBits = dbEight;
    TStopBits StopBits = sbOneStopBit;
    TParityBits Parity = prNone;
    TFlowControl FlowControl = fcHardware;

    bool Connected() const;
    // Opens with the settings above; raises EComPort with the system's reason when the
    // port cannot be opened or does not take a setting.
    void Open();
    void Close();
    // Opens or closes.
    void SetConnected(bool Value) { Value ? Open() : Close(); }

    // The port's settings dialog: on OK the chosen settings become the component's
    // (an open port is not reopened by it). True when confirmed.
    bool ShowSetupDialog();

    TNotifyEvent OnAfterOpen;
    TNotifyEvent OnAfterClose;

    // What arrived and is not yet taken by a packet splitter (read by the splitters).
    void Attach(TComDataPacket *Packet);
    void Detach(TComDataPacket *Packet);
    void Attach(TComLed *Led);
    void Detach(TComLed *Led);

private:
    void DataArrived();
    void Notify();
    std::unique_ptr<QSerialPort> FPort;
    std::vector<TComDataPacket *> FPackets;
    std::vector<TComLed *> FLeds;
};

// A port that cannot be opened or set: the system's reason in the message.
class EComPort : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EComPort"); }
};

using TComDataPacketEvent = std::function<void(TObject *Sender, const QString &Str)>;

// Cuts the characters the port receives into packets: a packet begins after
// StartString (anywhere, when it is empty) and ends before StopString; neither string
// is part of it. What comes before a start string is dropped. A line that never ends is
// not kept beyond MaxBufferSize characters: its oldest characters are dropped.
class TComDataPacket : public TComponent {
public:
    explicit TComDataPacket(TComponent *AOwner = nullptr);
    ~TComDataPacket() override;

    TComPort *ComPort() const { return FComPort; }
    void SetComPort(TComPort *Port);

    QString StartString;
    QString StopString;
    int MaxBufferSize = 1024;
    TComDataPacketEvent OnPacket;

    // Characters received (the port calls it): each whole packet goes to OnPacket, each
    // under the application's guard on its own.
    void Receive(const QString &Chars);
    // The whole packets the characters complete, without firing anything.
    QStringList Take(const QString &Chars);
    // Drops a partial packet (the port calls it when it opens and closes).
    void ResetBuffer() { FBuffer.clear(); }
    // Characters received that make no whole packet yet.
    int Pending() const { return int(FBuffer.size()); }

private:
    QString FBuffer;
    TComPort *FComPort = nullptr;
};

enum TLedState {
    lsOff,
    lsOn
};
using TLedStateEvent = std::function<void(TObject *Sender, TLedState AState)>;

// A lamp that shows whether its port is connected: green when it is.
class TComLed : public TQtControl<QLabel, TGraphicControl> {
public:
    explicit TComLed(TComponent *AOwner);
    ~TComLed() override;

    TComPort *ComPort() const { return FComPort; }
    void SetComPort(TComPort *Port);
    TLedState State() const { return FState; }
    // Follows the port (the port calls it when it opens or closes).
    void Update();
    // The port is being destroyed: the lamp goes off, without its event.
    void PortGone();

    TLedStateEvent OnChange;

private:
    void Paint();
    TComPort *FComPort = nullptr;
    TLedState FState = lsOff;
};
