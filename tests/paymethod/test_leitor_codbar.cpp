// The serial bar-code reader: the company's and workstation's settings applied to the
// port (values outside the lists keep or fall back as stored settings always did), no
// reader and no message without settings, one message for a port that will not open,
// the "Leitor" button's dialog, and a session on a pseudo-terminal whose codes, sent in
// pieces and with noise, reach the entry of the record's bank and, on Enter, the record.
//
// The code sent is the Banco do Brasil example of its boleto manual (see
// test_codigo_barras.cpp), cut by the demo's Banco do Brasil layout (type 1).
#include "core/session/core_session.h"
#include "registro_modalidade.h"

#include "core/u_funcoes_bd.h"
#include "paymethod/grade_campos_boleto.h"
#include "paymethod/leitor_codbar.h"
#include "platform/data/tquery.h"
#include "platform/serial/comsetup.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

#include "fixture/pseudo_terminal.h"
#include "fixture/scripted_dialogs.h"

#include <QTest>

namespace {

const QString CodBar = QStringLiteral("00193373700000001000500940144816060680935031");
const QString MsgLeitor = QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas "
                                         "configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!");

TEST(LeitorCodBar, StoredSettingsInThePort)
{
    TComPort p;
    // Values outside the lists: speed and data bits stay, stop bits become two, parity
    // space, flow control stays.
    AplicaParametrosLeitor(&p,
                           {QStringLiteral("COM3"), 57600, 9, 3, QStringLiteral("impar"), QStringLiteral("hardware")});
    EXPECT_EQ(p.Port, QStringLiteral("COM3"));
    EXPECT_EQ(p.BaudRate, 9600);
    EXPECT_EQ(p.DataBits, dbEight);
    EXPECT_EQ(p.StopBits, sbTwoStopBits);
    EXPECT_EQ(p.Parity, prSpace);
    EXPECT_EQ(p.FlowControl, fcHardware);

    const struct {
        QVariant velocidade, dados, parada, paridade, fluxo;
        int baud;
        TDataBits bits;
        TStopBits stop;
        TParityBits parity;
        TFlowControl flow;
    } casos[] = {
        {2400, 5, 1, QStringLiteral("Nenhum"), QStringLiteral("Nenhum"), 2400, dbFive, sbOneStopBit, prNone, fcNone},
        {4800, 6, 1.5, QStringLiteral("Par"), QStringLiteral("Software"), 4800, dbSix, sbOne5StopBits, prEven,
         fcSoftware},
        {14400, 7, 2, QStringLiteral("Ímpar"), QStringLiteral("Hardware"), 14400, dbSeven, sbTwoStopBits, prOdd,
         fcHardware},
        {38400, 8, QVariant(), QStringLiteral("Marca"), QVariant(), 38400, dbEight, sbTwoStopBits, prMark, fcHardware},
        {19200, 4, 0, QVariant(), QStringLiteral("XON"), 19200, dbEight, sbTwoStopBits, prSpace, fcHardware},
        {QVariant(), QVariant(), 1, QStringLiteral("Espaço"), QStringLiteral("Nenhum"), 19200, dbEight, sbOneStopBit,
         prSpace, fcNone},
        {1200, 8, 1, QStringLiteral("par"), QStringLiteral("Nenhum"), 19200, dbEight, sbOneStopBit, prSpace, fcNone},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.velocidade.toString().toStdString());
        AplicaParametrosLeitor(&p, {QStringLiteral("ttyS0"), c.velocidade, c.dados, c.parada, c.paridade, c.fluxo});
        EXPECT_EQ(p.BaudRate, c.baud);
        EXPECT_EQ(p.DataBits, c.bits);
        EXPECT_EQ(p.StopBits, c.stop);
        EXPECT_EQ(p.Parity, c.parity);
        EXPECT_EQ(p.FlowControl, c.flow);
    }
}

TEST(LeitorCodBar, EntryOfEachBankAndTheLampsCaptions)
{
    EXPECT_EQ(EntradaLeitorCodBar(1, QString(), QStringLiteral("11")), QStringLiteral("edtCodBarBB"));
    EXPECT_EQ(EntradaLeitorCodBar(33, QString(), QStringLiteral("11")),
              QStringLiteral("edtCodBarraSantanderCtaTriComCodigoBarra"));
    EXPECT_EQ(EntradaLeitorCodBar(33, QString(), QStringLiteral("31")), QStringLiteral("edtCodBarSantander"));
    EXPECT_EQ(EntradaLeitorCodBar(237, QStringLiteral("CNAB 240"), QStringLiteral("11")),
              QStringLiteral("edtCodBarraBradescoCtaTriComCodigoBarra"));
    EXPECT_EQ(EntradaLeitorCodBar(237, QStringLiteral("CNAB 240"), QStringLiteral("31")),
              QStringLiteral("edtCodBarBradesco"));
    EXPECT_EQ(EntradaLeitorCodBar(237, QStringLiteral("CNAB 500"), QStringLiteral("11")),
              QStringLiteral("ed_Codigo_Barra"));
    EXPECT_EQ(EntradaLeitorCodBar(422, QString(), QStringLiteral("11")), QStringLiteral("edtSafraCodBarraTT"));
    EXPECT_EQ(EntradaLeitorCodBar(756, QString(), QStringLiteral("11")),
              QStringLiteral("EdtCodBarraSicoobCtaTriComCodigoBarra"));
    EXPECT_EQ(EntradaLeitorCodBar(104, QString(), QStringLiteral("31")), QString());
    EXPECT_EQ(LegendaLeitorCodBar(lsOn), QStringLiteral("Leitor CodBar ativado"));
    EXPECT_EQ(LegendaLeitorCodBar(lsOff), QStringLiteral("Leitor CodBar desativado"));
}

// A page as the payment-method window has it: the boleto entries of two banks and the
// Santander collection entry; Enter in the Banco do Brasil entry cuts the code into the
// record, as the window's own Enter handling does.
class Pagina : public TForm {
public:
    explicit Pagina(TDataSet *Registro) : TForm(nullptr), FRegistro(Registro)
    {
        SetName(QStringLiteral("F_Pagina"));
        edtCodBarBB = Edit(QStringLiteral("edtCodBarBB"), 10);
        edtCodBarSantander = Edit(QStringLiteral("edtCodBarSantander"), 40);
        edtCodBarraSantanderCtaTriComCodigoBarra = Edit(QStringLiteral("edtCodBarraSantanderCtaTriComCodigoBarra"), 70);
        Outro = Edit(QStringLiteral("Outro"), 100);
        edtCodBarBB->OnKeyDown = [this](TObject *, WORD &Key, TShiftState) {
            if (Key == VK_RETURN)
                RecusaSe(CortaCodigoBoleto(FRegistro, edtCodBarBB->Text(), LayoutCodigoBarra), edtCodBarBB);
        };
    }
    TEdit *edtCodBarBB, *edtCodBarSantander, *edtCodBarraSantanderCtaTriComCodigoBarra, *Outro;

private:
    TEdit *Edit(const QString &Nome, int Top)
    {
        auto *e = new TEdit(this);
        e->SetName(Nome);
        e->SetParent(this);
        e->SetBounds(10, Top, 400, 23);
        return e;
    }
    TDataSet *FRegistro;
};

class Leitor : public Synced {
protected:
    void SetUp() override
    {
        Synced::SetUp();
        Registro = NovoRegistroModalidade();
        Campo("CODIGO_BANCO_MODALIDADE")->SetAsInteger(1);
        Campo("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("31"));
        Campo("ID_TIPO_CODBAR")->SetAsInteger(1);
        Janela = new Pagina(Registro.get());
        Janela->AfterConstruction();
        Janela->Show();
        Janela->Outro->SetFocus();
        Pacote.SetComPort(&Porta);
        Pacote.OnPacket = [this](TObject *, const QString &s) {
            EntregaPacoteLeitor(Janela, Registro.get(), QString(), s);
        };
    }
    void TearDown() override
    {
        Pacote.SetComPort(nullptr);
        Porta.Close();
        Janela->Free();
        Registro.reset();
        Synced::TearDown();
    }
    TField *Campo(const char *Nome) const { return Registro->FieldByName(QString::fromLatin1(Nome)); }
    // The reader's settings for this workstation and the session's company.
    void Parametros(const QString &PortaLeitor)
    {
        Exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, "
                            "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
                            "CONTROLE_FLUXO_LEITOR) VALUES (:e, :s, :p, 9600, 8, 1, 'Nenhum', 'Nenhum')"),
             {{QStringLiteral("e"), ftInteger, EmpresaAtual().toLongLong()},
              {QStringLiteral("s"), ftString, NomeEstacao().toUpper()},
              {QStringLiteral("p"), ftString, PortaLeitor}});
    }
    // Waits for what the reader sent to be taken up.
    bool Chega(const std::function<bool()> &Condicao) { return QTest::qWaitFor(Condicao, 5000); }

    ScriptedDialogs dialogs;
    std::unique_ptr<TQuery> Registro;
    Pagina *Janela = nullptr;
    TComPort Porta;
    TComDataPacket Pacote;
};

TEST_F(Leitor, NoSettingsNoReaderAndNoMessage)
{
    // Settings of another company or another workstation are not this one's.
    Exec(QStringLiteral("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR) "
                        "VALUES (:e, 'OUTRA-ESTACAO', '/dev/null')"),
         {{QStringLiteral("e"), ftInteger, EmpresaAtual().toLongLong()}});
    ConfiguraLeitorCodBar(&Porta, &Pacote);
    EXPECT_FALSE(Porta.Connected());
    EXPECT_TRUE(dialogs.Calls.empty());
    EXPECT_EQ(Porta.Port, QStringLiteral("COM2"));
}

TEST_F(Leitor, APortThatWillNotOpenIsOneMessageAndTheWindowGoesOn)
{
    Parametros(QStringLiteral("/dev/korva-leitor-inexistente"));
    ConfiguraLeitorCodBar(&Porta, &Pacote);
    EXPECT_FALSE(Porta.Connected());
    ASSERT_EQ(dialogs.Messages(), QStringList{MsgLeitor});
    EXPECT_EQ(dialogs.Last()->Type, mtError);
}

TEST_F(Leitor, ASessionDeliversCodesSentInPiecesAndWithNoiseIntoTheRecord)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Ok());
    Parametros(pty.Porta());
    ConfiguraLeitorCodBar(&Porta, &Pacote);
    ASSERT_TRUE(Porta.Connected()) << dialogs.Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs.Calls.empty());
    EXPECT_EQ(Pacote.StartString, QString());
    EXPECT_EQ(Pacote.StopString, QStringLiteral("\r\n"));
    EXPECT_EQ(Porta.FlowControl, fcNone);

    // A code in two pieces with a noise byte in front of it: one packet, trimmed, in the
    // Banco do Brasil entry, which gets the focus.
    ASSERT_TRUE(pty.Envia(QByteArray("\x00", 1) + CodBar.left(20).toLatin1()));
    ASSERT_TRUE(Chega([&] { return Pacote.Pending() == 21; }));
    EXPECT_TRUE(Janela->edtCodBarBB->Text().isEmpty());
    ASSERT_TRUE(pty.Envia(CodBar.mid(20).toLatin1() + "\r\n"));
    ASSERT_TRUE(Chega([&] { return !Janela->edtCodBarBB->Text().isEmpty(); }));
    EXPECT_EQ(Janela->edtCodBarBB->Text(), CodBar);
    EXPECT_EQ(Janela->ActiveControl(), Janela->edtCodBarBB);
    // Arrival alone writes nothing; Enter cuts it into the record.
    EXPECT_TRUE(Campo("CAMPO_LIVRE")->IsNull());
    Janela->PressKey(VK_RETURN);
    EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR")->AsString(), QStringLiteral("001"));
    EXPECT_EQ(Campo("FATOR_VENCIMENTO")->AsString(), QStringLiteral("3737"));
    EXPECT_DOUBLE_EQ(Campo("VALOR_DOCUMENTO")->AsFloat(), 1.00);
    EXPECT_EQ(Campo("CAMPO_LIVRE")->AsString(), QStringLiteral("0500940144816060680935031"));
    EXPECT_TRUE(dialogs.Calls.empty());

    // Noise inside a code: on Enter it is refused, the focus stays, the record keeps the
    // boleto read before.
    Janela->Outro->SetFocus();
    QString ruido = CodBar;
    ruido[30] = QLatin1Char('#');
    ruido.replace(5, 4, QStringLiteral("9999"));
    ASSERT_TRUE(pty.Envia(ruido.toLatin1() + "\r\n"));
    ASSERT_TRUE(Chega([&] { return Janela->edtCodBarBB->Text() == ruido; }));
    EXPECT_EQ(Janela->ActiveControl(), Janela->edtCodBarBB);
    Janela->PressKey(VK_RETURN);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Atenção! O Código de Barra deve conter somente números!")});
    EXPECT_EQ(Janela->ActiveControl(), Janela->edtCodBarBB);
    EXPECT_EQ(Campo("FATOR_VENCIMENTO")->AsString(), QStringLiteral("3737"));

    // A packet of blanks empties the entry; a packet cut short is refused on Enter.
    ASSERT_TRUE(pty.Envia("   \r\n"));
    ASSERT_TRUE(Chega([&] { return Janela->edtCodBarBB->Text().isEmpty(); }));
    ASSERT_TRUE(pty.Envia(CodBar.left(30).toLatin1() + "\r\n"));
    ASSERT_TRUE(Chega([&] { return !Janela->edtCodBarBB->Text().isEmpty(); }));
    Janela->PressKey(VK_RETURN);
    EXPECT_EQ(dialogs.Messages().value(1),
              QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização "
                             "desse banco!\rExistem campos parametrizados que vão até a posição 44 e o código de "
                             "barras informado possui apenas 30 posições."));
    EXPECT_EQ(Campo("FATOR_VENCIMENTO")->AsString(), QStringLiteral("3737"));

    // Santander with modality "11": the collection entry.
    Campo("CODIGO_BANCO_MODALIDADE")->SetAsInteger(33);
    Campo("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("11"));
    ASSERT_TRUE(pty.Envia("84890000000404201622018060519042958603411122\r\n"));
    ASSERT_TRUE(Chega([&] { return !Janela->edtCodBarraSantanderCtaTriComCodigoBarra->Text().isEmpty(); }));
    EXPECT_EQ(Janela->edtCodBarraSantanderCtaTriComCodigoBarra->Text(),
              QStringLiteral("84890000000404201622018060519042958603411122"));
    EXPECT_TRUE(Janela->edtCodBarSantander->Text().isEmpty());

    // A bank without an entry: told, and the code dropped.
    Campo("CODIGO_BANCO_MODALIDADE")->SetAsInteger(104);
    const size_t antes = dialogs.Calls.size();
    ASSERT_TRUE(pty.Envia("00193373700000001000500940144816060680935031\r\n"));
    ASSERT_TRUE(Chega([&] { return dialogs.Calls.size() > antes; }));
    EXPECT_EQ(dialogs.Last()->Text, QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"));
    EXPECT_TRUE(Janela->edtCodBarBB->Text().startsWith(CodBar.left(30)));
}

// Packet after packet while the record has no bank: one message, the codes dropped; once
// the bank is given the next code goes to its entry, and a later record without a bank is
// told once again.
TEST_F(Leitor, ARecordWithoutABankIsToldOnceForManyPackets)
{
    const QString aviso = QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!");
    const QString codigo = QStringLiteral("00193373700000001000500940144816060680935031");
    Campo("CODIGO_BANCO_MODALIDADE")->Clear();
    for (int i = 0; i < 300; ++i)
        EntregaPacoteLeitor(Janela, Registro.get(), QString(), codigo + QStringLiteral("\r\n"));
    EXPECT_EQ(dialogs.Messages(), QStringList{aviso});
    EXPECT_TRUE(Janela->edtCodBarBB->Text().isEmpty());

    Campo("CODIGO_BANCO_MODALIDADE")->SetAsInteger(1);
    EntregaPacoteLeitor(Janela, Registro.get(), QString(), codigo);
    EXPECT_EQ(Janela->edtCodBarBB->Text(), codigo);
    EXPECT_EQ(dialogs.Messages().size(), 1);

    Campo("CODIGO_BANCO_MODALIDADE")->SetAsInteger(104);
    for (int i = 0; i < 5; ++i)
        EntregaPacoteLeitor(Janela, Registro.get(), QString(), codigo);
    EXPECT_EQ(dialogs.Messages(), (QStringList{aviso, aviso}));
}

TEST_F(Leitor, TheReaderButtonReopensThePortWithTheDialogsSettings)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Ok());
    Porta.FlowControl = fcNone;
    Pacote.StopString = QStringLiteral("\r\n");
    dialogs.OnModal(QStringLiteral("ComSetupDialog"), [&](TForm *f) {
        auto *d = static_cast<TComSetupDialog *>(f);
        d->cbPorta->SetText(pty.Porta());
        d->B_OK->Click();
    });
    ConfiguraLeitorPelaTela(&Porta);
    ASSERT_TRUE(Porta.Connected());
    ASSERT_TRUE(pty.Envia(CodBar.toLatin1() + "\r\n"));
    ASSERT_TRUE(Chega([&] { return !Janela->edtCodBarBB->Text().isEmpty(); }));
    EXPECT_EQ(Janela->edtCodBarBB->Text(), CodBar);

    // Pressed again and pointed at a port that is not there: closed, and no message.
    dialogs.OnModal(QStringLiteral("ComSetupDialog"), [&](TForm *f) {
        auto *d = static_cast<TComSetupDialog *>(f);
        d->cbPorta->SetText(QStringLiteral("/dev/korva-leitor-inexistente"));
        d->B_OK->Click();
    });
    ConfiguraLeitorPelaTela(&Porta);
    EXPECT_FALSE(Porta.Connected());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

} // namespace
